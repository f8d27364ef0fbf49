#pragma once
// The task list a "Work for" switch of this run took into the other data folder. The program goes
// on working in its own data folder until it starts again; so that the tasks made or changed after
// the switch are not left behind, its close saves the task list there too. The main window keeps
// it: the Options command hands it the folder of each switch (dialogs/RunSystemOptions.h).
// Into the folder of all users, whose task list every member of the service's group writes, the
// list goes as a member's save of that list does (engine/SharedTaskListEdit.h): under the folder's
// runner lock, and only over the file as the switch left it there (where it left none, only while
// there is none), so a change another member or the service made there since is never written over.

#include "model/SharedFileSave.h"

#include <string>

class WorkForTaskListAlong {
public:
    // The data folder (ending in '/') whose task list is the user's since a switch of this run;
    // empty for none (no switch, the user kept the list there, or switched back to the folder in
    // use). leftThere: its task list as the switch left it, at the moment the switch wrote it
    // (dialogs/RunSystemOptions.h), never as it is when this is called: another member may have
    // saved the list since.
    void Note(const std::string& dataFolder, DataFileAsRead leftThere);
    const std::string& DataFolder() const { return m_dataFolder; }
    // The task list file there; empty for none.
    std::string TaskListFile() const;

    // Saves the task list into the folder noted too; true when none is noted or it was written,
    // false also when the folder of all users holds another list than this program left there.
    bool Save();

    // Why the last Save wrote nothing into the folder of all users, when another program stopped it.
    enum class Refusal {
        None,        // nothing refused it (it wrote, or the file could not be written)
        FolderHeld,  // the service or another member held the folder
        ChangedThere // the list there is not the one this program left
    };
    Refusal LastRefusal() const { return m_refusal; }

private:
    std::string m_dataFolder;
    // The task list of the folder of all users as the switch or the last save left it.
    DataFileAsRead m_leftThere;
    Refusal m_refusal = Refusal::None;
};

#include "dialogs/WorkForTaskListAlong.h"

#include "engine/SharedTaskListEdit.h"
#include "engine/TaskServerTaskList.h"
#include "model/AllUsersDataFolder.h"
#include "model/DataFileNames.h"
#include "model/DataFolderUse.h"
#include "model/SharedFileSave.h"

#include <utility>

void WorkForTaskListAlong::Note(const std::string& dataFolder, DataFileAsRead leftThere) {
    m_dataFolder = dataFolder;
    m_leftThere = dataFolder.empty() ? DataFileAsRead{} : std::move(leftThere);
}

std::string WorkForTaskListAlong::TaskListFile() const {
    return m_dataFolder.empty() ? std::string() : TaskListFileIn(m_dataFolder);
}

bool WorkForTaskListAlong::Save() {
    m_refusal = Refusal::None;
    if (m_dataFolder.empty())
        return true;
    if (IsAllUsersDataFolder(m_dataFolder)) {
        // The tasks' logs and histories stay in the data folder in use, saved there.
        // Where the switch left no list, one is written only while there is none.
        const SharedFileSaveResult saved =
            SaveOverWhatWasRead(m_dataFolder, TaskListFile(), m_leftThere,
                                [this] { return SaveTaskListFileAlone(TaskListFile()) != 0; });
        if (saved.outcome == SharedFileSave::FolderHeld)
            m_refusal = Refusal::FolderHeld;
        else if (saved.outcome == SharedFileSave::ChangedElsewhere)
            m_refusal = Refusal::ChangedThere;
        return saved.outcome == SharedFileSave::Saved;
    }
    // The logs and histories of the tasks of all users edited here are the service's.
    return (EditsAllUsersTaskList() ? SaveTaskListFileAlone(TaskListFile()) : SaveTaskList(TaskListFile())) !=
           0;
}

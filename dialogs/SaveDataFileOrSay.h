#pragma once
// The saves of the data files that a window makes: the task list, the options and the saved
// connections. One that fails is said in a stop box that names the file, never passed over. The
// task list may also be refused: it could not be read at the start and no copy of it could be kept
// (engine/TaskServerTaskList.h never writes over it then). Either way the tasks shown are not in
// the file, and the user is told so.

#include "model/SharedFileSave.h"

#include <QString>

#include <cstddef>
#include <string>

class QWidget;

// Saves the task list; true when written, else the stop box of TaskListNotSavedText over parent.
// The tasks of all users that this program edits (engine/SharedTaskListEdit.h) are refused while
// the service or another program holds their folder or has changed their file since this program
// read it: the stop box says so, and from then on the program only shows the tasks
// (model/DataFolderUse.h), so nothing it holds is written over what the other holds.
bool SaveTaskListOrSay(QWidget* parent);
// Why the task list is not in its file, naming it.
QString TaskListNotSavedText();
// As TaskListNotSavedText, for a list that `removals` tasks were deleted from since the file last took
// it: a file that could not be written holds them still, and the text says that their removal is what
// is not saved (TaskListNotSavedText when there is none).
QString TaskListNotSavedText(std::size_t removals);
// As SaveTaskListOrSay, for a list that tasks were just deleted from: a list that cannot be written
// leaves the file holding them, and the stop box says so (their logs and histories are kept).
bool SaveTaskRemovalOrSay(QWidget* parent);
// The stop box's text of SaveTaskRemovalOrSay, naming the file.
QString TaskRemovalNotSavedText();

// Saves the options or the saved connections (model/SharedSettingsEdit.h); true when saved, else the
// stop box over parent. In the folder of all users a change another program made meanwhile is never
// written over: the box says that this change is not saved, and the program now holds the file's.
bool SaveSystemOptionsOrSay(QWidget* parent);
bool SaveServerListOrSay(QWidget* parent);

// The stop box of a save of the file at path in the data folder of all users `folder`
// (model/SharedFileSave.h) that wrote nothing: the service or another program holds the folder
// (named), another program changed the file meanwhile, or (failed) it could not be written. True,
// nothing said, when it was saved.
bool SharedFileSaveSaid(QWidget* parent, const SharedFileSaveResult& result, const std::string& folder,
                        const std::string& path, const QString& failed);

#pragma once
// Saving the task list into a file the user picks: the Save As command, and a close whose task list
// cannot be saved in the data folder.

#include <QString>

class QWidget;

// The save picker of a task list file, proposing "Task List YYYY-MM-DD.tsk" in the home folder; the
// chosen path (".tsk" added to a name typed without an extension), or empty when cancelled.
QString ChooseTaskListFileToSave(QWidget* parent);

// Saves the task list into `path` and says how it went, in an information or a stop box; true when
// written. A file the program keeps for itself (IsKeptByTheProgram) is refused in a stop box and left
// as it is.
bool SaveTaskListToFileAndSay(QWidget* parent, const QString& path);

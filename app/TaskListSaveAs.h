#pragma once
// Saving the task list into a file the user picks: the Save As command, and a close whose task list
// cannot be saved in the data folder.

#include <QString>

class QWidget;

// The save picker of a task list file, proposing "Task List YYYY-MM-DD.tsk" in the home folder; the
// chosen path (".tsk" added to a name typed without an extension), or empty when cancelled. A name
// TaskListSaveAsRefusal refuses is said and the picker opens again, before any question whether to
// replace a file.
QString ChooseTaskListFileToSave(QWidget* parent);

// Why a task list may not be saved at path, naming it; empty when it may. A task list replaces only
// a task list (IsTaskListFile) or a file that is not there yet, never a link (to a task list too); never a
// file the program keeps for itself (IsKeptByTheProgram), whatever it holds, nor the task list of tasks it
// only shows or edits (IsShownTaskListFile), however the path spells it.
QString TaskListSaveAsRefusal(const QString& path);

// Saves the task list into `path` and says how it went, naming the file: an information box, or a
// stop box with the reason; true when written. A path TaskListSaveAsRefusal refuses is said in a
// stop box and left as it is.
bool SaveTaskListToFileAndSay(QWidget* parent, const QString& path);

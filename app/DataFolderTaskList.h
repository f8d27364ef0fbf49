#pragma once
// The data folder's task list, "tasks_pro.tsk", as the task commands and the close save it. A save
// that does not reach the file is never silent: the file could not be read at the start and no copy
// of it could be kept (engine/TaskServerTaskList.h never writes over it then), or the write failed.
// Either way the tasks shown are not in the file, and the user is told so.

#include <QString>

#include <string>

class QWidget;

// g_strDataFolder + "tasks_pro.tsk".
std::string DataFolderTaskListPath();

// Saves the task list; true when written. Otherwise the stop box of TaskListNotSavedText over
// parent.
bool SaveTaskListOrSay(QWidget* parent);

// Why the task list is not in its file, naming it.
QString TaskListNotSavedText();

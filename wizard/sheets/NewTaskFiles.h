#pragma once
// The file names a new task (or a copy of a task) gets for its log list and backup history:
// "<base>.log.list" and "<base>.his", bare file names, where the base is TaskFileBaseName of the
// task's name and creation time. When another task already uses that base for either file, "_2",
// "_3", ... is appended to the base until no task uses it.

#include "model/CTaskItem.h"

#include <vector>

// Sets LOG_LIST_FILE and BACKUP_HISTORY_FILE of `task` from its TASK_NAME and CREATE_TIME.
void NameNewTaskFiles(CTaskItem& task, const std::vector<CTaskItem>& otherTasks);

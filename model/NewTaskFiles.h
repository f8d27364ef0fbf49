#pragma once
// The file names a new task gets for its log list and backup history: "<base>.log.list" and
// "<base>.his", bare file names, with the first base that is free (model/TaskFileNames.h).

#include "model/CTaskItem.h"

#include <vector>

// Sets LOG_LIST_FILE and BACKUP_HISTORY_FILE of `task` from its TASK_NAME and CREATE_TIME, with a
// base neither otherTasks nor the data folder's Logs/ and History/ hold.
void NameNewTaskFiles(CTaskItem& task, const std::vector<CTaskItem>& otherTasks);

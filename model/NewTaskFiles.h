#pragma once
// The file names a new task (or a copy of a task) gets for its log list and backup history:
// "<base>.log.list" and "<base>.his", bare file names, where the base is TaskFileBaseName of the
// task's name and creation time. When another task already uses that base for either file, "_2",
// "_3", ... is appended to the base until no task uses it.

#include "model/CTaskItem.h"

#include <functional>
#include <string>
#include <vector>

// True when a task of tasks names "<base>.log.list" as its log list or "<base>.his" as its history.
bool TaskFileBaseInUse(const std::string& base, const std::vector<CTaskItem>& tasks);

// TaskFileBaseName of the task's name and creation time, with "_2", "_3", ... appended until inUse
// is false for it.
std::string FreeTaskFileBase(const CTaskItem& task, const std::function<bool(const std::string&)>& inUse);

// Sets LOG_LIST_FILE and BACKUP_HISTORY_FILE of `task` from its TASK_NAME and CREATE_TIME.
void NameNewTaskFiles(CTaskItem& task, const std::vector<CTaskItem>& otherTasks);

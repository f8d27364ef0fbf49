#pragma once
// Saving a task's backup history file at the end of a run or after the keep settings removed
// copies, where a failure must be seen: the history is what the restore, the keep settings and
// the user go by.

#include "model/CTaskItem.h"
#include "model/TaskFileLists.h"

// Saves the task's history in use to its file; when that fails, logs an error line into the task
// and returns false.
bool SaveTaskHistory(CTaskItem& task, CTaskFileListInUse& history);

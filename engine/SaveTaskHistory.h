#pragma once
// Saving a task's backup history file at the end of a run or after the keep settings removed
// copies, where a failure must be seen: the history is what the restore, the keep settings and
// the user go by.

#include "model/CTaskItem.h"

// Saves the history file of the task; when that fails, logs an error line into the task and
// returns false.
bool SaveTaskHistory(CTaskItem& task);

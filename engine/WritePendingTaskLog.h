#pragma once
// Writes a task's pending log lines into a new task log file named after the task and the time of
// the first pending line ("<name>-YYYYMMDDhhmmss.log", the name cleaned to be a file name), adds the
// file to the task's log list, saves the log list and empties the pending lines. When the file
// cannot be written the lines stay pending. True when nothing was pending or the file and the log
// list were written.

#include "model/CTaskItem.h"

bool WritePendingTaskLog(CTaskItem& task);

#pragma once
// Writes a task's pending log lines into a new task log file named after the task and the time of
// the first pending line ("<stem>_<created>-YYYYMMDDhhmmss.log", with the stem and creation stamp of
// the task's log list and history, model/TaskFileBaseName.h), adds the file to the task's
// log list, saves the log list and empties the pending lines. The name is claimed with an exclusive
// create, so no two runs, of one task or of two, ever write or list one file. When the file cannot
// be written the lines stay pending. True when nothing was pending or the file and the log list
// were written.

#include "model/CTaskItem.h"

bool WritePendingTaskLog(CTaskItem& task);

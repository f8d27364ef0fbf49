#pragma once
// Writes a task's pending log lines into a new task log file named after the task and the time of
// the first pending line ("<stem>_<created>-YYYYMMDDhhmmss.log", with the stem and creation stamp of
// the task's log list and history, model/TaskFileBaseName.h), adds the file to the task's
// log list, saves the log list and empties the pending lines. The name is claimed with an exclusive
// create, so no two runs, of one task or of two, ever write or list one file. When the file cannot
// be written the lines stay pending. True when nothing was pending or the file and the log list
// were written.
//
// A log list that the new entry would take over mostElements (its file's limit) drops its oldest
// entries first, and a warning line in the new log file says how many: their log files stay on
// disk, untouched.

#include "model/CTaskItem.h"
#include "model/DataFileKinds.h"

#include <cstdint>

bool WritePendingTaskLog(CTaskItem& task, std::int64_t mostElements = kMostTaskLogListElements);

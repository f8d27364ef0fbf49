#pragma once
// The warning lines a task's own log gets, where its user looks, for its backup history and log
// list when they exist but could not be read (model/UnreadDataFiles.h): each is kept aside before
// it is written again. Every loader of a task's files (the task list, dorvane-run) adds them.

#include "model/CTaskItem.h"

// Adds one warning line for each of the task's history and log list noted as failed.
void LogUnreadTaskFiles(CTaskItem& task);

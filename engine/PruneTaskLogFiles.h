#pragma once
// The size limit of a task's log files.

#include "model/STaskLogListItem.h"

#include <vector>

// Whether the log size limit of the program options is on: without it nothing is pruned, and a run
// need not read its task's log list to prune it.
bool TaskLogFilesArePruned();
// With the log size limit of the program options on, deletes the task's oldest log files (in the
// data folder's "Logs") from the first one, counted from the newest, at which the sizes reach the
// limit, and takes their entries out of the list. Does not write the log list file. Returns 1.
int PruneTaskLogFiles(std::vector<STaskLogListItem>* logList);

#pragma once
// Every line a task has logged: the lines of its log files, in the order of its log list (oldest
// first), then its pending lines that are not in a file yet. A log file that cannot be read adds
// nothing, and so does one listed in `earlier` (a log list as it stood before, to take only the
// lines logged since).

#include "model/CTaskItem.h"
#include "model/STaskLogItem.h"

#include <vector>

std::vector<STaskLogItem> AllTaskLogLines(const CTaskItem& task,
                                          const std::vector<STaskLogListItem>& earlier = {});

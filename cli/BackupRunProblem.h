#pragma once
// What dorvane-run refuses in the settings of a backup before it runs, as the task pages refuse
// it: a name format that gives the files of several databases one name, and an archive password
// the archive format cannot take.

#include "model/CTaskItem.h"

#include <string>

// The problem with the backup task made from the command line, or empty.
std::string BackupRunProblem(const CTaskItem& task);

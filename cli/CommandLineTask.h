#pragma once
// The task of a run of dorvane-run, made from its command line: the kind of run (--type, or what
// the options name), the options that kind takes and needs, and the task's servers, databases,
// tables, files and settings. The server passwords come from DORVANE_PASSWORD and (for the
// destination of a copy) DORVANE_DEST_PASSWORD, the archive password from DORVANE_ARCHIVE_PASSWORD.

#include "cli/CommandLine.h"
#include "model/CTaskItem.h"

#include <string>

// Checks the command line against the kind of run and makes its task; the problem, or empty.
std::string MakeRunTask(Options& options, Lists& lists, CTaskItem& task);

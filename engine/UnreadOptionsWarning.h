#pragma once
// An options file that exists but could not be read at a runner's start (dvnsvc, the desktop
// program) leaves the default options in use: no failure notice goes out (its address is empty)
// and the other options are not the user's. The runner says so rather than going on silently: its
// original is kept aside at once (model/UnreadDataFiles.h), and the warning line goes into the log
// of every task and, for dvnsvc, into service.log.

#include "model/UnreadDataFiles.h"

#include <string>

// The warning line: the options file, that the defaults are used, and the name of its copy (or
// that none could be kept, and then that the file is not written over).
std::string UnreadOptionsLine(const SUnreadFileKept& kept);

// After the options and the task list were loaded: when the options file is noted as failed, keeps
// its original aside now and adds the warning line to the log of every task of g_TaskServer. What
// was kept; unread is false when the options were read or there is no file.
SUnreadFileKept WarnOfUnreadOptions();

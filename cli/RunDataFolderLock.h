#pragma once
// One run at a time per data folder. A run holds the data folder's runner lock (platform/RunnerLock.h)
// from before it reads the history and the log list of the earlier runs until it has saved its
// own, so two runs started together (two cron lines of one minute) take turns and neither loses the
// other's entry or log. A run that finds the lock held says so once on standard error, naming the
// holder, and waits for it.

#include "platform/RunnerLock.h"

#include <csignal>
#include <string>

// Takes the lock of the folder (ending in '/') for dorvane-run, waiting while another runner holds
// it. 0 once it is held; the number of one of the stop signals (blocked in the caller, taken here)
// when one came while waiting; -1, after a line on standard error, when the lock file cannot be
// made.
int WaitForRunDataFolder(platform::RunnerLock& lock, const std::string& folder, const sigset_t& stopSignals);

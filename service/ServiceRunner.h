#pragma once
// The headless task runner "dvnsvc": runs the task list of one data folder without a desktop, as
// the desktop program's task server does, until it is told to stop.

#include <functional>
#include <string>
#include <sys/types.h>

// Exit codes of RunTaskService (and of dvnsvc).
enum ServiceExit : int {
    kServiceStopped = 0,  // ran and stopped on request
    kServiceFailed = 1,   // the data folder cannot be made or written, the task list could not be
                          // read or the task server not started
    kServiceUsage = 2,    // wrong command line (dvnsvc only)
    kServiceLockHeld = 3, // another runner runs the tasks of this data folder
    kServiceFileHeld = 4, // another program held a data file open for longer than the start waits:
                          // nothing is damaged, so the unit starts the service again
};

// Makes dataFolder (ending in '/' or not; every level made private to the user) and chooses it as
// the data folder (model/DataFolderUse.h), then starts as every runner does (engine/RunnerStart.h):
// the rights it uses there, the folder's runner lock, the options and task list read, kept aside or
// converted, and what runs killed earlier left cleared. A task list that exists but cannot be read
// runs nothing. It then starts every task and calls waitForStop. When that returns it stops every
// task thread, saves the task list, writes the stopped runs' pending log lines, removes the tasks,
// waits until every worker thread has ended and releases the lock. Its start and stop and every
// refusal go to "service.log"; a data folder that cannot be made or written is refused with one
// line on standard error instead.
//
// runningAs is the effective user the start decides by (geteuid() in dvnsvc): root makes nothing
// and takes the account the data folder lends before it makes the folder and loads a task
// (engine/RunnerStart.h).
int RunTaskService(const std::string& dataFolder, uid_t runningAs, const std::function<void()>& waitForStop);

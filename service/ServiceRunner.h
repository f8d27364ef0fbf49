#pragma once
// The headless task runner "dvnsvc": runs the task list of one data folder without a desktop, as
// the desktop program's task server does, until it is told to stop.

#include <functional>
#include <string>

// Exit codes of RunTaskService (and of dvnsvc).
enum ServiceExit : int {
    kServiceStopped = 0,  // ran and stopped on request
    kServiceFailed = 1,   // the data folder cannot be made or written, the task list could not be
                          // read or the task server not started
    kServiceUsage = 2,    // wrong command line (dvnsvc only)
    kServiceLockHeld = 3, // another runner runs the tasks of this data folder
};

// Settles g_strDataFolder as dataFolder (ending in '/', made private to the user when missing) and,
// when it runs as root, the rights it uses there (model/DataFolderRights.h: a folder other accounts
// may write is run as the folder's group, never as root), takes the folder's runner lock, loads the
// options and "tasks_pro.tsk" (an options file it cannot read is kept aside and said,
// engine/UnreadOptionsWarning.h), clears what runs killed earlier left (ClearInterruptedRuns), starts
// every task and calls waitForStop. When that returns it stops every task thread (each writes its
// pending log lines), saves the task list, removes the tasks, waits until every worker thread has
// ended and releases the lock. Its start and stop and every refusal go to "service.log"; a data
// folder that cannot be made or written is refused with one line on standard error instead.
int RunTaskService(const std::string& dataFolder, const std::function<void()>& waitForStop);

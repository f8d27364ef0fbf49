#pragma once
// The cycle every task routine runs on its worker thread: wait until the task is due, run the body
// of the task's type between "Running..." and "Finished", write the run's log lines to a task log
// file, call the notice script after a failed run, then wait again or end.
//
// A routine is one line:
//     void ExecuteScriptThread(CTaskWorker& worker) { RunTaskCycle(worker, kScriptAndExportCycle,
//     &ExecuteScriptBody); }
// and is listed by its task type in engine/routines/AllTaskRoutines.cpp.
//
// The body receives the run (CTaskRun.h): it opens and closes its own connections (CRunConnection)
// and files, logs each step with run.Task().AddLog, marks failed steps with run.SetFailed(), makes
// run.StopRequested() checks between rows, statements, blocks and files, and returns how the run
// ended. The cycle then:
//   Complete: "Finished", RUN_NOW 0, status reset, the log file (when it cannot be saved, an error
//             line stays pending with the lines and the run counts as failed), the notice when
//             failed, next pass;
//   EarlyEnd: (the body logged its error line) RUN_NOW 0, status reset, the log file (as for
//             Complete), the notice, next pass without "Finished";
//   Canceled: (a stop request seen by StopRequested, whatever the body returned) the closing line
//             of who stopped it with what the stop left (RunStopLines.h), Stopped, the routine ends
//             without log file or notice; the task server writes the pending lines.
// Whatever a body returns after its worker was revoked, the routine ends without touching anything;
// a revocation during a run logs the closing line into the task the task server keeps.
//
// Every routine's body sees a stop during a run at its next check; a body that cannot check in
// time (a statement the server holds up) is revoked after the task server's wait.

#include "engine/CTaskRun.h"
#include "engine/CTaskWorker.h"

enum class ETaskRunEnd {
    Complete,
    EarlyEnd,
    Canceled,
};

using TaskBody = ETaskRunEnd (*)(CTaskRun& run);

struct STaskCycleForm {
    // The percentage during a run: shown only when the program options ask for it (-1 otherwise),
    // or 0 from the run's start whatever they say.
    bool bPercentageWhenAsked = false;
    // After a run: straight back to waiting, or a short pause first.
    bool bNoPauseAfterRun = false;
};

// The backups, copies and restores. (The keep settings of a backup's history are applied by its
// body after a run that made a whole backup, never while the task waits: a clock set wrong would
// delete the copies before any new one is made.)
inline constexpr STaskCycleForm kBackupCycle{false, false};
// The script and the export.
inline constexpr STaskCycleForm kScriptAndExportCycle{true, true};

void RunTaskCycle(CTaskWorker& worker, const STaskCycleForm& form, TaskBody body);

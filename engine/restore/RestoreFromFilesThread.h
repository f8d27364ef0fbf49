#pragma once
// Task type 6, "Restore from the SQL and GZIP files": the thread routine and the body of a run.
// The run connects to the destination server and replays the task's files on it (CRestoreFromFiles).

#include "engine/TaskCycle.h"

void RestoreFromFilesThread(CTaskWorker& worker);
ETaskRunEnd RestoreFromFilesBody(CTaskRun& run);

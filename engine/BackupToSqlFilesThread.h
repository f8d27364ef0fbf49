#pragma once
// Task type 1, "Back up to the SQL files": the worker-thread routine and the body of one run.

#include "engine/CTaskRun.h"
#include "engine/CTaskWorker.h"
#include "engine/TaskCycle.h"

// The routine of the task server: the common cycle, with the keep settings applied while waiting.
void BackupToSqlFilesThread(CTaskWorker& worker);

// One run: connects to the source server, writes the chosen databases, tables, views, routines and
// events into dump files laid out by the backup options, closes the connection, compresses the
// files, appends the run to the task's backup history, applies the keep settings and saves the
// history file. A run that is stopped leaves no file and no history entry behind.
ETaskRunEnd BackupToSqlFilesBody(CTaskRun& run);

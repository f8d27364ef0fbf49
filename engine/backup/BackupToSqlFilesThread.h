#pragma once
// Task type 1, "Back up to the SQL files": the worker-thread routine and the body of one run.

#include "engine/CTaskRun.h"
#include "engine/CTaskWorker.h"
#include "engine/TaskCycle.h"

// The routine of the task server: the common cycle.
void BackupToSqlFilesThread(CTaskWorker& worker);

// One run: connects to the source server, writes the chosen databases, tables, views, routines and
// events into dump files laid out by the backup options (in the run's private folder), closes the
// connection, compresses the files, moves them to their final names, appends the run to the task's
// backup history, applies the keep settings when nothing of the run failed (the run made a whole
// backup: only then may older copies go) and saves the history file (a failed save is logged and
// fails the run). A run that is stopped leaves no file and no history entry behind; a file
// that is not whole never takes a final name, so an earlier backup of that name stays as it was.
ETaskRunEnd BackupToSqlFilesBody(CTaskRun& run);

#pragma once
// Task type 4, "Export to CSV/XML/HTML/TEXT files": one file per table or view of the task's export
// list, in its export folder, in the task's file type, from the rows the source server streams.

#include "engine/CTaskRun.h"
#include "engine/CTaskWorker.h"
#include "engine/TaskCycle.h"

// The thread routine: the stoppable cycle around ExportTablesBody.
void ExportTablesThread(CTaskWorker& worker);
// One run of the export.
ETaskRunEnd ExportTablesBody(CTaskRun& run);

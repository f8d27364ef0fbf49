#pragma once
// Task type 5, "Execute SQL script": runs the task's statements one by one, in their order, on its
// source server.

#include "engine/CTaskRun.h"
#include "engine/CTaskWorker.h"
#include "engine/TaskCycle.h"

// The thread routine: the stoppable cycle around ExecuteScriptBody.
void ExecuteScriptThread(CTaskWorker& worker);
// One run of the script.
ETaskRunEnd ExecuteScriptBody(CTaskRun& run);

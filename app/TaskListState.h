#pragma once
// Questions start-up and the main frame ask of the tasks of g_TaskServer (and whether they run here:
// model/DataFolderUse.h TasksRunHere).

#include "model/DataFolderUse.h"

// True as soon as one task has a schedule other than Manual.
bool HasScheduledTask();
// True while some task is Running.
bool HasRunningTask();
// Tasks only shown here: when shown as the service runs them (model/DataFolderUse.h
// ShownAsTheServiceRunsThem) every scheduled task gets status RunByService and every Manual one
// Stopped; otherwise, since nobody runs them, every task Stopped.
void ApplyShownTaskStatuses();
// The tasks of all users edited here: every task Stopped, since none runs here.
void ApplySharedTaskListStatuses();

#pragma once
// Questions start-up and the main frame ask of the tasks of g_TaskServer.

// True as soon as one task has a schedule other than Manual.
bool HasScheduledTask();
// True while some task is Running.
bool HasRunningTask();
// Service mode: every scheduled task gets status RunByService, every Manual one Stopped.
void ApplyServiceModeStatuses();
// True while this program runs the tasks it shows: not in service mode, and not the tasks of all
// users that it only edits (engine/SharedTaskListEdit.h).
bool TasksRunHere();
// The tasks of all users edited here: every task Stopped, since none runs here.
void ApplySharedTaskListStatuses();

#pragma once
// The count of the edits of what a save of a task list writes: every change of a task's saved
// fields (CTaskItem's setters; not the run state a start or a run sets anew:
// TASK_ID, TASK_STATUS, TASK_PERCENTAGE, RUN_NOW, STARTUP_TIME, NEXT_RUN_TIME) and of the task
// server's list (a task added, replaced or removed) raises it. The same count at two moments: nothing a save
// writes changed in between, and the list need not be written out to tell. Process-wide, any thread.
// Code that writes a saved field directly (under the task's Lock()) counts the edit itself.

#include <cstdint>

std::uint64_t TaskEditCount();
void CountTaskEdit();

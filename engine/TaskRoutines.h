#pragma once
// The thread routine of each task type (1 to 8); the task server starts a task's worker thread with it.

#include "engine/CTaskWorker.h"

#include <cstdint>

// The routine of the type; null for a type outside 1 to 8 or one whose routine is not built in.
CTaskWorker::Routine TaskRoutineForType(std::uint8_t taskType);

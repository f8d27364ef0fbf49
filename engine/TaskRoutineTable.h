#pragma once
// The thread routine of each task type, indexed by the type. The task server knows no task family:
// each program hands it the table of all routines (engine/routines) at its start.

#include "engine/CTaskWorker.h"
#include "model/TaskCodes.h"

#include <array>

// Entry TaskType::None and any null entry start nothing.
using TaskRoutineTable = std::array<CTaskWorker::Routine, TaskType::Last + 1>;

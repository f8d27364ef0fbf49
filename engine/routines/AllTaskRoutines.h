#pragma once
// The table of the thread routines of the eight task types, for CTaskServer::SetRoutines.

#include "engine/TaskRoutineTable.h"

TaskRoutineTable AllTaskRoutines();

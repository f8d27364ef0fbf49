/*
 * True only when g_bServiceRunning is 0 and IsSharedTaskListEdited returns false.
 */
#include "engine/TasksRunHere.h"

#include "engine/SharedTaskListEdit.h"
#include "model/Globals.h"

bool TasksRunHere() {
    return g_bServiceRunning == 0 && !IsSharedTaskListEdited();
}

#include "engine/TaskRoutines.h"

#include "engine/ExecuteScriptThread.h"

CTaskWorker::Routine TaskRoutineForType(std::uint8_t taskType) {
    switch (taskType) {
    case 5:
        return &ExecuteScriptThread;
    default:
        return nullptr;
    }
}

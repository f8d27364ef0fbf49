#include "engine/TaskRoutines.h"

#include "engine/BackupToSqlFilesThread.h"
#include "engine/ExecuteScriptThread.h"

CTaskWorker::Routine TaskRoutineForType(std::uint8_t taskType) {
    switch (taskType) {
    case 1:
        return &BackupToSqlFilesThread;
    case 5:
        return &ExecuteScriptThread;
    default:
        return nullptr;
    }
}

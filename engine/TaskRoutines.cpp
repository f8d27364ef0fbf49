/*
 * Maps a task type code from 1 to 8 to the routine that a task's worker thread runs for it; any
 * other code yields null.
 */
#include "engine/TaskRoutines.h"

#include "engine/BackupToSqlFilesThread.h"
#include "engine/CopyDatabaseThreads.h"
#include "engine/ExecuteScriptThread.h"
#include "engine/ExportTablesThread.h"
#include "engine/RestoreFromFilesThread.h"

CTaskWorker::Routine TaskRoutineForType(std::uint8_t taskType) {
    switch (taskType) {
    case 1:
        return &BackupToSqlFilesThread;
    case 2:
        return &BackupToServerThread;
    case 3:
        return &BackupToDatabaseThread;
    case 4:
        return &ExportTablesThread;
    case 5:
        return &ExecuteScriptThread;
    case 6:
        return &RestoreFromFilesThread;
    case 7:
        return &RestoreFromServerThread;
    case 8:
        return &RestoreFromDatabaseThread;
    // Type 0 and every code from 9 to 255 land here.
    default:
        return nullptr;
    }
}

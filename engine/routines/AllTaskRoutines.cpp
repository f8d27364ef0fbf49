#include "engine/routines/AllTaskRoutines.h"

#include "engine/backup/BackupToSqlFilesThread.h"
#include "engine/copy/CopyDatabaseThreads.h"
#include "engine/export/ExportTablesThread.h"
#include "engine/restore/ExecuteScriptThread.h"
#include "engine/restore/RestoreFromFilesThread.h"

TaskRoutineTable AllTaskRoutines() {
    TaskRoutineTable table{};
    table[1] = &BackupToSqlFilesThread;
    table[2] = &BackupToServerThread;
    table[3] = &BackupToDatabaseThread;
    table[4] = &ExportTablesThread;
    table[5] = &ExecuteScriptThread;
    table[6] = &RestoreFromFilesThread;
    table[7] = &RestoreFromServerThread;
    table[8] = &RestoreFromDatabaseThread;
    return table;
}

/*
 * Builds the table of thread routines the task server runs, with one entry for each of the eight
 * task types, filled from the routines that the backup, copy, export and restore headers declare.
 */
#include "engine/routines/AllTaskRoutines.h"

#include "engine/backup/BackupToSqlFilesThread.h"
#include "engine/copy/CopyDatabaseThreads.h"
#include "engine/export/ExportTablesThread.h"
#include "engine/restore/ExecuteScriptThread.h"
#include "engine/restore/RestoreFromFilesThread.h"

TaskRoutineTable AllTaskRoutines() {
    TaskRoutineTable table{};
    // The table is indexed by the task type code, and each line below sets one type's routine.
    table[TaskType::BackupToSqlFiles] = &BackupToSqlFilesThread;
    table[TaskType::BackupToServer] = &BackupToServerThread;
    table[TaskType::BackupToDatabase] = &BackupToDatabaseThread;
    table[TaskType::ExportTables] = &ExportTablesThread;
    table[TaskType::ExecuteScript] = &ExecuteScriptThread;
    table[TaskType::RestoreFromFiles] = &RestoreFromFilesThread;
    table[TaskType::RestoreFromServer] = &RestoreFromServerThread;
    table[TaskType::RestoreFromDatabase] = &RestoreFromDatabaseThread;
    return table;
}

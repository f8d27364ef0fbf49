/*
 * Builds a restore task from a backup task's latest run. The history is read through
 * ReadTaskBackupHistory, and each listed path is checked by ReadListedBackupFile against the
 * task's backup options, so only the files that call accepts are kept. The type goes through
 * RestoreTypeOf, the name through RestoreTaskName, and the two servers change places.
 */
#include "app/RestoreTaskFromLatestBackup.h"

#include "dialogs/RestoreTaskFromBackupRun.h"

#include "model/DataFolder.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"

std::uint8_t RestoreTypeOf(std::uint8_t backupType) {
    // Only the three backup types are mapped; anything else, including a type that is already a
    // restore type, gives TaskType::None.
    switch (backupType) {
    case TaskType::BackupToSqlFiles:
        return TaskType::RestoreFromFiles;
    case TaskType::BackupToServer:
        return TaskType::RestoreFromServer;
    case TaskType::BackupToDatabase:
        return TaskType::RestoreFromDatabase;
    default:
        return TaskType::None;
    }
}

CTaskItem RestoreTaskFromLatestBackup(const CTaskItem& backupTask) {
    CTaskItem restore;
    SRestoreFiles files;
    const SBackupHistory history = ReadTaskBackupHistory(backupTask);
    if (!history.ARRAY_BACKUP_HISTORY.empty())
        for (const std::string& path : history.ARRAY_BACKUP_HISTORY.back().BACKUP_FILES)
            if (std::optional<SFileInfo> file = ReadListedBackupFile(path, backupTask.GetBackupOptions()))
                files.ARRAY_RESTORE_FILES.push_back(*file);
    // SUM_FILES counts only the files kept, not the ones listed in the history.
    files.SUM_FILES = std::int32_t(files.ARRAY_RESTORE_FILES.size());
    restore.SetRestoreFiles(files);
    restore.SetTaskType(RestoreTypeOf(backupTask.GetTaskType()));
    restore.SetTaskName(RestoreTaskName(backupTask.GetTaskName()));
    restore.SetSourceMySQLServer(backupTask.GetDestMySQLServer());
    restore.SetDestMySQLServer(backupTask.GetSourceMySQLServer());
    restore.SetBackupOptions(backupTask.GetBackupOptions());
    return restore;
}

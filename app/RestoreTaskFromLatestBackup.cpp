#include "app/RestoreTaskFromLatestBackup.h"

#include "dialogs/RestoreTaskFromBackupRun.h"

#include "model/DataFolder.h"

std::uint8_t RestoreTypeOf(std::uint8_t backupType) {
    return backupType >= 1 && backupType <= 3 ? std::uint8_t(backupType + 5) : 0;
}

CTaskItem RestoreTaskFromLatestBackup(const CTaskItem& backupTask) {
    CTaskItem restore;
    SRestoreFiles files;
    const SBackupHistory history = backupTask.GetBackupHistory();
    if (!history.ARRAY_BACKUP_HISTORY.empty())
        for (const std::string& path : history.ARRAY_BACKUP_HISTORY.back().BACKUP_FILES)
            if (std::optional<SFileInfo> file = ReadRestoreFile(path))
                files.ARRAY_RESTORE_FILES.push_back(*file);
    files.SUM_FILES = std::int32_t(files.ARRAY_RESTORE_FILES.size());
    restore.SetRestoreFiles(files);
    restore.SetTaskType(RestoreTypeOf(backupTask.GetTaskType()));
    restore.SetTaskName("Restore_" + backupTask.GetTaskName());
    restore.SetSourceMySQLServer(backupTask.GetDestMySQLServer());
    restore.SetDestMySQLServer(backupTask.GetSourceMySQLServer());
    restore.SetBackupOptions(backupTask.GetBackupOptions());
    return restore;
}

#include "engine/SaveTaskHistory.h"

#include "model/BackupHistoryFile.h"
#include "model/Globals.h"
#include "model/TaskCodes.h"
#include "platform/FormatText.h"

bool SaveTaskHistory(CTaskItem& task) {
    const std::string name = task.GetBackupHistoryFile();
    if (SaveBackupHistory(name, task.GetBackupHistory()))
        return true;
    task.AddLog(LogType::Error, FormatText("Failed to save the backup history file %s in the data folder %s!",
                                           name.c_str(), g_strDataFolder.c_str()));
    return false;
}

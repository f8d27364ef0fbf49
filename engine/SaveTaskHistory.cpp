/*
 * Saves a task's backup history file and, when that fails, logs an error line in the task naming
 * the file and the data folder.
 */
#include "engine/SaveTaskHistory.h"

#include "model/DataFolderUse.h"
#include "model/TaskCodes.h"
#include "platform/FormatText.h"

bool SaveTaskHistory(CTaskItem& task, CTaskFileListInUse& history) {
    if (history.Save())
        return true;
    const std::string name = task.GetBackupHistoryFile();
    task.AddLog(LogType::Error, FormatText("Failed to save the backup history file %s in the data folder %s!",
                                           name.c_str(), DataFolderPath().c_str()));
    return false;
}

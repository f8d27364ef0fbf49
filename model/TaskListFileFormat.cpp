#include "model/TaskListFileFormat.h"

#include "model/BackupHistoryFile.h"
#include "model/DataFileFrame.h"
#include "model/DataFolder.h"
#include "model/TaskCodes.h"
#include "model/TaskElements.h"
#include "model/TaskLogFiles.h"
#include "model/UnreadDataFiles.h"

namespace {

// A history or log list that exists but was not read is kept aside before the first save over it;
// the task's own log, where its user looks, says so.
void LogUnreadTaskFile(CTaskItem& task, const std::string& subFolder, const std::string& name,
                       const char* kind) {
    const std::string path = DataFilePath(subFolder, name);
    if (!path.empty() && IsUnreadDataFile(path))
        task.AddLog(LogType::Warning,
                    std::string("Failed to read the ") + kind + " file " + subFolder + "/" +
                        BareFileName(name) +
                        "! It is kept as a .bak copy beside it before it is written again.");
}

} // namespace

bool WriteTaskListFile(const std::string& path, const std::vector<CTaskItem>& tasks) {
    for (const CTaskItem& task : tasks) {
        SaveBackupHistory(task.BACKUP_HISTORY_FILE, task.m_History);
        SaveTaskLogList(task.LOG_LIST_FILE, task.m_LogList);
    }
    return SaveDataFile(path, kTaskListFile,
                        [&](ElementWriter& writer) { writer.Items("TASK_ITEM", tasks); });
}

bool ReadTaskListFile(const std::string& path, std::vector<CTaskItem>& tasks) {
    std::vector<CTaskItem> loaded;
    if (!LoadDataFile(path, kTaskListFile, [&](ElementReader& reader) { reader.Items("TASK_ITEM", loaded); }))
        return false;
    for (CTaskItem& task : loaded) {
        task.BACKUP_HISTORY_FILE = BareFileName(task.BACKUP_HISTORY_FILE);
        task.LOG_LIST_FILE = BareFileName(task.LOG_LIST_FILE);
        LoadBackupHistory(task.BACKUP_HISTORY_FILE, task.m_History);
        LoadTaskLogList(task.LOG_LIST_FILE, task.m_LogList);
        LogUnreadTaskFile(task, "History", task.BACKUP_HISTORY_FILE, "backup history");
        LogUnreadTaskFile(task, "Logs", task.LOG_LIST_FILE, "log list");
    }
    tasks = std::move(loaded);
    return true;
}

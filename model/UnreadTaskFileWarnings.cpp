/*
 * Adds a warning line to a task's own log for its backup history and for its log list whenever
 * their paths are noted as unread. The message names the subfolder and the bare file name.
 */
#include "model/UnreadTaskFileWarnings.h"

#include "model/DataFolder.h"
#include "model/TaskCodes.h"
#include "model/UnreadDataFiles.h"

namespace {

void LogUnreadTaskFile(CTaskItem& task, const std::string& subFolder, const std::string& name,
                       const char* kind) {
    // An empty path from DataFilePath adds no line.
    const std::string path = DataFilePath(subFolder, name);
    if (!path.empty() && IsUnreadDataFile(path))
        task.AddLog(LogType::Warning,
                    std::string("Failed to read the ") + kind + " file " + subFolder + "/" +
                        BareFileName(name) +
                        "! It is kept as a .bak copy beside it before it is written again.");
}

} // namespace

void LogUnreadTaskFiles(CTaskItem& task) {
    LogUnreadTaskFile(task, "History", task.GetBackupHistoryFile(), "backup history");
    LogUnreadTaskFile(task, "Logs", task.GetLogListFile(), "log list");
}

#include "engine/WritePendingTaskLog.h"

#include "engine/CleanFileName.h"
#include "model/DataFolder.h"
#include "model/TaskLogFiles.h"
#include "platform/FitFileName.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string TaskLogFileName(const std::string& taskName, const STaskLogItem& first, int number) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d%02d%02d%02d", first.YEAR, first.MONTH, first.DAY,
                  first.HOUR, first.MINUTE, first.SECOND);
    std::string ending = stamp;
    if (number > 1)
        ending += "-" + std::to_string(number);
    ending += ".log";
    return platform::FitFileName(CleanFileName(taskName), ending);
}

// The name of the run's log file: a second run that logs in the same second (or a file of that
// name left in the folder) gets "-2", "-3", ... rather than replacing the earlier run's log.
std::string UnusedTaskLogFileName(const CTaskItem& task) {
    std::string name;
    for (int number = 1; number < 1000; ++number) {
        name = TaskLogFileName(task.TASK_NAME, task.m_PendingLog.front(), number);
        const bool listed = std::any_of(task.m_LogList.begin(), task.m_LogList.end(),
                                        [&](const STaskLogListItem& item) { return item.FILE_NAME == name; });
        std::error_code error;
        if (!listed && !std::filesystem::exists(DataFilePath("Logs", name), error))
            break;
    }
    return name;
}

} // namespace

bool WritePendingTaskLog(CTaskItem& task) {
    auto lock = task.Lock();
    if (task.m_PendingLog.empty())
        return true;
    STaskLogListItem item;
    if (!WriteTaskLogFile(UnusedTaskLogFileName(task), task.m_PendingLog, item))
        return false;
    task.m_LogList.push_back(item);
    task.m_PendingLog.clear();
    // A task without a log-list name keeps its list in memory only: there is nothing to save.
    if (BareFileName(task.LOG_LIST_FILE).empty())
        return true;
    return SaveTaskLogList(task.LOG_LIST_FILE, task.m_LogList) != 0;
}

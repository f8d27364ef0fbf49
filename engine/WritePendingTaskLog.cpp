#include "engine/WritePendingTaskLog.h"

#include "engine/CleanFileName.h"
#include "model/DataFolder.h"
#include "model/TaskLogFiles.h"
#include "platform/FitFileName.h"

#include <cstdio>

namespace {

std::string TaskLogFileName(const std::string& taskName, const STaskLogItem& first) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d%02d%02d%02d.log", first.YEAR, first.MONTH, first.DAY,
                  first.HOUR, first.MINUTE, first.SECOND);
    return platform::FitFileName(CleanFileName(taskName), stamp);
}

} // namespace

bool WritePendingTaskLog(CTaskItem& task) {
    auto lock = task.Lock();
    if (task.m_PendingLog.empty())
        return true;
    STaskLogListItem item;
    if (!WriteTaskLogFile(TaskLogFileName(task.TASK_NAME, task.m_PendingLog.front()), task.m_PendingLog,
                          item))
        return false;
    task.m_LogList.push_back(item);
    task.m_PendingLog.clear();
    // A task without a log-list name keeps its list in memory only: there is nothing to save.
    if (BareFileName(task.LOG_LIST_FILE).empty())
        return true;
    return SaveTaskLogList(task.LOG_LIST_FILE, task.m_LogList) != 0;
}

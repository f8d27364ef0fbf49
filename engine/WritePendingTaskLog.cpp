#include "engine/WritePendingTaskLog.h"

#include "model/DataFileNames.h"
#include "model/DataFolder.h"
#include "model/OldestOverLimit.h"
#include "model/TaskCodes.h"
#include "model/TaskFileBaseName.h"
#include "model/TaskFileLists.h"
#include "model/TaskLogElements.h"
#include "model/TaskLogFiles.h"
#include "platform/ExclusiveFile.h"
#include "platform/FitFileName.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

constexpr int kMaxNumber = 999;

// "<stem>_<created>-<first line>[-<number>].log": the task's own stamp (its creation time, as its log
// list and history carry it; none for a task without one) sets the file apart from the logs of
// other tasks whose names give the same stem, and is kept whole when a long name is cut.
std::string TaskLogFileName(const CTaskItem& task, const STaskLogItem& first, int number) {
    std::string ending = task.CREATE_TIME.YEAR > 0 ? TaskFileStamp(task.CREATE_TIME) : std::string();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d%02d%02d%02d", first.YEAR, first.MONTH, first.DAY,
                  first.HOUR, first.MINUTE, first.SECOND);
    ending += stamp;
    if (number > 1)
        ending += "-" + std::to_string(number);
    ending += ".log";
    return platform::FitFileName(TaskFileStem(task.TASK_NAME), ending);
}

// Claims the name of the run's log file by creating it empty, never over anything that has the
// name: a run of this task in the same second, or of another task (in this program or another)
// whose name gives the same file name, gets "-2", "-3", ... rather than a file that another log
// list names too. Empty when no name could be claimed.
std::string ClaimTaskLogFileName(const CTaskItem& task) {
    CreateDataSubFolder(kLogsSubFolder);
    for (int number = 1; number <= kMaxNumber; ++number) {
        const std::string name = TaskLogFileName(task, task.m_PendingLog.front(), number);
        const bool listed = std::any_of(task.m_LogList.begin(), task.m_LogList.end(),
                                        [&](const STaskLogListItem& item) { return item.FILE_NAME == name; });
        if (listed)
            continue;
        platform::ExclusiveFile claim;
        if (claim.Open(DataFilePath(kLogsSubFolder, name), platform::ExclusiveFile::Mode::CreateNew))
            return name;
        if (errno != EEXIST)
            break;
    }
    return "";
}

} // namespace

bool WritePendingTaskLog(CTaskItem& task, std::int64_t mostElements) {
    {
        // Nothing to write reads no log list (the lists' lock comes before the task's).
        auto lock = task.Lock();
        if (task.m_PendingLog.empty())
            return true;
    }
    CTaskFileListInUse logList(task, ETaskFileList::LogList);
    auto lock = task.Lock();
    if (task.m_PendingLog.empty())
        return true;
    // Besides its entries the log list holds VERSION and now the new file's entry.
    const std::size_t dropped =
        OldestItemsOverLimit(task.m_LogList, 1 + ElementsOfItem(STaskLogListItem{}), mostElements);
    if (dropped > 0)
        task.AddLog(LogType::Warning, "The log list is full: dropped its oldest entries (" +
                                          std::to_string(dropped) +
                                          "); their log files stay on disk, untouched");
    const std::string name = ClaimTaskLogFileName(task);
    if (name.empty())
        return false;
    STaskLogListItem item;
    if (!WriteTaskLogFile(name, task.m_PendingLog, item)) {
        ::unlink(DataFilePath(kLogsSubFolder, name).c_str()); // the empty claim
        return false;
    }
    task.m_LogList.erase(task.m_LogList.begin(),
                         task.m_LogList.begin() + static_cast<std::ptrdiff_t>(dropped));
    task.m_LogList.push_back(item);
    task.m_PendingLog.clear();
    // A task without a log-list name keeps its list in memory only: there is nothing to save.
    if (BareFileName(task.LOG_LIST_FILE).empty())
        return true;
    return logList.Save();
}

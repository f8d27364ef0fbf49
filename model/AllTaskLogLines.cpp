#include "model/AllTaskLogLines.h"

#include "model/TaskLogFiles.h"

std::vector<STaskLogItem> AllTaskLogLines(const CTaskItem& task) {
    std::vector<STaskLogItem> all;
    for (const STaskLogListItem& file : task.GetLogList()) {
        std::vector<STaskLogItem> lines;
        ReadTaskLogFile(file.FILE_NAME, lines);
        all.insert(all.end(), lines.begin(), lines.end());
    }
    const std::vector<STaskLogItem> pending = task.GetPendingLog();
    all.insert(all.end(), pending.begin(), pending.end());
    return all;
}

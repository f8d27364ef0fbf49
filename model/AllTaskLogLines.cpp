#include "model/AllTaskLogLines.h"

#include "model/TaskFileLists.h"
#include "model/TaskLogFiles.h"

#include <algorithm>

std::vector<STaskLogItem> AllTaskLogLines(const CTaskItem& task,
                                          const std::vector<STaskLogListItem>& earlier) {
    std::vector<STaskLogItem> all;
    for (const STaskLogListItem& file : ReadTaskLogList(task)) {
        if (std::any_of(earlier.begin(), earlier.end(),
                        [&](const STaskLogListItem& old) { return old.FILE_NAME == file.FILE_NAME; }))
            continue;
        std::vector<STaskLogItem> lines;
        ReadTaskLogFile(file.FILE_NAME, lines);
        all.insert(all.end(), lines.begin(), lines.end());
    }
    const std::vector<STaskLogItem> pending = task.GetPendingLog();
    all.insert(all.end(), pending.begin(), pending.end());
    return all;
}

/*
 * Reads each file of the task's log list in turn, skipping any named in earlier, then appends the
 * pending lines, so the result runs oldest first.
 */
#include "model/AllTaskLogLines.h"

#include "model/TaskFileLists.h"
#include "model/TaskLogFiles.h"

#include <string>
#include <unordered_set>

std::vector<STaskLogItem> AllTaskLogLines(const CTaskItem& task,
                                          const std::vector<STaskLogListItem>& earlier) {
    // Looked up by name: both lists may hold some 100,000 entries.
    std::unordered_set<std::string> earlierNames;
    for (const STaskLogListItem& old : earlier)
        earlierNames.insert(old.FILE_NAME);
    std::vector<STaskLogItem> all;
    for (const STaskLogListItem& file : ReadTaskLogList(task)) {
        // Only files added to the list since earlier was taken get read.
        if (earlierNames.count(file.FILE_NAME) > 0)
            continue;
        std::vector<STaskLogItem> lines;
        ReadTaskLogFile(file.FILE_NAME, lines);
        all.insert(all.end(), lines.begin(), lines.end());
    }
    // GetPendingLog copies the lines, unlike TakePendingLog, so they stay pending.
    const std::vector<STaskLogItem> pending = task.GetPendingLog();
    all.insert(all.end(), pending.begin(), pending.end());
    return all;
}

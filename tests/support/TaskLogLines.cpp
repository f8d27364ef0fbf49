#include "support/TaskLogLines.h"

namespace testsupport {

std::vector<std::string> TaskLogLines(const CTaskItem& task) {
    std::vector<std::string> lines;
    for (const STaskLogItem& item : task.GetPendingLog())
        lines.push_back(std::to_string(item.TYPE) + " " + item.INFORMATION);
    return lines;
}

} // namespace testsupport

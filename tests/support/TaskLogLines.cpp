#include "support/TaskLogLines.h"

namespace testsupport {

std::vector<std::string> TaskLogLines(const CTaskItem& task) {
    std::vector<std::string> lines;
    for (const STaskLogItem& item : task.GetPendingLog())
        lines.push_back(std::to_string(item.TYPE) + " " + item.INFORMATION);
    return lines;
}

STaskLogItem LogLineAt(const STaskTime& time, std::uint8_t type, const std::string& text) {
    STaskLogItem line;
    line.TYPE = type;
    line.YEAR = time.YEAR;
    line.MONTH = time.MONTH;
    line.DAY = time.DAY;
    line.HOUR = time.HOUR;
    line.MINUTE = time.MINUTE;
    line.SECOND = time.SECOND;
    line.DAY_OF_WEEK = time.DAY_OF_WEEK;
    line.INFORMATION = text;
    return line;
}

} // namespace testsupport

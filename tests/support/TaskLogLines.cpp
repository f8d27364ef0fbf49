/*
 * Turns a task's pending log into "type text" strings and builds log items stamped with a given
 * time.
 */
#include "support/TaskLogLines.h"

namespace testsupport {

std::vector<std::string> TaskLogLines(const CTaskItem& task) {
    std::vector<std::string> lines;
    for (const STaskLogItem& item : task.GetPendingLog())
        lines.push_back(std::to_string(item.TYPE) + " " + item.INFORMATION);
    return lines;
}

STaskLogItem LogLineAt(const STaskTime& time, std::uint8_t type, const std::string& text) {
    // Fields go in the item's declaration order: type, date, time, weekday, then text.
    return STaskLogItem{type,        time.YEAR,   time.MONTH,       time.DAY, time.HOUR,
                        time.MINUTE, time.SECOND, time.DAY_OF_WEEK, text};
}

} // namespace testsupport

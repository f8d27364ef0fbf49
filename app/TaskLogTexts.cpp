#include "app/TaskLogTexts.h"

#include "model/FormatDateTime.h"
#include "model/TaskCodes.h"

namespace {

template <typename Timed> std::string TimeText(const Timed& t, const SSystemOptions& options) {
    return FormatDateTime(t.YEAR, t.MONTH, t.DAY, t.HOUR, t.MINUTE, t.SECOND, t.DAY_OF_WEEK,
                          options.DATE_FORMAT, options.TIME_FORMAT, true);
}

} // namespace

std::string LogLineTimeText(const STaskLogItem& line, const SSystemOptions& options) {
    return TimeText(line, options);
}

std::string LogFileTimeText(const STaskLogListItem& entry, const SSystemOptions& options) {
    return TimeText(entry, options);
}

std::string LogExportLine(const STaskLogItem& line, const SSystemOptions& options) {
    const char* kind = line.TYPE == LogType::Information ? "General Info\t"
                       : line.TYPE == LogType::Warning   ? "Warning Info\t"
                                                         : "Error Info\t";
    std::string text = "[";
    text += LogLineTimeText(line, options);
    text += "]\t";
    text += kind;
    text += line.INFORMATION;
    text += "\r\n";
    return text;
}

std::string LogExportText(const std::vector<STaskLogItem>& lines, const SSystemOptions& options) {
    std::string text;
    for (const STaskLogItem& line : lines)
        text += LogExportLine(line, options);
    return text;
}

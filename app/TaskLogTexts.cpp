#include "app/TaskLogTexts.h"

#include "model/FormatDateTime.h"
#include "model/TaskCodes.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The most characters of a line's text that the viewer shows: Qt measures and draws a shown text
// whole, and a log file in the shared folder may hold a line of any length.
constexpr qsizetype kMostShownLogCharacters = 2000;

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

QString LogLineShownText(const std::string& information) {
    // A character takes at most four bytes, so these bytes decode to more characters than are
    // shown whenever the text holds more.
    constexpr std::size_t kBytesDecoded = 4 * (std::size_t(kMostShownLogCharacters) + 1);
    const QString text =
        QString::fromUtf8(information.data(), qsizetype(std::min(information.size(), kBytesDecoded)));
    if (text.size() <= kMostShownLogCharacters)
        return text;
    // A character of two UTF-16 units is not split.
    qsizetype shown = kMostShownLogCharacters;
    if (text.at(shown - 1).isHighSurrogate())
        --shown;
    return QCoreApplication::translate("TaskLogTexts", "%1…").arg(text.first(shown));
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

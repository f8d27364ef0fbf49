/*
 * Builds a task's file base in three steps. TaskFileStem filters and trims the name, TaskFileStamp
 * prints the creation time, and FitFileName fits stem and stamp within the file name limit less
 * kTaskFileEndingRoom.
 */
#include "model/TaskFileBaseName.h"

#include "platform/FitFileName.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr std::string_view kRemoved = "\r\n\t\\/:*?\"<>|";
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
constexpr std::string_view kDotsAndWhiteSpace = ". \t\r\n\v\f";

} // namespace

std::string TaskFileStem(const std::string& taskName) {
    std::string stem;
    for (char c : taskName)
        if (kRemoved.find(c) == std::string_view::npos)
            stem.push_back(c);
    // Leading dots would name a hidden file: they go with the leading white space.
    const std::size_t first = stem.find_first_not_of(kDotsAndWhiteSpace);
    if (first == std::string::npos)
        return "Default";
    // Only white space is trimmed at the end, so trailing dots stay: "  ..Report.  " becomes
    // "Report.". find_last_not_of cannot fail here, because the first kept character is not white
    // space.
    return stem.substr(first, stem.find_last_not_of(kWhiteSpace) + 1 - first);
}

std::string TaskFileStamp(const STaskTime& created) {
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "_%04d%02d%02d%02d%02d%02d", created.YEAR, created.MONTH, created.DAY,
                  created.HOUR, created.MINUTE, created.SECOND);
    return stamp;
}

std::string TaskFileBaseName(const std::string& taskName, const STaskTime& created) {
    return platform::FitFileName(TaskFileStem(taskName), TaskFileStamp(created),
                                 platform::kMaxFileNameBytes - kTaskFileEndingRoom);
}

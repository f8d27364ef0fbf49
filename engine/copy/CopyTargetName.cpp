/*
 * Builds a destination database name by substituting macros in DEST_DATABASE, with path characters
 * removed from the task name and host, and zero-padded date and time parts.
 */
#include "engine/copy/CopyTargetName.h"

#include "model/TaskTimeConversion.h"
#include "mysql/TextUtil.h"

#include <cstdio>

namespace {

std::string WithoutPathCharacters(const std::string& text) {
    std::string kept;
    for (char c : text)
        if (c != '.' && c != '\\' && c != '/')
            kept += c;
    return Trim(kept);
}

std::string TwoDigits(int value) {
    char text[16];
    // %02d pads to at least two digits, so 7 becomes "07" and 12 stays "12"; the buffer also
    // leaves room for any int.
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

} // namespace

std::string ExpandTargetDatabaseName(const std::string& destDatabase, bool expandMacros,
                                     const std::string& taskName, const std::string& host,
                                     const std::string& database, const platform::DateTime& runTime) {
    if (!expandMacros)
        return destDatabase;
    // The run time is converted once, so every date and time macro comes from the same instant.
    const STaskTime time = DateTimeToTaskTime(runTime);
    std::string name = ReplaceAll(destDatabase, "%TASKNAME%", WithoutPathCharacters(taskName));
    name = ReplaceAll(std::move(name), "%HOST%", WithoutPathCharacters(host));
    name = ReplaceAll(std::move(name), "%DATABASE%", database);
    // The year is written unpadded by std::to_string, while month and day each take two digits.
    name = ReplaceAll(std::move(name), "%DATE%",
                      std::to_string(time.YEAR) + TwoDigits(time.MONTH) + TwoDigits(time.DAY));
    return ReplaceAll(std::move(name), "%TIME%",
                      TwoDigits(time.HOUR) + TwoDigits(time.MINUTE) + TwoDigits(time.SECOND));
}

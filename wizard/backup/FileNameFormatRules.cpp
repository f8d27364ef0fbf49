/*
 * Checks a backup file name format against the chosen file mode, trims white space, and parses
 * bounded counts made only of digits. Refusals come back as untranslated English texts marked with
 * QT_TRANSLATE_NOOP, so the caller translates them in the "FileNameFormatRules" context.
 */
#include "wizard/backup/FileNameFormatRules.h"

#include "model/DatabaseNameFormatRule.h"
#include "model/TaskCodes.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include <QtGlobal> // QT_TRANSLATE_NOOP: the texts are marked for translation, not translated here

std::string TrimmedFormat(const std::string& format) {
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(format.begin(), format.end(), space);
    // base() of the reverse iterator points one past the last non-space character. For "  a  ",
    // first is at 'a' and last is just after it, giving "a". For text of only spaces, first is end
    // and last is begin, so an empty string results.
    auto last = std::find_if_not(format.rbegin(), format.rend(), space).base();
    return first < last ? std::string(first, last) : std::string();
}

std::optional<std::string> FileNameFormatRefusal(const std::string& format, std::uint8_t fileMode,
                                                 bool severalDatabases) {
    // The empty test runs on the untrimmed text; the character and macro checks below use the
    // trimmed text.
    if (format.empty())
        return QT_TRANSLATE_NOOP("FileNameFormatRules", "Please enter the file name format.");
    const std::string trimmed = TrimmedFormat(format);
    // Tabs and line breaks are refused too, although the message lists only the printable
    // characters.
    if (trimmed.find_first_of("\r\n\t\\/:*?\"<>|") != std::string::npos)
        return QT_TRANSLATE_NOOP(
            "FileNameFormatRules",
            "There are some invalid characters in the file name format!\n\n\\ / : * ? \" < > |");
    const bool database = trimmed.find("%DATABASE%") != std::string::npos;
    const bool table = trimmed.find("%TABLE%") != std::string::npos;
    // Within each mode the checks run in a fixed order; for FilePerDatabase, a stray %TABLE% is
    // reported before a missing %DATABASE%.
    switch (fileMode) {
    case FileMode::FilePerDatabase:
        if (table)
            return QT_TRANSLATE_NOOP("FileNameFormatRules",
                                     "Please do not include %TABLE% in the file name format.");
        if (!database)
            return QT_TRANSLATE_NOOP("FileNameFormatRules",
                                     "Please include %DATABASE% in the file name format.");
        return std::nullopt;
    case FileMode::FilePerTable:
        if (!table)
            return QT_TRANSLATE_NOOP("FileNameFormatRules",
                                     "Please include %TABLE% in the file name format.");
        // Whether %DATABASE% must appear is left to FormatLeavesOutTheDatabase, given the mode and
        // whether several databases may be backed up.
        if (FormatLeavesOutTheDatabase(trimmed, fileMode, severalDatabases))
            return QT_TRANSLATE_NOOP("FileNameFormatRules",
                                     "Please include %DATABASE% in the file name format when several "
                                     "databases are backed up.");
        return std::nullopt;
    // Any other mode code names neither a database nor a table, so both macros are refused.
    default:
        if (database)
            return QT_TRANSLATE_NOOP("FileNameFormatRules",
                                     "Please do not include %DATABASE% in the file name format.");
        if (table)
            return QT_TRANSLATE_NOOP("FileNameFormatRules",
                                     "Please do not include %TABLE% in the file name format.");
        return std::nullopt;
    }
}

std::optional<std::int32_t> CountInRange(const std::string& text, std::int32_t low, std::int32_t high) {
    // Signs, spaces and other non-digits are refused; an empty string passes this test and parses
    // as 0.
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        // Stopping as soon as the value passes high keeps the long long from overflowing on long
        // input. With high 365, "400" stops at 400 and "0366" stops at 366.
        if (value > high)
            return std::nullopt;
    }
    // Checked after the loop because a prefix can be below low while the whole number is not. With
    // low 1, both "" and "0" are refused.
    if (value < low)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

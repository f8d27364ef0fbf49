#pragma once
// The rules of the backup file settings: the name format each file mode proposes and requires,
// and the numbers of the keep settings.

#include <cstdint>
#include <optional>
#include <string>

// Why a name format is refused for a file mode (after trimming), or nothing when it is accepted:
// an empty text, a character a file name cannot hold, %DATABASE% or %TABLE% where the mode names
// no database or table, a mode's missing macro (FilePerDatabase %DATABASE%, FilePerTable %TABLE%),
// or, for FilePerTable when the task may back up several databases, a missing %DATABASE%
// (model/DatabaseNameFormatRule.h). The refusal is the English source of the translation context
// "FileNameFormatRules".
std::optional<std::string> FileNameFormatRefusal(const std::string& format, std::uint8_t fileMode,
                                                 bool severalDatabases);

// The text without white space at both ends.
std::string TrimmedFormat(const std::string& format);

// The value of a digits-only box when it lies in [low, high] (an empty box counts as 0); none
// otherwise, also for a value beyond the 32-bit range.
std::optional<std::int32_t> CountInRange(const std::string& text, std::int32_t low, std::int32_t high);

#pragma once
// The one rule for file names made from a text of any length (a task name, a name read from an
// older file): a Linux file name holds at most 255 bytes, and a longer one can be neither written
// nor read. The text is cut at the end, never inside a UTF-8 character; what makes the name unique
// and what its readers look for (a time stamp, a number, an extension, the random part of a private
// name) is the ending, which is kept whole.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The longest file name (one path component) the Linux file systems take, in bytes.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// stem + ending, with stem cut to the longest start that leaves the whole at most limit bytes and
// ends on a UTF-8 character boundary. An ending of limit bytes or more is returned alone (callers'
// endings are short).
std::string FitFileName(std::string_view stem, std::string_view ending,
                        std::size_t limit = kMaxFileNameBytes);

// A whole file name made fit by the same rule, for names read from files (made by an earlier
// version without the limit): the ending is its last ASCII bytes (at most 40, where time stamps,
// numbers and extensions stand), the stem what comes before.
std::string FitWholeFileName(std::string_view name);

} // namespace platform

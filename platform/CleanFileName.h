#pragma once
// The cleaning of a text that becomes part of a file name: carriage return, line feed, tab,
// backslash, slash, colon, asterisk, question mark, double quote, less-than, greater-than and
// vertical bar are removed (and NUL, which no path can hold), then white space is trimmed at both
// ends. The result never holds a path separator.

#include <string>
#include <string_view>

namespace platform {

std::string CleanFileName(std::string_view text);

} // namespace platform

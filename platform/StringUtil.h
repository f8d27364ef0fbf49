#pragma once
// Small text helpers on byte strings.

#include <string>
#include <string_view>

namespace platform {

// The white-space bytes: space, tab, line feed, vertical tab, form feed, carriage return.
bool IsSpace(char c);
// Without white space at both ends.
std::string Trim(std::string_view text);
// ASCII letters lower-cased; other bytes unchanged.
std::string ToLower(std::string_view text);
// Replaces every occurrence of from, left to right, without rescanning replaced text; an empty
// from changes nothing. Returns the number of replacements.
std::size_t ReplaceAll(std::string& text, std::string_view from, std::string_view to);

} // namespace platform

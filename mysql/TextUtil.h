#pragma once
// Small text helpers of the SQL writers.

#include <string>
#include <string_view>

// ASCII lower case (names of character sets, databases and tables are compared this way).
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
// Without blanks, tabs, line breaks, vertical tabs and form feeds at both ends.
std::string Trim(std::string_view text);
// Every occurrence of from replaced by to, scanning left to right; nothing when from is empty.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

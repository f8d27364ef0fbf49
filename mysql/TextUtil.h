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
// A statement as a log line shows it: when it is longer than 200 bytes, its beginning up to there
// (no UTF-8 character cut) and "..." (a refused INSERT can be a megabyte of row data).
std::string StatementForLog(std::string_view statement);
// The words and names a statement begins with, up to its first value (a string, a number, a
// parenthesis or any other sign), as StatementForLog shows them: "INSERT INTO `t` VALUES" of a row's
// INSERT. Where a statement is named without its values (they may be a blob's bytes).
std::string StatementHeadForLog(std::string_view statement);

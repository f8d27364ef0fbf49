#pragma once
// What a value of a table comes back as when an export file is read back and the backslash escapes
// are undone, by the rules of the export formats (told here independently of the writers):
// NULL and empty values come back empty; a text-like value is escaped before it is trimmed, so
// only the raw white space at its ends goes (space, tab, vertical tab, form feed: line feed and
// carriage return were escaped); any other value ends at its first NUL and loses all white space at
// its ends; a result that is exactly "NULL" comes back empty.

#include <optional>
#include <string>

namespace exportexpect {

std::string ReadBack(const std::optional<std::string>& value, bool textLike);

// In XML files the values of a column of bytes are in hexadecimal: they come back as the bytes,
// NULL as an empty value.
std::string ReadBackBytes(const std::optional<std::string>& value);

// A type of SHOW COLUMNS whose values are bytes: BINARY, VARBINARY, BIT, the BLOB types and the
// spatial types.
bool IsBytesType(const std::string& showColumnsType);

} // namespace exportexpect

#pragma once
// What a value of a table comes back as when an export file is read back, by the rules of the
// export formats (told here independently of the writers): every value whole, NULL as NULL; an
// HTML file gives NULL as an empty text and the values of a column of bytes as hexadecimal digits.

#include <cstdint>
#include <optional>
#include <string>

namespace exportexpect {

using Value = std::optional<std::string>;

Value ReadBack(const Value& value, std::uint8_t fileType, bool bytes);

// The bytes as hexadecimal digits, two upper-case digits a byte.
std::string Hex(const std::string& bytes);

// A type of SHOW COLUMNS whose values are bytes: BINARY, VARBINARY, BIT, the BLOB types and the
// spatial types.
bool IsBytesType(const std::string& showColumnsType);

} // namespace exportexpect

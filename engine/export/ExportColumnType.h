#pragma once
// The MySQL field type number of a column, from the type text of SHOW COLUMNS, and what the export
// writers derive from it.

#include <cstdint>
#include <string>

// The type text is trimmed and lower-cased and its parenthesised part (from the first "(" to the
// last ")") is taken out; the rest must match a known type name exactly (so "int(10) unsigned",
// which becomes "int unsigned", and "json" are not known). Unknown types give 6 (NULL).
std::int32_t ClassifyExportColumnType(const std::string& typeText);

// True for the string, binary, ENUM, SET and BIT types, whose values are escaped in export files.
bool IsTextLikeFieldType(std::int32_t fieldType);

// The FieldType name of the XML metadata; empty for a type without one.
const char* XmlFieldTypeName(std::int32_t fieldType);

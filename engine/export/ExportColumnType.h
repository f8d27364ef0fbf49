#pragma once
// The MySQL field type number of a column, from the type text of SHOW COLUMNS, and what the export
// writers derive from it.

#include <cstdint>
#include <string>

// The type text is trimmed and lower-cased, its parenthesised part (from the first "(" to the last
// ")") is taken out and so are the words unsigned, signed and zerofill after the name; the rest must
// match a known type name exactly ("int(10) unsigned" is an int, "point" a geometry, "json" a
// longtext). Unknown types give 6 (NULL).
std::int32_t ClassifyExportColumnType(const std::string& typeText);

// The field type of a column: that of its type text, or, for a type text not known, the field type
// the server gives the column in a result when it has a FieldType name.
std::int32_t ExportColumnFieldType(const std::string& typeText, std::int32_t resultFieldType);

// The FieldType name of the XML metadata; empty for a type without one. The text types' numbers are
// the BLOB types' too: for a column of bytes they give TinyBlob, Blob, MediumBlob and LongBlob.
const char* XmlFieldTypeName(std::int32_t fieldType, bool bytes = false);

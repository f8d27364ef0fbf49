#pragma once
// Readers of the XML and HTML export files, giving back the values of every row as a parser reads
// them.

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct XmlExport {
    std::vector<std::string> fieldNames; // FieldName of each FIELD
    std::vector<std::string> fieldTypes; // FieldType of each FIELD
    std::vector<bool> fieldHex;          // the FIELD says Encoding="hex"
    // The values of each ROW, one per FIELD: its attribute's value, nullopt when the ROW has no
    // attribute for the FIELD (NULL).
    std::vector<std::vector<std::optional<std::string>>> rows;
    // Of each ROW value: it was written in hexadecimal (its FIELD says so, or its ROW names it in
    // dorvane:hex) and rows holds its bytes.
    std::vector<std::vector<bool>> hexValues;
};

// Parses the document with pugixml; false with a message when it is not well-formed, does not
// declare UTF-8 or has not the DATAPACKET layout, a ROW has an attribute of no FIELD, or a value in
// hexadecimal is not.
bool ReadXmlExport(const std::string& text, XmlExport& result, std::string& error);

// The heading names and the cell texts of the rows of an HTML export: entities decoded, the cell
// "&nbsp;" alone as an empty text. False with a message when the page has not the expected layout.
bool ReadHtmlExport(const std::string& text, std::vector<std::string>& names,
                    std::vector<std::vector<std::string>>& rows, std::string& error);

} // namespace testsupport

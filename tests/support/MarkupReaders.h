#pragma once
// Readers of the XML and HTML export files, giving back the values of every row as a parser reads
// them.

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct XmlExport {
    std::vector<std::string> fieldNames;     // FieldName of each FIELD
    std::vector<std::string> attributeNames; // AttributeName of each FIELD: its attribute in a ROW
    std::vector<std::string> fieldTypes;     // FieldType of each FIELD
    std::vector<bool> fieldHex;              // the FIELD says Encoding="hex"
    // The values of each ROW, one per FIELD: its attribute's value, nullopt when the ROW has no
    // attribute for the FIELD (NULL).
    std::vector<std::vector<std::optional<std::string>>> rows;
    // Of each ROW value: it was written in hexadecimal (its FIELD says so, or its ROW names it in
    // dorvane:hex) and rows holds its bytes.
    std::vector<std::vector<bool>> hexValues;
};

// Parses the document with pugixml; false with a message when it is not well-formed, does not
// declare UTF-8 or has not the DATAPACKET layout, a FIELD has no AttributeName, a ROW has an
// attribute of no FIELD, or a value in hexadecimal is not.
bool ReadXmlExport(const std::string& text, XmlExport& result, std::string& error);

struct HtmlExport {
    std::vector<std::string> names; // the heading cells' texts
    // The cells of each row: their texts with the references decoded, nullopt for a cell of class
    // null, the bytes of a cell of class hex.
    std::vector<std::vector<std::optional<std::string>>> rows;
    std::vector<std::vector<bool>> hexValues; // of each cell: it has the class hex
};

// Reads the table of an HTML export by its layout, strictly: a whole page, one cell a line, the
// references the writer uses and no other. False with a message when the page has not the layout.
bool ReadHtmlExport(const std::string& text, HtmlExport& result, std::string& error);

} // namespace testsupport

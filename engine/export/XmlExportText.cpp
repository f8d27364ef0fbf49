// XML files: a DATAPACKET document in UTF-8 with the columns as FIELD metadata and one ROW element
// per row, one attribute per value that is not NULL (a NULL value has no attribute, so it differs
// from an empty text). A FIELD gives the column's name (FieldName) and the name of its attribute in
// the ROWs (AttributeName: the column name with what an XML name cannot hold escaped as
// AppendXmlName says); a column name holding a character XML 1.0 leaves out (a control character)
// is given escaped in FieldName too. Values are written whole, as the server sent them. What XML
// cannot carry is written in hexadecimal: every value of a column of bytes (its FIELD says
// Encoding="hex"), and a value of another column that holds a character XML 1.0 leaves out, named
// in its ROW's dorvane:hex attribute (a list of attribute names), which no column's attribute name
// can equal (they hold no colon).

#include "engine/export/ExportCellText.h"
#include "engine/export/ExportColumnType.h"
#include "engine/export/ExportText.h"

namespace {

constexpr const char* kHexValuesMark = " xmlns:dorvane=\"urn:dorvane:export\" dorvane:hex=\"";

// A column name as the text of an attribute: as it is, or escaped when XML cannot carry it.
void AppendXmlColumnName(std::string& out, const std::string& name) {
    if (IsXmlText(name))
        AppendXmlAttributeValue(out, name);
    else
        AppendXmlName(out, name);
}

} // namespace

void AppendXmlHeader(std::string& out, const std::vector<SExportColumn>& columns) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
           "<DATAPACKET Version=\"2.0\">\r\n"
           "<METADATA>\r\n"
           "<FIELDS>\r\n";
    for (const SExportColumn& column : columns) {
        out += "<FIELD FieldName=\"";
        AppendXmlColumnName(out, column.strName);
        out += "\" AttributeName=\"";
        AppendXmlName(out, column.strName);
        out += "\" DisplayLabel=\"";
        AppendXmlColumnName(out, column.strName);
        out += "\" FieldType=\"";
        out += XmlFieldTypeName(column.nFieldType, column.bBinary);
        if (column.bBinary)
            out += "\" Encoding=\"hex";
        out += "\"/>\r\n";
    }
    out += "</FIELDS>\r\n"
           "</METADATA>\r\n"
           "<ROWDATA>\r\n";
}

void AppendXmlRow(std::string& out, ExportRow row, const unsigned long* lengths,
                  const std::vector<SExportColumn>& columns) {
    std::string hexValues; // the attribute names of the values written in hexadecimal, if any
    out += "<ROW";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (row[i] == nullptr)
            continue;
        out += ' ';
        AppendXmlName(out, columns[i].strName);
        out += "=\"";
        const std::string_view value(row[i], lengths[i]);
        if (columns[i].bBinary) {
            AppendHexText(out, value);
        } else if (IsXmlText(value)) {
            AppendXmlAttributeValue(out, value);
        } else {
            AppendHexText(out, value);
            if (!hexValues.empty())
                hexValues += ' ';
            AppendXmlName(hexValues, columns[i].strName);
        }
        out += '"';
    }
    if (!hexValues.empty())
        out.append(kHexValuesMark).append(hexValues).append("\"");
    out += "/>\r\n";
}

void AppendXmlFooter(std::string& out) {
    out += "</ROWDATA>\r\n"
           "</DATAPACKET>\r\n";
}

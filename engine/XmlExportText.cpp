// XML files: a DATAPACKET document with the columns as FIELD metadata and one ROW element per row.

#include "engine/ExportCellText.h"
#include "engine/ExportColumnType.h"
#include "engine/ExportText.h"

// Starts the document with one FIELD per column, whose name serves as both FieldName and
// DisplayLabel, and leaves ROWDATA open: the calls go header, each row, then AppendXmlFooter.
void AppendXmlHeader(std::string& out, const std::vector<SExportColumn>& columns) {
    out += "<?xml version=\"1.0\" standalone=\"no\"?>\r\n"
           "<DATAPACKET Version=\"2.0\">\r\n"
           "<METADATA>\r\n"
           "<FIELDS>\r\n";
    for (const SExportColumn& column : columns) {
        out += "<FIELD FieldName=\"";
        AppendXmlAttributeValue(out, column.strName);
        out += "\" DisplayLabel=\"";
        AppendXmlAttributeValue(out, column.strName);
        out += "\" FieldType=\"";
        out += XmlFieldTypeName(column.nFieldType);
        out += "\"/>\r\n";
    }
    out += "</FIELDS>\r\n"
           "</METADATA>\r\n"
           "<ROWDATA>\r\n";
}

// Writes one self-closing ROW per row, with one attribute per column in order. Row and lengths
// need an entry for each column, and cell is reused scratch.
void AppendXmlRow(std::string& out, std::string& cell, ExportRow row, const unsigned long* lengths,
                  const std::vector<SExportColumn>& columns, MYSQL* mysql) {
    out += "<ROW ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        MakeCellText(cell, row[i], lengths[i], IsTextLikeFieldType(columns[i].nFieldType), mysql);
        AppendXmlName(out, columns[i].strName);
        out += "=\"";
        AppendXmlAttributeValue(out, cell);
        out += "\" ";
    }
    // Drops the trailing space; with no columns that is the one after "<ROW", giving "<ROW/>".
    out.pop_back();
    out += "/>\r\n";
}

void AppendXmlFooter(std::string& out) {
    out += "</ROWDATA>\r\n"
           "</DATAPACKET>\r\n";
}

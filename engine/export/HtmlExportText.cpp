// HTML files: a whole page in UTF-8 with one table, a heading row of column names and one row per
// table row. Values are written whole, as the server sent them, and read back as they are: the
// cells keep blanks, tabs and line breaks (white-space: pre-wrap), & < > and the quotes are
// references, and so is a carriage return (a browser would read it as a line feed). A NULL is an
// empty cell of class "null" (the page shows it as a grey NULL), apart from an empty text, an empty
// cell without class. What a page cannot show as text is written in hexadecimal in a cell of class
// "hex": every value of a column of bytes, and a value holding a control character (C0 but tab, line
// feed and carriage return, DEL and C1) or bytes that are not UTF-8.

#include "engine/export/ExportCellText.h"
#include "engine/export/ExportText.h"

namespace {

// One cell of a heading (th) or a row (td), for a value or for NULL (nullptr).
void AppendCell(std::string& out, std::string_view tag, const char* value, std::size_t length, bool bytes) {
    out.append("<").append(tag);
    if (value == nullptr) {
        out.append(" class=\"null\"></").append(tag).append(">\r\n");
        return;
    }
    const std::string_view text(value, length);
    if (bytes || !IsHtmlText(text)) {
        out += " class=\"hex\">";
        AppendHexText(out, text);
    } else {
        out += '>';
        AppendHtmlText(out, text);
    }
    out.append("</").append(tag).append(">\r\n");
}

} // namespace

void AppendHtmlHeader(std::string& out, const std::vector<SExportColumn>& columns) {
    out += "<!DOCTYPE html>\r\n"
           "<html>\r\n"
           "<head>\r\n"
           "<meta charset=\"UTF-8\">\r\n"
           "<title>Table Data</title>\r\n"
           "<style>\r\n"
           "table { border-collapse: collapse; font-family: Verdana, Arial, Helvetica, sans-serif; "
           "font-size: 12px }\r\n"
           "th, td { border: 1px solid gray; padding: 2px 4px; text-align: left; vertical-align: top; "
           "white-space: pre-wrap }\r\n"
           "th { background: silver; font-size: 15px }\r\n"
           ".hex { font-family: monospace }\r\n"
           ".null::after { content: \"NULL\"; color: gray; font-style: italic }\r\n"
           "</style>\r\n"
           "</head>\r\n"
           "<body>\r\n"
           "<table>\r\n"
           "<tr>\r\n";
    for (const SExportColumn& column : columns)
        AppendCell(out, "th", column.strName.data(), column.strName.size(), false);
    out += "</tr>\r\n";
}

void AppendHtmlRow(std::string& out, ExportRow row, const unsigned long* lengths,
                   const std::vector<SExportColumn>& columns) {
    out += "<tr>\r\n";
    for (std::size_t i = 0; i < columns.size(); ++i)
        AppendCell(out, "td", row[i], row[i] ? lengths[i] : 0, columns[i].bBinary);
    out += "</tr>\r\n";
}

void AppendHtmlFooter(std::string& out) {
    out += "</table>\r\n"
           "</body>\r\n"
           "</html>\r\n";
}

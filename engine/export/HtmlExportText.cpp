// HTML files: a page in UTF-8 with one table, a heading row of column names and one row per table row.
// Values are written whole, as the server sent them; the values of a column of bytes in hexadecimal.

#include "engine/export/ExportCellText.h"
#include "engine/export/ExportText.h"

void AppendHtmlHeader(std::string& out, const std::vector<SExportColumn>& columns) {
    out +=
        "<html>\r\n"
        "<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\r\n"
        "<title>Table Data</title>\r\n"
        "<style type=\"text/css\">\r\n"
        "<!--\r\n"
        ".normal {  font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 12px; font-weight: "
        "normal; "
        "color: #000000}\r\n"
        ".medium {  font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 15px; font-weight: bold; "
        "color: #000000; text-decoration: none}\r\n"
        "-->\r\n"
        "</style>\r\n"
        "</head>\r\n"
        "<table border=1>\r\n"
        "<tr>\r\n";
    for (const SExportColumn& column : columns) {
        out += "<td bgcolor=silver class='medium'>";
        AppendHtmlText(out, column.strName);
        out += "</td>\r\n";
    }
    out += "</tr>\r\n";
}

void AppendHtmlRow(std::string& out, ExportRow row, const unsigned long* lengths,
                   const std::vector<SExportColumn>& columns) {
    std::string hex;
    out += "<tr>\r\n";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::string_view value = row[i] ? std::string_view(row[i], lengths[i]) : std::string_view();
        if (columns[i].bBinary) {
            hex.clear();
            AppendHexText(hex, value);
            value = hex;
        }
        out += "<td class='normal' valign='top'>";
        AppendHtmlCellText(out, value);
        out += "</td>\r\n";
    }
    out += "</tr>\r\n";
}

void AppendHtmlFooter(std::string& out) {
    out += "</table></body></html>\r\n";
}

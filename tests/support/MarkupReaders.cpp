/*
 * Parses the XML and HTML export formats back into names and rows for test checks. ReadXmlExport
 * uses pugixml to take field names, types and attribute names from METADATA/FIELDS, and maps each
 * ROW's attributes to columns by attribute name. ReadHtmlExport checks a fixed page frame and
 * walks rows and cells as exact text. Both reset their result first, decode hexadecimal values
 * into raw bytes and record per cell whether it was hex. They keep an absent or null value as an
 * empty optional, and on the first problem they put a message in error and return false.
 */
#include "support/MarkupReaders.h"

#include <pugixml.hpp>

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>
#include <string_view>

namespace testsupport {

namespace {

// The bytes of an even number of hexadecimal digits; false when the text is not that.
bool DecodeHex(std::string_view hex, std::string& bytes) {
    // Maps a digit to its value, or to -1 for any other character; both cases of A to F are
    // accepted.
    auto digit = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                      : -1;
    };
    bytes.clear();
    // An odd length fails at once, so "abc" is rejected while "0A" gives one byte of value 10.
    if (hex.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        // The high digit counts 16 times its value: "ff" gives 15 * 16 + 15 = 255.
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

// The names listed in a ROW's dorvane:hex attribute, separated by blanks.
std::set<std::string> HexValueNames(pugi::xml_node row) {
    std::set<std::string> names;
    // A missing attribute reads as empty text, giving an empty set.
    std::istringstream list(row.attribute("dorvane:hex").value());
    for (std::string name; list >> name;)
        names.insert(name);
    return names;
}

} // namespace

bool ReadXmlExport(const std::string& text, XmlExport& result, std::string& error) {
    // Resetting first means a failed read leaves no data from an earlier call behind.
    result = XmlExport();
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    if (!parsed) {
        error = std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
        return false;
    }
    pugi::xml_node packet = document.child("DATAPACKET");
    pugi::xml_node fields = packet.child("METADATA").child("FIELDS");
    pugi::xml_node rowData = packet.child("ROWDATA");
    if (!packet || !fields || !rowData) {
        error = "DATAPACKET, METADATA/FIELDS or ROWDATA missing";
        return false;
    }
    // The declaration must be the very first node, and parse_declaration above is what keeps it in
    // the tree.
    pugi::xml_node declaration = document.first_child();
    if (declaration.type() != pugi::node_declaration ||
        std::string_view(declaration.attribute("encoding").value()) != "UTF-8") {
        error = "no declaration of UTF-8";
        return false;
    }
    std::vector<std::string>& attributeNames = result.attributeNames;
    for (pugi::xml_node field : fields.children("FIELD")) {
        result.fieldNames.push_back(field.attribute("FieldName").value());
        result.fieldTypes.push_back(field.attribute("FieldType").value());
        // A FIELD counts as hex only when its Encoding attribute is exactly "hex".
        result.fieldHex.push_back(std::string_view(field.attribute("Encoding").value()) == "hex");
        if (!field.attribute("AttributeName")) {
            error = "the FIELD " + result.fieldNames.back() + " has no AttributeName";
            return false;
        }
        attributeNames.push_back(field.attribute("AttributeName").value());
    }
    for (pugi::xml_node row : rowData.children()) {
        if (std::string_view(row.name()) != "ROW") {
            error = std::string("unexpected element ") + row.name();
            return false;
        }
        const std::set<std::string> hexNames = HexValueNames(row);
        // A column whose attribute is absent from the row stays empty, standing for NULL.
        std::vector<std::optional<std::string>> values(attributeNames.size());
        std::vector<bool> hex(attributeNames.size());
        for (pugi::xml_attribute attribute : row.attributes()) {
            const std::string name = attribute.name();
            // The namespace declaration and the hex list are markup rather than values, so they
            // are not matched to fields.
            if (name == "xmlns:dorvane" || name == "dorvane:hex")
                continue;
            const auto found = std::find(attributeNames.begin(), attributeNames.end(), name);
            if (found == attributeNames.end()) {
                error = "the attribute " + name + " names no FIELD";
                return false;
            }
            const auto column = static_cast<std::size_t>(found - attributeNames.begin());
            // A value is hex when the row lists it or its FIELD is hex, and DecodeHex then
            // replaces the stored text with the bytes.
            hex[column] = hexNames.count(name) > 0 || result.fieldHex[column];
            values[column] = attribute.value();
            if (hex[column] && !DecodeHex(attribute.value(), *values[column])) {
                error = "the value of " + name + " is not hexadecimal";
                return false;
            }
        }
        result.rows.push_back(std::move(values));
        result.hexValues.push_back(std::move(hex));
    }
    return true;
}

namespace {

// The text of a cell with the references the writer uses decoded; false at any other "&".
bool DecodeHtmlText(std::string_view cell, std::string& text) {
    static const std::pair<std::string_view, char> kReferences[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&#13;", '\r'}};
    text.clear();
    for (std::size_t i = 0; i < cell.size();) {
        // A raw '<' in cell text means the markup is not as written, so the cell fails.
        if (cell[i] == '<')
            return false;
        if (cell[i] != '&') {
            text += cell[i++];
            continue;
        }
        const auto* found =
            std::find_if(std::begin(kReferences), std::end(kReferences),
                         [&](const auto& entry) { return cell.substr(i).starts_with(entry.first); });
        if (found == std::end(kReferences))
            return false;
        text += found->second;
        i += found->first.size();
    }
    return true;
}

// Reads the cells of one table row, each "<tag>text</tag>\r\n" or with class="null" or "hex".
bool ReadHtmlCells(std::string_view row, std::string_view tag, std::vector<std::optional<std::string>>& cells,
                   std::vector<bool>& hex, std::string& error) {
    const std::string open = "<" + std::string(tag), close = "</" + std::string(tag) + ">\r\n";
    while (!row.empty()) {
        // The first closing tag ends the cell, so cell text cannot itself contain one.
        const std::size_t end = row.find(close);
        if (!row.starts_with(open) || end == std::string_view::npos) {
            error = "not a cell: " + std::string(row.substr(0, 80));
            return false;
        }
        std::string_view cell = row.substr(open.size(), end - open.size());
        row.remove_prefix(end + close.size());
        // A null cell keeps its optional empty and is marked as not hex.
        if (cell == " class=\"null\">") {
            cells.emplace_back();
            hex.push_back(false);
            continue;
        }
        const bool isHex = cell.starts_with(" class=\"hex\">");
        // Drops either the 13 characters of the hex class opening or the plain ">".
        cell.remove_prefix(isHex ? 13 : cell.starts_with(">") ? 1 : 0);
        std::string text, bytes;
        if (!DecodeHtmlText(cell, text) || (isHex && !DecodeHex(text, bytes))) {
            error = "not a cell's text: " + std::string(cell.substr(0, 80));
            return false;
        }
        // Hex cells keep the decoded bytes, and other cells keep the decoded text.
        cells.push_back(isHex ? std::move(bytes) : std::move(text));
        hex.push_back(isHex);
    }
    return true;
}

} // namespace

bool ReadHtmlExport(const std::string& text, HtmlExport& result, std::string& error) {
    result = HtmlExport();
    const std::string_view start = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"UTF-8\">\r\n";
    const std::string_view tableStart = "</head>\r\n<body>\r\n<table>\r\n";
    const std::string_view end = "</table>\r\n</body>\r\n</html>\r\n";
    // The table start may appear anywhere, but the page must begin and end with the exact fixed
    // text.
    const std::size_t tablePos = text.find(tableStart);
    if (!text.starts_with(start) || tablePos == std::string::npos || !text.ends_with(end)) {
        error = "not a whole page with one table";
        return false;
    }
    std::string_view rest = std::string_view(text).substr(tablePos + tableStart.size());
    rest.remove_suffix(end.size());
    const std::string_view rowOpen = "<tr>\r\n", rowClose = "</tr>\r\n";
    bool heading = true;
    while (!rest.empty()) {
        const std::size_t rowEnd = rest.find(rowClose);
        if (!rest.starts_with(rowOpen) || rowEnd == std::string_view::npos) {
            error = "not a row: " + std::string(rest.substr(0, 80));
            return false;
        }
        const std::string_view row = rest.substr(rowOpen.size(), rowEnd - rowOpen.size());
        rest.remove_prefix(rowEnd + rowClose.size());
        std::vector<std::optional<std::string>> cells;
        std::vector<bool> hex;
        // The first row must hold th cells and every later row td cells.
        if (!ReadHtmlCells(row, heading ? "th" : "td", cells, hex, error))
            return false;
        if (heading) {
            for (const auto& name : cells)
                result.names.push_back(name.value_or("NULL"));
        } else {
            result.rows.push_back(std::move(cells));
            result.hexValues.push_back(std::move(hex));
        }
        heading = false;
    }
    // A page without any row fails, since it lacks the heading row.
    if (heading) {
        error = "no heading row";
        return false;
    }
    return true;
}

} // namespace testsupport

#include "support/MarkupReaders.h"

#include "engine/export/ExportCellText.h"

#include <pugixml.hpp>

#include <algorithm>
#include <set>
#include <sstream>
#include <string_view>

namespace testsupport {

namespace {

// The bytes of an even number of hexadecimal digits; false when the text is not that.
bool DecodeHex(std::string_view hex, std::string& bytes) {
    auto digit = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                      : -1;
    };
    bytes.clear();
    if (hex.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

// The names listed in a ROW's dorvane:hex attribute, separated by blanks.
std::set<std::string> HexValueNames(pugi::xml_node row) {
    std::set<std::string> names;
    std::istringstream list(row.attribute("dorvane:hex").value());
    for (std::string name; list >> name;)
        names.insert(name);
    return names;
}

} // namespace

bool ReadXmlExport(const std::string& text, XmlExport& result, std::string& error) {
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
    pugi::xml_node declaration = document.first_child();
    if (declaration.type() != pugi::node_declaration ||
        std::string_view(declaration.attribute("encoding").value()) != "UTF-8") {
        error = "no declaration of UTF-8";
        return false;
    }
    std::vector<std::string> attributeNames; // of each FIELD, as a ROW names it
    for (pugi::xml_node field : fields.children("FIELD")) {
        result.fieldNames.push_back(field.attribute("FieldName").value());
        result.fieldTypes.push_back(field.attribute("FieldType").value());
        result.fieldHex.push_back(std::string_view(field.attribute("Encoding").value()) == "hex");
        AppendXmlName(attributeNames.emplace_back(), result.fieldNames.back());
    }
    for (pugi::xml_node row : rowData.children()) {
        if (std::string_view(row.name()) != "ROW") {
            error = std::string("unexpected element ") + row.name();
            return false;
        }
        const std::set<std::string> hexNames = HexValueNames(row);
        std::vector<std::optional<std::string>> values(attributeNames.size());
        std::vector<bool> hex(attributeNames.size());
        for (pugi::xml_attribute attribute : row.attributes()) {
            const std::string name = attribute.name();
            if (name == "xmlns:dorvane" || name == "dorvane:hex")
                continue;
            const auto found = std::find(attributeNames.begin(), attributeNames.end(), name);
            if (found == attributeNames.end()) {
                error = "the attribute " + name + " names no FIELD";
                return false;
            }
            const auto column = static_cast<std::size_t>(found - attributeNames.begin());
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

std::string DecodeHtmlCell(std::string_view cell) {
    if (cell == "&nbsp;")
        return {};
    static const std::pair<std::string_view, char> kEntities[] = {
        {"&nbsp;", ' '}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string result;
    for (std::size_t i = 0; i < cell.size();) {
        bool decoded = false;
        for (auto [entity, c] : kEntities) {
            if (cell.substr(i, entity.size()) == entity) {
                result += c;
                i += entity.size();
                decoded = true;
                break;
            }
        }
        if (!decoded)
            result += cell[i++];
    }
    return result;
}

// The texts between each opening and the following closing text, from pos up to limit.
std::vector<std::string> Cells(std::string_view text, std::string_view open, std::string_view close) {
    std::vector<std::string> cells;
    for (std::size_t pos = text.find(open); pos != std::string_view::npos; pos = text.find(open, pos)) {
        pos += open.size();
        std::size_t end = text.find(close, pos);
        if (end == std::string_view::npos)
            break;
        cells.push_back(DecodeHtmlCell(text.substr(pos, end - pos)));
        pos = end + close.size();
    }
    return cells;
}

} // namespace

bool ReadHtmlExport(const std::string& text, std::vector<std::string>& names,
                    std::vector<std::vector<std::string>>& rows, std::string& error) {
    names.clear();
    rows.clear();
    const std::string_view rowOpen = "<tr>\r\n", rowClose = "</tr>\r\n";
    std::string_view rest(text);
    bool heading = true;
    for (std::size_t pos = rest.find(rowOpen); pos != std::string_view::npos; pos = rest.find(rowOpen, pos)) {
        std::size_t end = rest.find(rowClose, pos);
        if (end == std::string_view::npos) {
            error = "row opened at byte " + std::to_string(pos) + " is not closed";
            return false;
        }
        std::string_view row = rest.substr(pos + rowOpen.size(), end - pos - rowOpen.size());
        if (heading)
            names = Cells(row, "<td bgcolor=silver class='medium'>", "</td>\r\n");
        else
            rows.push_back(Cells(row, "<td class='normal' valign='top'>", "</td>\r\n"));
        heading = false;
        pos = end + rowClose.size();
    }
    if (heading) {
        error = "no heading row";
        return false;
    }
    return true;
}

} // namespace testsupport

#include "engine/export/ExportCellText.h"

#include <cstdint>
#include <cstdio>

namespace {

// The reference that stands for c in markup text, or nullptr when c stands for itself. In a
// double-quoted attribute value the double quote, and the tab, line feed and carriage return (which
// a parser would turn into spaces), are references as well.
const char* MarkupReference(char c, bool attribute) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return attribute ? "&quot;" : nullptr;
    case '\t':
        return attribute ? "&#9;" : nullptr;
    case '\n':
        return attribute ? "&#10;" : nullptr;
    case '\r':
        return attribute ? "&#13;" : nullptr;
    default:
        return nullptr;
    }
}

void AppendMarkupText(std::string& out, std::string_view text, bool attribute) {
    for (char c : text) {
        if (const char* reference = MarkupReference(c, attribute))
            out += reference;
        else
            out += c;
    }
}

} // namespace

void AppendXmlAttributeValue(std::string& out, std::string_view text) {
    AppendMarkupText(out, text, true);
}

namespace {

// Decodes one UTF-8 character at pos; returns its length, 0 when the bytes are not UTF-8.
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, std::uint32_t& codePoint) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char first = byte(pos);
    std::size_t length = first < 0x80           ? 1
                         : (first >> 5) == 0x6  ? 2
                         : (first >> 4) == 0xE  ? 3
                         : (first >> 3) == 0x1E ? 4
                                                : 0;
    if (length == 0 || pos + length > text.size())
        return 0;
    codePoint = length == 1 ? first : first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(pos + i) & 0x3F);
    }
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

// XML 1.0 NameStartChar, without the colon (which would make a namespace prefix).
bool IsNameStartChar(std::uint32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(std::uint32_t c) {
    return IsNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// True when an escape sequence _xHHHH_ or _xHHHHHHHH_ starts at pos.
bool StartsEscapeSequence(std::string_view text, std::size_t pos) {
    if (text.substr(pos, 2) != "_x")
        return false;
    for (std::size_t digits : {4u, 8u}) {
        if (pos + 2 + digits >= text.size() || text[pos + 2 + digits] != '_')
            continue;
        bool allHex = true;
        for (std::size_t i = 0; i < digits; ++i)
            allHex = allHex && IsHexDigit(text[pos + 2 + i]);
        if (allHex)
            return true;
    }
    return false;
}

void AppendCodePointEscape(std::string& out, std::uint32_t codePoint) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, codePoint > 0xFFFF ? "_x%08X_" : "_x%04X_", codePoint);
    out += buffer;
}

} // namespace

void AppendXmlName(std::string& out, std::string_view name) {
    if (name.empty()) {
        out += '_';
        return;
    }
    std::size_t pos = 0;
    while (pos < name.size()) {
        std::uint32_t codePoint = 0;
        std::size_t length = DecodeUtf8(name, pos, codePoint);
        if (length == 0) {
            AppendCodePointEscape(out, static_cast<unsigned char>(name[pos]));
            ++pos;
            continue;
        }
        bool valid = pos == 0 ? IsNameStartChar(codePoint) : IsNameChar(codePoint);
        if (!valid || (codePoint == '_' && StartsEscapeSequence(name, pos)))
            AppendCodePointEscape(out, codePoint);
        else
            out.append(name.substr(pos, length));
        pos += length;
    }
}

bool IsXmlText(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[pos]);
        if (byte >= 0x20 && byte < 0x80) {
            ++pos;
            continue;
        }
        std::uint32_t c = 0;
        const std::size_t length = DecodeUtf8(text, pos, c);
        if (length == 0 || (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF)
            return false;
        pos += length;
    }
    return true;
}

void AppendHexText(std::string& out, std::string_view value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out.reserve(out.size() + value.size() * 2);
    for (char c : value) {
        const unsigned char byte = static_cast<unsigned char>(c);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
}

void AppendHtmlText(std::string& out, std::string_view text) {
    AppendMarkupText(out, text, false);
}

void AppendHtmlCellText(std::string& out, std::string_view text) {
    if (text.empty()) {
        out += "&nbsp;";
        return;
    }
    for (char c : text) {
        if (c == ' ')
            out += "&nbsp;";
        else
            AppendMarkupText(out, std::string_view(&c, 1), false);
    }
}

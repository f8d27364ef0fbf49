#include "engine/export/ExportCellText.h"

#include "engine/export/XmlNameCharacters.h"

#include <cstdint>
#include <cstdio>

namespace {

enum class Markup { XmlAttribute, HtmlText };

// The reference that stands for c, or nullptr when c stands for itself. In a double-quoted XML
// attribute value the tab and the line feed (which a parser would turn into blanks) are references
// as well; in HTML text the single quote, and in both the carriage return (which a parser would
// drop or turn into a line feed).
const char* MarkupReference(char c, Markup markup) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return markup == Markup::HtmlText ? "&#39;" : nullptr;
    case '\t':
        return markup == Markup::XmlAttribute ? "&#9;" : nullptr;
    case '\n':
        return markup == Markup::XmlAttribute ? "&#10;" : nullptr;
    case '\r':
        return "&#13;";
    default:
        return nullptr;
    }
}

void AppendMarkupText(std::string& out, std::string_view text, Markup markup) {
    for (char c : text) {
        if (const char* reference = MarkupReference(c, markup))
            out += reference;
        else
            out += c;
    }
}

} // namespace

void AppendXmlAttributeValue(std::string& out, std::string_view text) {
    AppendMarkupText(out, text, Markup::XmlAttribute);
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

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// True when the character at pos, not the first of the name, is written as an escape sequence.
bool EscapedAfterStart(std::string_view name, std::size_t pos) {
    std::uint32_t codePoint = 0;
    return DecodeUtf8(name, pos, codePoint) == 0 || !IsXmlNameCharacter(codePoint);
}

// True when the underscore at pos would be read as the start of an escape sequence: _x, four or
// eight hexadecimal digits and an underscore, written as it is or starting the escape sequence of
// the next character.
bool StartsEscapeSequence(std::string_view name, std::size_t pos) {
    if (name.substr(pos, 2) != "_x")
        return false;
    for (std::size_t digits : {4u, 8u}) {
        const std::size_t end = pos + 2 + digits;
        if (end >= name.size())
            continue;
        bool allHex = true;
        for (std::size_t i = pos + 2; i < end; ++i)
            allHex = allHex && IsHexDigit(name[i]);
        if (allHex && (name[end] == '_' || EscapedAfterStart(name, end)))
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
        // As an attribute name xmlns would declare a namespace, not carry a value.
        const bool valid =
            pos == 0 ? IsXmlNameStartCharacter(codePoint) && name != "xmlns" : IsXmlNameCharacter(codePoint);
        if (!valid || (codePoint == '_' && StartsEscapeSequence(name, pos)))
            AppendCodePointEscape(out, codePoint);
        else
            out.append(name.substr(pos, length));
        pos += length;
    }
}

namespace {

// UTF-8 without the characters XML 1.0 leaves out; with `noControls`, also without DEL and the C1
// control characters (U+007F to U+009F).
bool IsMarkupText(std::string_view text, bool noControls) {
    for (std::size_t pos = 0; pos < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[pos]);
        if (byte >= 0x20 && byte < 0x7F) {
            ++pos;
            continue;
        }
        std::uint32_t c = 0;
        const std::size_t length = DecodeUtf8(text, pos, c);
        if (length == 0 || (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF ||
            (noControls && c >= 0x7F && c <= 0x9F))
            return false;
        pos += length;
    }
    return true;
}

} // namespace

bool IsXmlText(std::string_view text) {
    return IsMarkupText(text, false);
}

bool IsHtmlText(std::string_view text) {
    return IsMarkupText(text, true);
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
    AppendMarkupText(out, text, Markup::HtmlText);
}

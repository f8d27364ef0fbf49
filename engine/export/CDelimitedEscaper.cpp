/*
 * Builds, once per kind of field, a 256-bit set of the bytes that need the escape character and at
 * most one enclosure byte to double; AppendValue then checks each byte against them.
 */
#include "engine/export/CDelimitedEscaper.h"

#include <cstring>

namespace {

// The characters that mean something else after an escape character when read back.
bool IsEscapeLetter(unsigned char c) {
    // The NUL check is needed because strchr also finds the terminator, so byte 0 would otherwise
    // count as an escape letter.
    return c != '\0' && std::strchr("ntrb0ZN", c) != nullptr;
}

} // namespace

CDelimitedEscaper::CDelimitedEscaper(const SExportOptions& options, bool enclosed)
    : m_enclosure(enclosed ? options.FIELDS_ENCLOSED : std::string()),
      m_escape(options.FIELDS_ESCAPED.substr(0, 1)) {
    auto escape = [&](std::string_view characters) {
        for (char c : characters) {
            const auto byte = static_cast<unsigned char>(c);
            if (!IsEscapeLetter(byte))
                m_escaped.set(byte);
        }
    };
    if (!m_enclosure.empty()) {
        const auto enclosure = static_cast<unsigned char>(m_enclosure.front());
        // For example, an enclosure '"' with escape '\' is escaped as \", but an enclosure 'n'
        // would read back as a newline, so it is doubled instead.
        if (m_escape.empty() || IsEscapeLetter(enclosure))
            m_doubled = enclosure;
        else
            escape(m_enclosure.substr(0, 1));
    } else {
        escape(options.FIELDS_TERMINATED);
    }
    escape(options.LINES_TERMINATED);
    escape(m_escape);
    // NUL is always marked here, and AppendValue writes it as the escape character followed by
    // '0'.
    m_escaped.set(0);
    // With no escape character, every bit is cleared, so doubling the enclosure is all that
    // remains.
    if (m_escape.empty())
        m_escaped.reset();
}

void CDelimitedEscaper::AppendNull(std::string& out) const {
    if (m_escape.empty()) {
        out += "NULL";
        return;
    }
    out += m_escape;
    out += 'N';
}

void CDelimitedEscaper::AppendValue(std::string& out, std::string_view value) const {
    out += m_enclosure;
    for (char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        // m_doubled is -1 when unused, which no byte from 0 to 255 equals; writing c here and
        // again below doubles it.
        if (byte == m_doubled) {
            out += c;
        } else if (m_escaped.test(byte)) {
            out += m_escape;
            c = c == '\0' ? '0' : c;
        }
        out += c;
    }
    out += m_enclosure;
}

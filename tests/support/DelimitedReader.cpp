#include "support/DelimitedReader.h"

namespace testsupport {

namespace {

char Unescape(char c) {
    switch (c) {
    case '0':
        return '\0';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 'Z':
        return '\x1a';
    default:
        return c;
    }
}

class Parser {
public:
    Parser(const std::string& text, const DelimitedFormat& format) : m_text(text), m_format(format) {}

    bool Read(std::vector<Record>& records, std::string& error) {
        while (m_pos < m_text.size()) {
            Record record;
            for (;;) {
                std::string field;
                if (!ReadField(field, error))
                    return false;
                record.push_back(std::move(field));
                if (Take(m_format.separator))
                    continue;
                if (Take(m_format.lineEnd))
                    break;
                error = "no separator or line end at byte " + std::to_string(m_pos);
                return false;
            }
            records.push_back(std::move(record));
        }
        return true;
    }

private:
    bool At(const std::string& token) const {
        return !token.empty() && m_text.compare(m_pos, token.size(), token) == 0;
    }
    bool Take(const std::string& token) {
        if (!At(token))
            return false;
        m_pos += token.size();
        return true;
    }

    bool ReadField(std::string& field, std::string& error) {
        const bool enclosed = Take(m_format.enclosure);
        const std::size_t start = m_pos;
        while (m_pos < m_text.size()) {
            if (enclosed ? At(m_format.enclosure) : (At(m_format.separator) || At(m_format.lineEnd)))
                break;
            char c = m_text[m_pos++];
            if (c == '\\' && m_pos < m_text.size())
                c = Unescape(m_text[m_pos++]);
            field += c;
        }
        if (enclosed && !Take(m_format.enclosure)) {
            error = "enclosure opened at byte " + std::to_string(start) + " is not closed";
            return false;
        }
        return true;
    }

    const std::string& m_text;
    const DelimitedFormat& m_format;
    std::size_t m_pos = 0;
};

} // namespace

std::string UnescapeBackslashes(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i)
        result += text[i] == '\\' && i + 1 < text.size() ? Unescape(text[++i]) : text[i];
    return result;
}

bool ReadDelimited(const std::string& text, const DelimitedFormat& format, std::vector<Record>& records,
                   std::string& error) {
    records.clear();
    return Parser(text, format).Read(records, error);
}

} // namespace testsupport

/*
 * Parses delimited text in one forward pass. A Parser holds the text and the format by reference,
 * together with a byte cursor. ReadDelimited reads records until the text runs out.
 * ReadFirstRecord reads a single record and reports where the cursor stopped. Each field is either
 * enclosed or bare, and both kinds decode escapes through Unescape. Errors name the byte offset
 * where parsing stopped. The text and the format must outlive the Parser; in both public functions
 * they are call arguments.
 */
#include "support/DelimitedReader.h"

namespace testsupport {

namespace {

// Any other byte after the escape stands for itself. For example, escape then ',' gives ','.
// Escape then 'N' also gives 'N' here; the NULL field is recognised separately in ReadField, from
// the raw bytes.
char Unescape(char c) {
    switch (c) {
    case '0':
        return '\0';
    case 'b':
        return '\b';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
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
        // Empty text gives no records and succeeds. Every record must end with the line end, so
        // text missing its last line end fails.
        while (m_pos < m_text.size()) {
            Record record;
            if (!ReadRecord(record, error))
                return false;
            records.push_back(std::move(record));
        }
        return true;
    }

    // A record has at least one field: an empty line gives a single empty-string field, not NULL.
    bool ReadRecord(Record& record, std::string& error) {
        for (;;) {
            Field field;
            if (!ReadField(field, error))
                return false;
            record.push_back(std::move(field));
            if (Take(m_format.separator))
                continue;
            if (Take(m_format.lineEnd))
                return true;
            // Also reached when the text ends right after a field, with no line end.
            error = "no separator or line end at byte " + std::to_string(m_pos);
            return false;
        }
    }

    std::size_t Position() const { return m_pos; }

private:
    bool At(const std::string& token) const {
        // An empty token never matches. So an empty enclosure or escape turns that feature off,
        // and an empty separator never splits fields.
        return !token.empty() && m_text.compare(m_pos, token.size(), token) == 0;
    }
    bool Take(const std::string& token) {
        if (!At(token))
            return false;
        m_pos += token.size();
        return true;
    }
    bool AtFieldEnd() const {
        return m_pos >= m_text.size() || At(m_format.separator) || At(m_format.lineEnd);
    }
    // The escape is treated as one byte: only the byte after it is decoded. An escape as the very
    // last byte of the text is kept as an ordinary byte.
    bool AtEscape() const { return At(m_format.escape) && m_pos + 1 < m_text.size(); }

    bool ReadField(Field& field, std::string& error) {
        const std::size_t start = m_pos;
        // An enclosure counts only at the start of a field; anywhere else in a bare field it is a
        // literal byte.
        if (Take(m_format.enclosure))
            return ReadEnclosed(field, start, error);
        std::string value;
        while (!AtFieldEnd()) {
            // An escaped separator stays in the value. For example, with separator ',' and escape
            // '\', the text a\,b reads as the single field "a,b".
            if (AtEscape())
                value += Unescape(m_text[++m_pos]);
            else
                value += m_text[m_pos];
            ++m_pos;
        }
        const std::string raw = m_text.substr(start, m_pos - start);
        // The NULL test looks at the raw bytes. With an escape, only the escape followed by N
        // alone is NULL. Without an escape, bare NULL is NULL only when the format has an
        // enclosure; enclosed fields never reach this test.
        const bool null = m_format.escape.empty() ? !m_format.enclosure.empty() && raw == "NULL"
                                                  : raw == m_format.escape + "N";
        field = null ? Field() : Field(value);
        return true;
    }

    bool ReadEnclosed(Field& field, std::size_t start, std::string& error) {
        std::string value;
        while (m_pos < m_text.size()) {
            if (AtEscape()) {
                value += Unescape(m_text[++m_pos]);
                ++m_pos;
            } else if (Take(m_format.enclosure)) {
                // An enclosure followed directly by another is a doubled one, so "a""b" reads as
                // a"b.
                if (!At(m_format.enclosure)) {
                    // A closing enclosure must be followed by a separator, a line end or the end
                    // of the text; anything else breaks out to the error.
                    if (!AtFieldEnd())
                        break;
                    field = value;
                    return true;
                }
                value += m_format.enclosure;
                // The first enclosure of the pair was already consumed by Take; this skips the
                // second.
                m_pos += m_format.enclosure.size();
            } else {
                value += m_text[m_pos++];
            }
        }
        error = "the field enclosed at byte " + std::to_string(start) + " is not closed before a separator";
        return false;
    }

    const std::string& m_text;
    const DelimitedFormat& m_format;
    std::size_t m_pos = 0;
};

} // namespace

bool ReadDelimited(const std::string& text, const DelimitedFormat& format, std::vector<Record>& records,
                   std::string& error) {
    // On failure, records keeps the records read before the error.
    records.clear();
    return Parser(text, format).Read(records, error);
}

bool ReadFirstRecord(const std::string& text, const DelimitedFormat& format, Record& record, std::size_t& end,
                     std::string& error) {
    record.clear();
    Parser parser(text, format);
    if (!parser.ReadRecord(record, error))
        return false;
    // end is set only on success. It is the offset just past the record's line end.
    end = parser.Position();
    return true;
}

} // namespace testsupport

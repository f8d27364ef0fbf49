#include "engine/restore/CSqlSplitter.h"

#include "mysql/SqlTokens.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace {

constexpr std::size_t kMaxDelimiterBytes = 15;
// The bytes to see at once where a statement may start: "DELIMITER" and a blank, or a delimiter.
constexpr std::size_t kStartBytes = kMaxDelimiterBytes + 1;
// The part of a DELIMITER line kept to find its word in.
constexpr std::size_t kMaxDelimiterLine = 1024;
constexpr char kBlanks[] = " \t\n\r\v\f";
// The statement buffer starts this large, so the statements of dumps (about 1 MB at most) never
// make it grow, and a statement up to kCopiedStatementBytes is handed out as an exact copy.
constexpr std::size_t kStatementBufferBytes = 2 * 1024 * 1024;
constexpr std::size_t kCopiedStatementBytes = 16 * 1024 * 1024;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

using Stops = std::array<bool, 256>;

constexpr Stops StopsAt(char first, char second) {
    Stops stops{};
    stops[static_cast<unsigned char>(first)] = true;
    stops[static_cast<unsigned char>(second)] = true;
    return stops;
}

// Where quoted text may end: its quote, and a backslash where one escapes the next byte.
constexpr Stops kSingleQuoteStops = StopsAt('\'', '\\');
constexpr Stops kDoubleQuoteStops = StopsAt('"', '\\');
constexpr Stops kSingleQuoteOnlyStops = StopsAt('\'', '\'');
constexpr Stops kDoubleQuoteOnlyStops = StopsAt('"', '"');
constexpr Stops kBackQuoteStops = StopsAt('`', '`');

const Stops& QuotedTextStops(char quote, bool backslashEscapes) {
    if (quote == '`')
        return kBackQuoteStops;
    if (quote == '\'')
        return backslashEscapes ? kSingleQuoteStops : kSingleQuoteOnlyStops;
    return backslashEscapes ? kDoubleQuoteStops : kDoubleQuoteOnlyStops;
}

bool IsQuote(char c) {
    return c == '\'' || c == '"' || c == '`';
}

constexpr std::uint64_t Repeated(char c) {
    return 0x0101010101010101ULL * static_cast<unsigned char>(c);
}

// Whether one of the eight bytes of word is the byte that repeated holds eight times.
constexpr bool HasByte(std::uint64_t word, std::uint64_t repeated) {
    const std::uint64_t x = word ^ repeated;
    return ((x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL) != 0;
}

// Moves p over quoted text up to the byte after its closing quote; true when it got there, false
// when the window ended first (p stays on a backslash that needs the next byte to be judged). The
// quoting tells where a backslash escapes (mysql/SqlTokens.h); a doubled quote is read as two
// quoted texts, which ends and starts the same.
bool SkipQuoted(const char*& p, const char* end, char quote, SSqlQuoting quoting, bool last) {
    const bool backslashEscapes = BackslashEscapesIn(quote, quoting);
    const Stops& stops = QuotedTextStops(quote, backslashEscapes);
    const std::uint64_t quotes = Repeated(quote);
    const std::uint64_t escapes = Repeated(backslashEscapes ? '\\' : quote);
    for (;;) {
        // Eight bytes at a time while none of them is a stop, then byte by byte.
        for (std::uint64_t word; end - p >= 8; p += 8) {
            std::memcpy(&word, p, 8);
            if (HasByte(word, quotes) || HasByte(word, escapes))
                break;
        }
        while (p != end && !stops[static_cast<unsigned char>(*p)])
            ++p;
        if (p == end)
            return false;
        if (*p == quote) {
            ++p;
            return true;
        }
        if (end - p >= 2)
            p += 2; // the escaped byte
        else if (last)
            ++p;
        else
            return false;
    }
}

// What makes "--" a comment: a blank or a control byte after it.
bool EndsDashes(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
}

// A blank that does not end the line.
bool IsBlankInLine(char c) {
    return c != '\n' && IsBlank(c);
}

bool IsDelimiterKeyword(const char* data, std::size_t count, std::size_t i) {
    static constexpr char kKeyword[] = "DELIMITER";
    if (count - i < 10)
        return false;
    for (std::size_t k = 0; k < 9; ++k) {
        if (std::toupper(static_cast<unsigned char>(data[i + k])) != kKeyword[k])
            return false;
    }
    return data[i + 9] == ' ' || data[i + 9] == '\t';
}

// "/*" that opens a comment, not "/*!" or "/*M!", which hold what the server runs.
bool OpensComment(const char* data, std::size_t count, std::size_t i) {
    const std::size_t left = count - i;
    if (left < 2 || data[i] != '/' || data[i + 1] != '*')
        return false;
    if (left > 2 && data[i + 2] == '!')
        return false;
    return !(left > 3 && data[i + 2] == 'M' && data[i + 3] == '!');
}

} // namespace

CSqlSplitter::CSqlSplitter(std::string& delimiter, std::uint64_t maxStatementBytes, bool backslashEscapes)
    : m_delimiter(delimiter), m_limit(maxStatementBytes), m_quoting{false, backslashEscapes} {
    if (m_delimiter.empty())
        m_delimiter.push_back(';'); // an empty delimiter would end nothing
    BuildTextStops();
}

void CSqlSplitter::BuildTextStops() {
    std::fill(std::begin(m_textStops), std::end(m_textStops), false);
    for (unsigned char c : {'\0', '\'', '"', '`', '#', '-', '/'})
        m_textStops[c] = true;
    m_textStops[static_cast<unsigned char>(m_delimiter[0])] = true;
}

CSqlSplitter::EStep CSqlSplitter::Split(const char* data, std::size_t count, std::size_t& used, bool last) {
    m_windowUsed = used;
    m_keptFrom = used;
    std::size_t i = used;
    EStep step = EStep::NeedMore;
    bool leave = false;
    while (!leave) {
        switch (m_state) {
        case EState::Between:
            leave = Between(data, count, i, last, step);
            break;
        case EState::Text:
            leave = Text(data, count, i, last, step);
            break;
        case EState::Quote:
            leave = Quote(data, count, i, last);
            break;
        case EState::Comment:
            leave = Comment(data, count, i, last, step);
            break;
        case EState::DelimiterLine:
            leave = DelimiterLine(data, count, i, last, step);
            break;
        case EState::AfterDelimiter:
            leave = AfterDelimiter(data, count, i, last, step);
            break;
        }
    }
    if (step == EStep::NeedMore && m_inStatement)
        Keep(data + m_keptFrom, data + i);
    m_used += i - m_windowUsed;
    used = i;
    return step;
}

void CSqlSplitter::SkipBlanks(const char* data, std::size_t count, std::size_t& used) {
    const std::size_t from = used;
    while (used < count && IsBlank(data[used]))
        ++used;
    m_used += used - from;
}

bool CSqlSplitter::Between(const char* data, std::size_t count, std::size_t& i, bool last, EStep& step) {
    while (i < count && IsBlank(data[i]))
        ++i;
    if (i == count || (!last && count - i < kStartBytes))
        return true;
    if (data[i] == '\0')
        return NotSql(i, step);
    if (IsDelimiterKeyword(data, count, i)) {
        m_line.clear();
        m_state = EState::DelimiterLine;
        i += 10;
    } else if (IsDelimiterAt(data, count, i)) {
        i += m_delimiter.size(); // an empty statement
    } else if (data[i] == '#') {
        StartComment(true, i, 1);
    } else if (data[i] == '-' && count - i > 1 && data[i + 1] == '-') {
        StartComment(true, i, 2); // before a statement, "--" needs no blank after it
    } else if (OpensComment(data, count, i)) {
        StartComment(false, i, 2);
    } else {
        m_inStatement = true;
        m_tooLong = false;
        m_text.clear();
        m_text.reserve(kStatementBufferBytes);
        m_bytes = 0;
        m_start = Offset(i);
        m_keptFrom = i;
        m_state = EState::Text;
    }
    return false;
}

bool CSqlSplitter::Text(const char* data, std::size_t count, std::size_t& i, bool last, EStep& step) {
    // Plain text and the quoted text in it, the bulk of every dump, in one tight loop.
    const char* p = data + i;
    const char* const end = data + count;
    for (;;) {
        while (p != end && !m_textStops[static_cast<unsigned char>(*p)])
            ++p;
        if (p == end || !IsQuote(*p) || *p == m_delimiter[0])
            break;
        const char quote = *p++;
        if (!SkipQuoted(p, end, quote, m_quoting, last)) {
            m_quote = quote;
            m_state = EState::Quote;
            i = static_cast<std::size_t>(p - data);
            return true;
        }
    }
    i = static_cast<std::size_t>(p - data);
    if (i == count)
        return true;
    const char c = data[i];
    const std::size_t left = count - i;
    if (c == '\0')
        return NotSql(i, step);
    if (c == m_delimiter[0]) {
        if (!last && left < m_delimiter.size())
            return true;
        if (IsDelimiterAt(data, count, i)) {
            Keep(data + m_keptFrom, data + i);
            i += m_delimiter.size();
            m_keptFrom = i;
            m_blanksAfterDelimiter = 0;
            m_state = EState::AfterDelimiter;
            return false;
        }
    }
    if (IsQuote(c)) {
        m_quote = c;
        m_state = EState::Quote;
        ++i;
        return false;
    }
    if (c == '#') {
        StartComment(true, i, 1);
        return false;
    }
    if (c == '-' || c == '/') {
        if (!last && left < 4)
            return true;
        if (c == '-' && left > 1 && data[i + 1] == '-' && (left == 2 || EndsDashes(data[i + 2]))) {
            StartComment(true, i, 2);
            return false;
        }
        if (OpensComment(data, count, i)) {
            StartComment(false, i, 2);
            return false;
        }
    }
    ++i;
    return false;
}

bool CSqlSplitter::Quote(const char* data, std::size_t count, std::size_t& i, bool last) {
    const char* p = data + i;
    const bool closed = SkipQuoted(p, data + count, m_quote, m_quoting, last);
    i = static_cast<std::size_t>(p - data);
    if (!closed)
        return true;
    m_state = EState::Text;
    return false;
}

bool CSqlSplitter::Comment(const char* data, std::size_t count, std::size_t& i, bool last, EStep& step) {
    const char end = m_lineComment ? '\n' : '*';
    while (i < count && data[i] != end && data[i] != '\0')
        ++i;
    if (m_trailing && (i < count ? data[i] == '\n' : last))
        return EndStatement(data, i, step);
    if (i == count)
        return true;
    if (data[i] == '\0')
        return NotSql(i, step);
    if (m_lineComment) {
        ++i; // the line feed stays in a statement
    } else if (i + 1 == count) {
        if (!last)
            return true;
        ++i;
        return false;
    } else if (data[i + 1] == '/') {
        i += 2;
    } else {
        ++i;
        return false;
    }
    m_state = m_inStatement ? EState::Text : EState::Between;
    return false;
}

bool CSqlSplitter::DelimiterLine(const char* data, std::size_t count, std::size_t& i, bool last,
                                 EStep& step) {
    std::size_t end = i;
    while (end < count && data[end] != '\n' && data[end] != '\r' && data[end] != '\0')
        ++end;
    m_line.append(data + i,
                  std::min(end - i, kMaxDelimiterLine - std::min(kMaxDelimiterLine, m_line.size())));
    i = end;
    if (i == count && !last)
        return true;
    if (i < count && data[i] == '\0')
        return NotSql(i, step);
    SetDelimiter();
    m_state = EState::Between;
    return false;
}

bool CSqlSplitter::AfterDelimiter(const char* data, std::size_t count, std::size_t& i, bool last,
                                  EStep& step) {
    const std::size_t blanks = i;
    while (i < count && IsBlankInLine(data[i]))
        ++i;
    m_blanksAfterDelimiter += i - blanks;
    const std::size_t left = count - i;
    if (!last && left < 3)
        return true;
    if (left > 0 && data[i] == '#') {
        m_trailing = true;
        StartComment(true, i, 1);
        return false;
    }
    // As the standard client has it: "--" with a blank after it, on the same line.
    if (left > 2 && data[i] == '-' && data[i + 1] == '-' && IsBlankInLine(data[i + 2])) {
        m_trailing = true;
        StartComment(true, i, 2);
        return false;
    }
    // Without a comment the blanks after the delimiter belong to no statement.
    EndStatement(data, i, step);
    m_bytes -= m_blanksAfterDelimiter;
    return true;
}

bool CSqlSplitter::EndStatement(const char* data, std::size_t i, EStep& step) {
    Keep(data + m_keptFrom, data + i);
    m_keptFrom = i;
    m_inStatement = false;
    m_trailing = false;
    m_state = EState::Between;
    step = m_tooLong ? EStep::TooLong : EStep::Statement;
    return true;
}

void CSqlSplitter::StartComment(bool line, std::size_t& i, std::size_t length) {
    m_lineComment = line;
    m_state = EState::Comment;
    i += length;
}

void CSqlSplitter::SetDelimiter() {
    const std::size_t first = m_line.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return; // no word: the delimiter stays
    const std::size_t end = m_line.find_first_of(kBlanks, first);
    const std::size_t length = (end == std::string::npos ? m_line.size() : end) - first;
    m_delimiter = m_line.substr(first, std::min(length, kMaxDelimiterBytes));
    BuildTextStops();
}

bool CSqlSplitter::IsDelimiterAt(const char* data, std::size_t count, std::size_t i) const {
    return count - i >= m_delimiter.size() && std::equal(m_delimiter.begin(), m_delimiter.end(), data + i);
}

bool CSqlSplitter::NotSql(std::size_t i, EStep& step) {
    m_start = Offset(i);
    m_inStatement = false;
    m_trailing = false;
    step = EStep::NotSql;
    return true;
}

void CSqlSplitter::Keep(const char* from, const char* to) {
    m_bytes += static_cast<std::uint64_t>(to - from);
    if (m_tooLong)
        return;
    m_text.append(from, to);
    if (m_text.size() <= m_limit)
        return;
    // Blanks beyond the limit may still turn out to be the blanks at the statement's end.
    const std::size_t last = m_text.find_last_not_of(kBlanks);
    if (last != std::string::npos && last < m_limit) {
        m_text.resize(static_cast<std::size_t>(m_limit));
        return;
    }
    m_tooLong = true;
    std::string().swap(m_text);
}

std::string CSqlSplitter::TakeStatement() {
    const std::size_t last = m_text.find_last_not_of(kBlanks);
    m_text.resize(last == std::string::npos ? 0 : last + 1);
    // A copy takes no more memory than the statement needs; a large one is handed over instead, so
    // it is never held twice.
    if (m_text.size() <= kCopiedStatementBytes)
        return m_text;
    return std::move(m_text);
}

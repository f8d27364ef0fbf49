#include "wizard/script/SplitSqlScript.h"

#include "mysql/SqlTokens.h"

#include <cctype>
#include <string_view>

namespace {

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

void TrimLeft(std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    text.erase(0, start);
}

void TrimRight(std::string& text) {
    while (!text.empty() && IsBlank(text.back()))
        text.pop_back();
}

bool StartsWithLetter(const std::string& text) {
    if (text.empty())
        return false;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    return c >= 'A' && c <= 'Z';
}

// The rule at the end of a line: the pending text is dropped, kept for the next line, or ends
// as a statement.
void EndLine(std::string& pending, std::vector<std::string>& statements) {
    if (pending.empty())
        return;
    TrimLeft(pending);
    if (pending.empty())
        return;
    if (!StartsWithLetter(pending)) {
        pending.clear();
        return;
    }
    if (pending.back() != ';')
        return;
    TrimRight(pending);
    statements.push_back(std::move(pending));
    pending.clear();
}

// Whether the text of a statement so far leaves a string or a quoted name open, read as the
// server's parser reads it (mysql/SqlTokens.h): comments passed over, the body of a "/*!" or "/*M!"
// comment read as code.
class OpenQuoteReader {
public:
    void ReadLine(std::string_view line) {
        m_text += line;
        m_text += '\n';
        m_inQuote = false;
        for (std::size_t pos = m_lastToken; pos < m_text.size();) {
            const SSqlToken token = NextSqlToken(m_text, pos, SSqlQuoting{});
            if (pos + token.length == m_text.size()) {
                m_inQuote = !token.closed &&
                            (token.kind == SqlTokenKind::String || token.kind == SqlTokenKind::QuotedName);
                break;
            }
            pos += token.length;
            m_lastToken = pos;
        }
    }
    bool InQuote() const { return m_inQuote; }

private:
    std::string m_text;
    // Where the text's last token begins: the tokens before it end before a line break and stay as
    // they are; the last one (blanks, an open quote or comment) may run on into the next line.
    std::size_t m_lastToken = 0;
    bool m_inQuote = false;
};

// SplitSqlScript; `cutInQuote` (when given) receives the number (from 1) of the first line that ends
// a statement while a quote of it is open, 0 for none.
void SplitLines(std::vector<std::string>& statements, const std::string& script, int* cutInQuote) {
    std::string pending;
    OpenQuoteReader quotes;
    bool lineOpen = false; // pending holds at least one line of the current statement
    int number = 1;
    std::size_t pos = 0;
    while (pos <= script.size()) {
        std::size_t end = script.find_first_of("\r\n", pos);
        const bool last = end == std::string::npos;
        if (last)
            end = script.size();
        const std::string_view line(script.data() + pos, end - pos);
        if (lineOpen)
            pending += '\n';
        pending += line;
        if (last)
            break;
        quotes.ReadLine(line);
        const std::size_t before = statements.size();
        EndLine(pending, statements);
        if (statements.size() > before && quotes.InQuote() && cutInQuote && *cutInQuote == 0)
            *cutInQuote = number;
        lineOpen = !pending.empty();
        if (!lineOpen)
            quotes = OpenQuoteReader();
        pos = end + (script[end] == '\r' && end + 1 < script.size() && script[end + 1] == '\n' ? 2 : 1);
        ++number;
    }
    TrimLeft(pending);
    TrimRight(pending);
    if (!StartsWithLetter(pending))
        return;
    if (pending.back() != ';')
        pending += ';';
    statements.push_back(std::move(pending));
}

} // namespace

void SplitSqlScript(std::vector<std::string>& statements, const std::string& script) {
    SplitLines(statements, script, nullptr);
}

int FirstLineCutInQuote(const std::string& script) {
    std::vector<std::string> statements;
    int line = 0;
    SplitLines(statements, script, &line);
    return line;
}

int FirstDelimiterLine(const std::string& script) {
    static constexpr std::string_view kKeyword = "DELIMITER";
    int number = 1;
    std::size_t pos = 0;
    while (pos <= script.size()) {
        std::size_t end = script.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = script.size();
        std::string_view line(script.data() + pos, end - pos);
        while (!line.empty() && IsBlank(line.front()))
            line.remove_prefix(1);
        if (line.size() >= kKeyword.size() &&
            (line.size() == kKeyword.size() || IsBlank(line[kKeyword.size()]))) {
            bool same = true;
            for (std::size_t i = 0; i < kKeyword.size() && same; ++i)
                same = std::toupper(static_cast<unsigned char>(line[i])) == kKeyword[i];
            if (same)
                return number;
        }
        if (end == script.size())
            break;
        pos = end + (script[end] == '\r' && end + 1 < script.size() && script[end + 1] == '\n' ? 2 : 1);
        ++number;
    }
    return 0;
}

std::string SqlScriptText(const std::vector<std::string>& statements) {
    std::string text;
    for (const std::string& statement : statements)
        text += statement + "\n\n";
    return text;
}

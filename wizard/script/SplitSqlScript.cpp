#include "wizard/script/SplitSqlScript.h"

#include "mysql/SqlModeStatements.h"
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

// Calls line(text, number, last) for each line of the script (numbered from 1; the last one is the
// text after the last line break) until it returns false.
template <typename LineFn> void ForEachLine(const std::string& script, LineFn line) {
    int number = 1;
    for (std::size_t pos = 0;; ++number) {
        std::size_t end = script.find_first_of("\r\n", pos);
        const bool last = end == std::string::npos;
        if (last)
            end = script.size();
        if (!line(std::string_view(script.data() + pos, end - pos), number, last) || last)
            return;
        pos = end + (script[end] == '\r' && end + 1 < script.size() && script[end + 1] == '\n' ? 2 : 1);
    }
}

// Whether the lines of a statement so far leave a string or a quoted name open, read as the
// server's parser reads them (mysql/SqlTokens.h): comments passed over, the body of a "/*!" or
// "/*M!" comment read as code. Each line is read once: only a quoted text or a block comment runs on
// from one line into the next, and the reader keeps which one is open.
class OpenQuoteReader {
public:
    void ReadLine(std::string_view line, SSqlQuoting quoting) {
        m_line.assign(line);
        m_line += '\n';
        m_bytesRead += m_line.size();
        std::size_t pos = 0;
        if (m_openQuote != 0) {
            pos = QuotedTextEnd(m_line, 0, m_openQuote, quoting);
            if (pos == std::string::npos)
                return;
            m_openQuote = 0;
        } else if (m_inComment) {
            pos = m_line.find("*/");
            if (pos == std::string::npos)
                return;
            pos += 2;
            m_inComment = false;
        }
        while (pos < m_line.size()) {
            const SSqlToken token = NextSqlToken(m_line, pos, quoting);
            if (!token.closed) {
                if (token.kind == SqlTokenKind::Comment)
                    m_inComment = true;
                else
                    m_openQuote = m_line[pos];
            }
            pos += token.length;
        }
    }
    bool InQuote() const { return m_openQuote != 0; }
    // The bytes of the lines read so far: what the reading looked at.
    std::size_t BytesRead() const { return m_bytesRead; }
    // Forgets what is open, for the next statement.
    void StartStatement() {
        m_openQuote = 0;
        m_inComment = false;
    }

private:
    std::size_t m_bytesRead = 0;
    std::string m_line;
    char m_openQuote = 0; // the quote of the string or name the lines so far leave open
    bool m_inComment = false;
};

// SplitSqlScript; `cutInQuote` (when given) receives the number (from 1) of the first line that ends
// a statement while a quote of it is open, 0 for none, and `bytesRead` (when given) the bytes the
// reading of the quotes looked at. The quotes are read in the sql_mode that the statements before
// set (CSqlModeFollower), starting from the server's default.
void SplitLines(std::vector<std::string>& statements, const std::string& script, int* cutInQuote,
                std::size_t* bytesRead = nullptr) {
    std::string pending;
    OpenQuoteReader quotes;
    CSqlModeFollower mode;
    bool lineOpen = false; // pending holds at least one line of the current statement
    ForEachLine(script, [&](std::string_view line, int number, bool last) {
        if (lineOpen)
            pending += '\n';
        pending += line;
        if (last)
            return false;
        if (cutInQuote)
            quotes.ReadLine(line, mode.Quoting());
        const std::size_t before = statements.size();
        EndLine(pending, statements);
        if (statements.size() > before && cutInQuote) {
            if (quotes.InQuote() && *cutInQuote == 0)
                *cutInQuote = number;
            mode.Follow(statements.back());
        }
        lineOpen = !pending.empty();
        if (!lineOpen)
            quotes.StartStatement();
        return true;
    });
    if (bytesRead)
        *bytesRead = quotes.BytesRead();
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

int FirstLineCutInQuote(const std::string& script, std::size_t* bytesRead) {
    std::vector<std::string> statements;
    int line = 0;
    SplitLines(statements, script, &line, bytesRead);
    return line;
}

int FirstDelimiterLine(const std::string& script) {
    static constexpr std::string_view kKeyword = "DELIMITER";
    int found = 0;
    ForEachLine(script, [&](std::string_view line, int number, bool) {
        while (!line.empty() && IsBlank(line.front()))
            line.remove_prefix(1);
        if (line.size() >= kKeyword.size() &&
            (line.size() == kKeyword.size() || IsBlank(line[kKeyword.size()]))) {
            bool same = true;
            for (std::size_t i = 0; i < kKeyword.size() && same; ++i)
                same = std::toupper(static_cast<unsigned char>(line[i])) == kKeyword[i];
            if (same)
                found = number;
        }
        return found == 0;
    });
    return found;
}

std::string SqlScriptText(const std::vector<std::string>& statements) {
    std::string text;
    for (const std::string& statement : statements)
        text += statement + "\n\n";
    return text;
}

#include "wizard/script/SplitSqlScript.h"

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

} // namespace

void SplitSqlScript(std::vector<std::string>& statements, const std::string& script) {
    std::string pending;
    bool lineOpen = false; // pending holds at least one line of the current statement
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
        EndLine(pending, statements);
        lineOpen = !pending.empty();
        pos = end + (script[end] == '\r' && end + 1 < script.size() && script[end + 1] == '\n' ? 2 : 1);
    }
    TrimLeft(pending);
    TrimRight(pending);
    if (!StartsWithLetter(pending))
        return;
    if (pending.back() != ';')
        pending += ';';
    statements.push_back(std::move(pending));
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

#include "mysql/SqlModeStatements.h"

#include "mysql/TextUtil.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct SWord {
    SqlTokenKind kind;
    std::string_view text;
};

using Words = std::vector<SWord>;

bool IsSignificant(SqlTokenKind kind) {
    return kind != SqlTokenKind::Blank && kind != SqlTokenKind::Comment && kind != SqlTokenKind::VersionStart;
}

// The first significant token of the statement from pos on, and pos moved after it; kind Blank at
// the end.
SWord NextWord(std::string_view statement, std::size_t& pos, SSqlQuoting quoting) {
    while (pos < statement.size()) {
        const SSqlToken token = NextSqlToken(statement, pos, quoting);
        const std::string_view text = statement.substr(pos, token.length);
        pos += token.length;
        if (IsSignificant(token.kind))
            return {token.kind, text};
    }
    return {SqlTokenKind::Blank, {}};
}

bool IsWord(const SWord& word, std::string_view upper) {
    return word.kind == SqlTokenKind::Word && ToUpper(word.text) == upper;
}

bool IsOther(const SWord& word, char c) {
    return word.kind == SqlTokenKind::Other && word.text.size() == 1 && word.text[0] == c;
}

// Whether the word names sql_mode: sql_mode or `sql_mode`, in any case.
bool IsSqlModeName(const SWord& word) {
    if (word.kind == SqlTokenKind::QuotedName && word.text.size() >= 2 && word.text.front() == '`')
        return ToUpper(word.text.substr(1, word.text.size() - 2)) == "SQL_MODE";
    return IsWord(word, "SQL_MODE");
}

// Whether the statement begins with SET; pos then stands after it.
bool BeginsWithSet(std::string_view statement, std::size_t& pos, SSqlQuoting quoting) {
    return IsWord(NextWord(statement, pos, quoting), "SET");
}

// The assignments of a SET statement after its key word: target and value, split at "=" (or ":=")
// and at the commas outside parentheses. The "*/" of a versioned comment and a ";" at the end are
// left out.
std::vector<std::pair<Words, Words>> Assignments(std::string_view statement, std::size_t pos,
                                                 SSqlQuoting quoting) {
    std::vector<std::pair<Words, Words>> assignments(1);
    bool inValue = false;
    int depth = 0;
    for (SWord word = NextWord(statement, pos, quoting); word.kind != SqlTokenKind::Blank;
         word = NextWord(statement, pos, quoting)) {
        if (IsOther(word, '('))
            ++depth;
        else if (IsOther(word, ')'))
            --depth;
        if (depth == 0 && IsOther(word, ',')) {
            assignments.emplace_back();
            inValue = false;
        } else if (!inValue && IsOther(word, '=')) {
            inValue = true;
        } else if (!inValue && IsOther(word, ':')) {
            continue; // of ":="
        } else if (!IsOther(word, '*') && !IsOther(word, '/') && !IsOther(word, ';')) {
            (inValue ? assignments.back().second : assignments.back().first).push_back(word);
        }
    }
    return assignments;
}

// Whether the words name the session's sql_mode: sql_mode, SESSION or LOCAL sql_mode, @@sql_mode,
// @@SESSION.sql_mode or @@LOCAL.sql_mode.
bool NamesSessionSqlMode(const Words& words) {
    std::size_t i = 0;
    if (words.size() >= 2 && IsOther(words[0], '@') && IsOther(words[1], '@')) {
        i = 2;
        if (words.size() == 5 && (IsWord(words[2], "SESSION") || IsWord(words[2], "LOCAL")) &&
            IsOther(words[3], '.'))
            i = 4;
    } else if (words.size() == 2 && (IsWord(words[0], "SESSION") || IsWord(words[0], "LOCAL"))) {
        i = 1;
    }
    return words.size() == i + 1 && IsSqlModeName(words[i]);
}

// The text of a string value: 'text', "text", with a character set introducer (_utf8mb4'text') or
// N'text', as adjacent strings the server joins ('a' 'b') and in parentheses; none for other values.
std::optional<std::string> StringValue(const Words& words) {
    std::size_t first = 0;
    std::size_t end = words.size();
    while (end - first >= 2 && IsOther(words[first], '(') && IsOther(words[end - 1], ')')) {
        ++first;
        --end;
    }
    if (end - first >= 2 && words[first].kind == SqlTokenKind::Word &&
        (words[first].text.starts_with('_') || ToUpper(words[first].text) == "N"))
        ++first; // the introducer
    if (first == end)
        return std::nullopt;
    std::string text;
    for (std::size_t i = first; i < end; ++i) {
        if (words[i].kind != SqlTokenKind::String || words[i].text.size() < 2)
            return std::nullopt;
        text += words[i].text.substr(1, words[i].text.size() - 2);
    }
    return text;
}

// The lower-case name of the user variable the words name (@name, @'name', @`name`), if they do.
std::optional<std::string> UserVariable(const Words& words) {
    if (words.size() != 2 || !IsOther(words[0], '@'))
        return std::nullopt;
    const SWord& name = words[1];
    if (name.kind == SqlTokenKind::Word)
        return ToLower(name.text);
    if ((name.kind == SqlTokenKind::String || name.kind == SqlTokenKind::QuotedName) && name.text.size() >= 2)
        return ToLower(name.text.substr(1, name.text.size() - 2));
    return std::nullopt;
}

// The quoting of a mode as a SET statement spells it: any case, and the combined modes that the
// server spells out (ANSI, ORACLE, ...) with ANSI_QUOTES in them.
SSqlQuoting QuotingOfSetMode(std::string_view mode) {
    const std::string upper = ToUpper(mode);
    SSqlQuoting quoting = QuotingOfSqlMode(upper);
    std::size_t start = 0;
    while (start <= upper.size()) {
        const std::size_t end = std::min(upper.find(',', start), upper.size());
        const std::string_view name = std::string_view(upper).substr(start, end - start);
        for (const std::string_view combined : {"ANSI", "DB2", "MAXDB", "MSSQL", "ORACLE", "POSTGRESQL"})
            if (name == combined)
                quoting.ansiQuotes = true;
        start = end + 1;
    }
    return quoting;
}

} // namespace

bool MaySetSqlMode(std::string_view statement, SSqlQuoting quoting) {
    std::size_t pos = 0;
    const SWord first = NextWord(statement, pos, quoting);
    if (IsWord(first, "EXECUTE"))
        return true; // a prepared statement or EXECUTE IMMEDIATE: its text is not known here
    // A compound statement (BEGIN NOT ATOMIC …) gives the session back its mode when it ends.
    if (!IsWord(first, "SET"))
        return false;
    for (SWord word = NextWord(statement, pos, quoting); word.kind != SqlTokenKind::Blank;
         word = NextWord(statement, pos, quoting)) {
        if (IsSqlModeName(word))
            return true;
    }
    return false;
}

void CSqlModeFollower::Follow(std::string_view statement) {
    std::size_t pos = 0;
    if (!BeginsWithSet(statement, pos, m_quoting))
        return;
    for (const auto& [target, value] : Assignments(statement, pos, m_quoting)) {
        // What the value sets, when its text tells.
        std::optional<SSqlQuoting> quoting;
        if (const auto text = StringValue(value))
            quoting = QuotingOfSetMode(*text);
        else if (value.size() == 1 && IsWord(value[0], "DEFAULT"))
            quoting = m_start;
        else if (NamesSessionSqlMode(value))
            quoting = m_quoting;
        else if (const auto variable = UserVariable(value))
            if (const auto saved = m_saved.find(*variable); saved != m_saved.end())
                quoting = saved->second;

        if (NamesSessionSqlMode(target)) {
            if (quoting)
                m_quoting = *quoting;
        } else if (const auto variable = UserVariable(target)) {
            if (quoting && NamesSessionSqlMode(value))
                m_saved[*variable] = *quoting;
            else
                m_saved.erase(*variable);
        }
    }
}

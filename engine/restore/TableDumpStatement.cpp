/*
 * Tells whether an SQL dump shows a table. WhatStatementShows looks at the first upper-cased bare
 * words of one statement and sorts it into a table, another object or nothing. HoldsATable reads a
 * file of the folder batch by batch through ReadSqlStatements and answers from the first statement
 * that shows anything. SETs of sql_mode met on the way are followed, so later statements split in
 * the quoting the file itself sets. A file that cannot be opened or read, holds no SQL, ends
 * inside a statement or is stopped gives false.
 */
#include "engine/restore/TableDumpStatement.h"

#include "engine/restore/ReadSqlStatements.h"
#include "mysql/SqlModeStatements.h"
#include "mysql/SqlTokens.h"
#include "platform/ExclusiveFile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

// The words of the statement in upper case, up to `most`: bare words only, past everything else.
std::vector<std::string> FirstWords(std::string_view statement, std::size_t most) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at < statement.size() && words.size() < most;) {
        const SSqlToken token = NextSqlToken(statement, at, SSqlQuoting{});
        if (token.kind == SqlTokenKind::Word) {
            std::string word(statement.substr(at, token.length));
            std::transform(word.begin(), word.end(), word.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            words.push_back(std::move(word));
        }
        // Stepping at least one byte keeps the loop moving past a token of length 0.
        at += std::max<std::size_t>(token.length, 1);
    }
    return words;
}

bool IsOneOf(const std::string& word, std::initializer_list<std::string_view> list) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// A longer statement is skipped unread (the statements that show an object are far shorter).
constexpr std::uint64_t kLongestStatementRead = 16 * 1024 * 1024;

} // namespace

EStatementShows WhatStatementShows(std::string_view statement) {
    // Five words are enough: "CREATE OR REPLACE TEMPORARY TABLE" keeps TABLE once the first word
    // and the three modifiers are dropped.
    std::vector<std::string> words = FirstWords(statement, 5);
    if (words.empty())
        return EStatementShows::Nothing;
    const std::string first = words.front();
    if (IsOneOf(first, {"LOCK", "INSERT", "REPLACE"}))
        return EStatementShows::Table;
    words.erase(words.begin());
    if (first == "CREATE")
        words.erase(std::remove_if(words.begin(), words.end(),
                                   [](const std::string& w) {
                                       return IsOneOf(w, {"OR", "REPLACE", "TEMPORARY"});
                                   }),
                    words.end());
    const std::string object = words.empty() ? std::string() : words.front();
    if (first == "ALTER")
        return object == "TABLE" ? EStatementShows::Table : EStatementShows::Nothing;
    if (first == "CREATE") {
        if (IsOneOf(object, {"TABLE", "SEQUENCE"}))
            return EStatementShows::Table;
        // Anything else created, such as VIEW or PROCEDURE, counts as another object, and so does
        // a bare "CREATE" with no object word.
        return IsOneOf(object, {"DATABASE", "SCHEMA"}) ? EStatementShows::Nothing
                                                       : EStatementShows::OtherObject;
    }
    // Dropping a table or database shows nothing, while "DROP VIEW v" counts as another object.
    if (first == "DROP")
        return IsOneOf(object, {"TABLE", "SEQUENCE", "DATABASE", "SCHEMA"}) ? EStatementShows::Nothing
                                                                            : EStatementShows::OtherObject;
    // Any other first word, such as SET, USE or SELECT, shows nothing.
    return EStatementShows::Nothing;
}

bool HoldsATable(int folder, const std::string& name, const platform::StopCheck& stop) {
    platform::ExclusiveFile file;
    if (!file.OpenIn(folder, name, platform::ExclusiveFile::Mode::Read))
        return false;
    const std::int64_t length = file.Length();
    std::string delimiter = ";";
    std::vector<std::string> batch;
    CSqlModeFollower mode; // without a session, the file's SETs of sql_mode tell how it reads on
    // Each call goes on from where the last one left the position; a negative Position ends the
    // loop.
    for (std::int64_t at = 0; at >= 0 && at < length; at = file.Position()) {
        SSqlReadStop why;
        batch.clear();
        // 64 KB blocks are read, a statement over 16 MB is skipped as too long, and the quoting
        // follows the file's own sql_mode so far.
        if (!ReadSqlStatements(file, length, batch, delimiter, SBufferOptions{}, 64, &why,
                               kLongestStatementRead, mode.Quoting().backslashEscapes, stop))
            return false;
        // The sql_mode statement is always the last one of its batch, so it is followed before the
        // next call splits anything.
        if (why.reason == SSqlReadStop::kSqlModeSet)
            mode.Follow(batch.back());
        for (const std::string& statement : batch)
            if (const EStatementShows shows = WhatStatementShows(statement);
                shows != EStatementShows::Nothing)
                return shows == EStatementShows::Table;
        // The last case stops a call that neither listed a statement nor moved the position, which
        // would otherwise repeat at the same byte forever.
        if (why.reason == SSqlReadStop::kNotSql || why.reason == SSqlReadStop::kUnfinished ||
            why.reason == SSqlReadStop::kStopped ||
            (batch.empty() && why.reason == SSqlReadStop::kNone && file.Position() == at))
            return false;
    }
    // A file read to its end without any statement that shows an object gives false.
    return false;
}

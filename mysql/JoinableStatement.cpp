/*
 * Decides joinability in two passes. First the leading word must match a fixed list of kinds. Then
 * a walk over every token from NextSqlToken refuses comments, version comments, unclosed or
 * uncertain quotes and any ";" outside quotes. The length limits are declared beside this function
 * and are not applied here.
 */
#include "mysql/JoinableStatement.h"

#include "mysql/SqlTokens.h"

#include <array>
#include <cctype>

namespace {

constexpr std::array<std::string_view, 16> kJoinableKinds{
    "INSERT",   "REPLACE", "UPDATE", "DELETE", "SELECT", "CREATE", "DROP",   "ALTER",
    "TRUNCATE", "RENAME",  "LOCK",   "UNLOCK", "USE",    "START",  "COMMIT", "ROLLBACK"};

bool BeginsWithJoinableKind(std::string_view statement) {
    // The first word is the run of letters at the start; a statement that begins with no letter,
    // or that is nothing but letters (COMMIT alone), is refused.
    std::size_t length = 0;
    while (length < statement.size() && std::isalpha(static_cast<unsigned char>(statement[length])))
        ++length;
    if (length == 0 || length == statement.size())
        return false;
    const unsigned char after = static_cast<unsigned char>(statement[length]);
    // A digit, underscore, dollar or byte above 127 right after the letters makes them the start
    // of a longer identifier (DROP_1, SELECTx), not a keyword.
    if (std::isalnum(after) || after == '_' || after == '$' || after >= 0x80)
        return false;
    for (std::string_view kind : kJoinableKinds) {
        if (kind.size() != length)
            continue;
        bool same = true;
        for (std::size_t i = 0; same && i < length; ++i)
            same = std::toupper(static_cast<unsigned char>(statement[i])) == kind[i];
        if (same)
            return true;
    }
    return false;
}

// Whether the server reads the backslashes of a quoted token as this reading does: escapes in a
// string, as the session takes them, never after a byte that may begin a character of two bytes.
bool BackslashesReadAlike(std::string_view token, bool backslashEscapes, bool backslashMayEndACharacter) {
    for (std::size_t i = 1; i < token.size(); ++i) {
        if (token[i] != '\\')
            continue;
        // Refused when escapes are off or the token is double-quoted. It is also refused when a
        // byte above 127 before the backslash may make it the second byte of a character.
        if (!backslashEscapes || token[0] != '\'' ||
            (backslashMayEndACharacter && static_cast<unsigned char>(token[i - 1]) >= 0x80))
            return false;
        // Skipping the escaped byte makes a doubled backslash count as one escape, so its second
        // half is never checked as a new escape.
        ++i; // the escaped character
    }
    return true;
}

} // namespace

bool IsJoinableStatement(std::string_view statement, bool backslashEscapes, bool backslashMayEndACharacter) {
    if (!BeginsWithJoinableKind(statement))
        return false;
    for (std::size_t pos = 0; pos < statement.size();) {
        const SSqlToken token = NextSqlToken(statement, pos, SSqlQuoting{false, backslashEscapes});
        const std::string_view text = statement.substr(pos, token.length);
        pos += token.length;
        switch (token.kind) {
        case SqlTokenKind::Comment:
        case SqlTokenKind::VersionStart:
            return false;
        case SqlTokenKind::String:
        case SqlTokenKind::QuotedName:
            // Backquoted names skip the backslash check; for every other quoted token each
            // backslash must read the same to the server.
            if (!token.closed ||
                (text[0] != '`' && !BackslashesReadAlike(text, backslashEscapes, backslashMayEndACharacter)))
                return false;
            break;
        case SqlTokenKind::Other:
            // "--" without a blank after it and "/*" read as comments here are taken for one.
            if (text == ";" || ((text == "-" || text == "/") && pos < statement.size() &&
                                statement[pos] == (text == "-" ? '-' : '*')))
                return false;
            break;
        default:
            break;
        }
    }
    // Reached only when every token passed, so the statement's last byte is its end to the server.
    return true;
}

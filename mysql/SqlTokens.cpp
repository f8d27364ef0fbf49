/*
 * Splits SQL text into tokens one at a time. NextSqlToken looks at the byte at pos to pick the
 * kind, and hands quoted strings and names to QuotedTextEnd. How QuotedTextEnd reads backslashes
 * depends on the SSqlQuoting, which QuotingOfSqlMode builds from a mode string. Callers walk a
 * text by adding each token's length to pos, so every length returned is at least one byte. An
 * unclosed quote or block comment takes the rest of the text and is marked closed false.
 */
#include "mysql/SqlTokens.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Bytes of 0x80 and above count as word bytes, so a multi-byte UTF-8 character stays inside one
// Word instead of breaking into Other tokens.
bool IsWordByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || byte >= 0x80;
}

// The quoted text that begins at pos with its quote, as a token of the kind: up to and with the
// closing quote.
SSqlToken QuotedToken(SqlTokenKind kind, std::string_view text, std::size_t pos, SSqlQuoting quoting) {
    // Reading starts at pos + 1, just after the opening quote, and closes on that same quote
    // character.
    const std::size_t end = QuotedTextEnd(text, pos + 1, text[pos], quoting);
    if (end == std::string_view::npos)
        return {kind, text.size() - pos, false};
    return {kind, end - pos};
}

// The length stops before the newline, so the newline becomes the next Blank token; with no
// newline it runs to the end of the text.
std::size_t RestOfLine(std::string_view text, std::size_t pos) {
    const std::size_t end = text.find('\n', pos);
    return (end == std::string_view::npos ? text.size() : end) - pos;
}

} // namespace

bool BackslashEscapesIn(char quote, SSqlQuoting quoting) {
    // Example: under ANSI_QUOTES a '"' opens a name, so backslashes there are plain bytes; a
    // backtick never escapes.
    return quoting.backslashEscapes && (quote == '\'' || (quote == '"' && !quoting.ansiQuotes));
}

std::size_t QuotedTextEnd(std::string_view text, std::size_t pos, char quote, SSqlQuoting quoting) {
    const bool backslashEscapes = BackslashEscapesIn(quote, quoting);
    std::size_t i = pos;
    while (i < text.size()) {
        if (text[i] == '\\' && backslashEscapes) {
            // Skips the backslash and the byte after it, so the quote in 'it\'s' does not close
            // the string; a backslash as the last byte moves i past the end and gives npos.
            i += 2;
        } else if (text[i] == quote) {
            // A doubled quote, as in 'it''s', is skipped as a pair and stays inside the text.
            if (i + 1 < text.size() && text[i + 1] == quote)
                i += 2;
            else
                return i + 1;
        } else {
            ++i;
        }
    }
    return std::string_view::npos;
}

SSqlQuoting QuotingOfSqlMode(std::string_view sqlMode) {
    SSqlQuoting quoting;
    std::size_t start = 0;
    // Using <= lets the piece after the last comma, or an empty mode, be read; after the last
    // piece start becomes size + 1. Matching is exact and case-sensitive, so "ansi_quotes" changes
    // nothing.
    while (start <= sqlMode.size()) {
        std::size_t end = sqlMode.find(',', start);
        if (end == std::string_view::npos)
            end = sqlMode.size();
        const std::string_view mode = sqlMode.substr(start, end - start);
        if (mode == "ANSI_QUOTES")
            quoting.ansiQuotes = true;
        else if (mode == "NO_BACKSLASH_ESCAPES")
            quoting.backslashEscapes = false;
        start = end + 1;
    }
    return quoting;
}

// pos must be below text.size(), since rest[0] is read with no check.
SSqlToken NextSqlToken(std::string_view text, std::size_t pos, SSqlQuoting quoting) {
    const std::string_view rest = text.substr(pos);
    const char c = rest[0];
    if (IsBlank(c)) {
        std::size_t length = 1;
        while (length < rest.size() && IsBlank(rest[length]))
            ++length;
        return {SqlTokenKind::Blank, length};
    }
    if (IsWordByte(c)) {
        std::size_t length = 1;
        while (length < rest.size() && IsWordByte(rest[length]))
            ++length;
        return {SqlTokenKind::Word, length};
    }
    if (c == '`' || (c == '"' && quoting.ansiQuotes))
        return QuotedToken(SqlTokenKind::QuotedName, text, pos, quoting);
    if (c == '\'' || c == '"')
        return QuotedToken(SqlTokenKind::String, text, pos, quoting);
    // "--" starts a comment only when a byte of at most space follows it or the text ends there,
    // so "5--3" reads as Other tokens.
    if (c == '#' ||
        (rest.starts_with("--") && (rest.size() == 2 || static_cast<unsigned char>(rest[2]) <= ' ')))
        return {SqlTokenKind::Comment, RestOfLine(text, pos)};
    if (rest.starts_with("/*!") || rest.starts_with("/*M!")) {
        std::size_t length = rest.find('!') + 1;
        while (length < rest.size() && rest[length] >= '0' && rest[length] <= '9')
            ++length;
        return {SqlTokenKind::VersionStart, length};
    }
    if (rest.starts_with("/*")) {
        const std::size_t end = rest.find("*/", 2);
        if (end == std::string_view::npos)
            return {SqlTokenKind::Comment, rest.size(), false};
        return {SqlTokenKind::Comment, end + 2};
    }
    return {SqlTokenKind::Other, 1};
}

// Example: `a``b` gives a`b. A single quote ends the name, and only the first byte of a doubled
// pair is kept.
std::string SqlTokenName(std::string_view token, SqlTokenKind kind) {
    if (kind != SqlTokenKind::QuotedName || token.empty())
        return std::string(token);
    const char quote = token[0];
    std::string name;
    for (std::size_t i = 1; i < token.size(); ++i) {
        if (token[i] == quote) {
            if (i + 1 >= token.size() || token[i + 1] != quote)
                break; // the closing quote
            ++i;
        }
        name += token[i];
    }
    return name;
}

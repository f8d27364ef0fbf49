/*
 * Case folding, trimming, replacement and log-sized views of statements; StatementHeadForLog walks
 * SQL tokens to find where a statement's leading words and names end, then hands that prefix to
 * StatementForLog for its length cap.
 */
#include "mysql/TextUtil.h"

#include "mysql/SqlTokens.h"

std::string ToLower(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

std::string Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    std::string_view::size_type first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return std::string();
    std::string_view::size_type last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty())
        return text;
    std::string result;
    std::string::size_type start = 0;
    for (std::string::size_type pos; (pos = text.find(from, start)) != std::string::npos;
         start = pos + from.size())
        result.append(text, start, pos - start).append(to);
    // start stays 0 only when nothing matched (a match always moves it past the match), so the
    // argument comes back as it was, without copying into result.
    if (start == 0)
        return text;
    result.append(text, start, std::string::npos);
    return result;
}

std::string StatementForLog(std::string_view statement) {
    constexpr std::size_t kMostLoggedStatementBytes = 200;
    if (statement.size() <= kMostLoggedStatementBytes)
        return std::string(statement);
    std::size_t end = kMostLoggedStatementBytes;
    // A byte of the form 10xxxxxx continues a UTF-8 character, so end steps back to a character's
    // first byte: with a two-byte character at bytes 199 and 200, end becomes 199 and 199 bytes
    // are kept.
    while (end > 0 && (static_cast<unsigned char>(statement[end]) & 0xC0) == 0x80)
        --end; // a character is never cut
    return std::string(statement.substr(0, end)) + "...";
}

std::string StatementHeadForLog(std::string_view statement) {
    std::size_t end = 0; // after the last word or name of the head
    for (std::size_t at = 0; at < statement.size();) {
        const SSqlToken token = NextSqlToken(statement, at, SSqlQuoting{});
        // A word token that begins with a digit counts as a number: it fails the first test and,
        // being neither blank nor comment, ends the scan.
        const bool number = statement[at] >= '0' && statement[at] <= '9';
        // An unclosed quoted name fails this test too and ends the head before it.
        if ((token.kind == SqlTokenKind::Word && !number) ||
            (token.kind == SqlTokenKind::QuotedName && token.closed))
            end = at + token.length;
        else if (token.kind != SqlTokenKind::Blank && token.kind != SqlTokenKind::Comment &&
                 statement[at] != '.') // the dot between a database's name and a table's
            break;
        // Blanks, comments and dots advance at without moving end, so no trailing blank is kept:
        // "INSERT INTO `t` VALUES (1)" stops at "(" with end just after "VALUES".
        at += token.length;
    }
    // When the statement opens with a value, end is still 0 and the head is empty.
    return StatementForLog(statement.substr(0, end));
}

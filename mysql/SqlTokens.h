#pragma once
// The tokens of an SQL text as the server's parser reads them, as far as telling names apart from
// string literals and comments needs: the dump writers change names in the servers' CREATE texts
// and must leave every literal and comment as it is.

#include <cstddef>
#include <string>
#include <string_view>

// How quotes and backslashes read under an SQL mode.
struct SSqlQuoting {
    bool ansiQuotes = false;      // "..." is a name, not a string (ANSI_QUOTES)
    bool backslashEscapes = true; // "\" escapes the next character in a string (no NO_BACKSLASH_ESCAPES)
};

// Whether a backslash escapes the character after it inside text that `quote` opens: in a string
// ('...', and "..." without ANSI_QUOTES) unless the mode has NO_BACKSLASH_ESCAPES, never in a name.
bool BackslashEscapesIn(char quote, SSqlQuoting quoting);

// Where the quoted text that `quote` opened ends: the position right after its closing quote,
// reading from pos, which is inside the text and not right after a backslash that escapes; npos
// when the text ends inside it. A doubled quote stays inside, and so does the character after a
// backslash that escapes (BackslashEscapesIn).
std::size_t QuotedTextEnd(std::string_view text, std::size_t pos, char quote, SSqlQuoting quoting);

// The quoting of an SQL mode as the server shows it: its modes separated by commas, the combined
// ones (ANSI, ORACLE, ...) spelled out.
SSqlQuoting QuotingOfSqlMode(std::string_view sqlMode);

enum class SqlTokenKind {
    Blank,        // white space
    Word,         // letters, digits, "_", "$" and bytes above 127: a bare name, a key word or a number
    QuotedName,   // `...`, and "..." under ANSI_QUOTES, quotes inside doubled
    String,       // '...', and "..." without ANSI_QUOTES
    Comment,      // "-- " or "#" to the end of the line, "/* ... */"
    VersionStart, // "/*!" or "/*M!" and the version digits: the comment's body is read as code
    Other,        // any other single character
};

struct SSqlToken {
    SqlTokenKind kind;
    std::size_t length; // in bytes; an unclosed string, name or comment runs to the end of the text
    bool closed = true; // false: a string, quoted name or block comment that the text ends inside
};

// The token that begins at pos, which is inside the text.
SSqlToken NextSqlToken(std::string_view text, std::size_t pos, SSqlQuoting quoting);

// The name that the text of a Word or QuotedName token stands for: the quotes taken off and the
// doubled ones inside halved.
std::string SqlTokenName(std::string_view token, SqlTokenKind kind);

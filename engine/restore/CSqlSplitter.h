#pragma once
// Splits SQL text into statements the way the standard command-line client does, so that every
// file the client replays comes apart here into the same statements.
//
// The delimiter ends a statement only outside quoted text ('…' and "…" with backslash escapes
// unless the session has NO_BACKSLASH_ESCAPES, `…` without) and outside comments: "#" and "-- " (two dashes
// and a blank or control byte) run to the line feed, "/*" to "*/". Before a statement starts, blanks,
// comments, empty statements and
// "--" followed by anything are skipped, and "DELIMITER" followed by a blank or tab makes the
// first word after it (at most 15 bytes) the delimiter; the rest of that line is ignored. Once a
// statement has started, its comments stay in it, so the bodies of routines, triggers and events
// keep theirs; so does a "#" or "-- " comment that follows the delimiter on the statement's last
// line: "RETURN x; # why" gives "RETURN x # why", whose comment the server keeps at the end of the
// routine's body. "/*!…*/" and "/*M!…*/" are no comments here: the server runs what they hold, so
// their text is split like any other. A statement is given without its delimiter and the blanks at
// its end.
//
// A NUL byte outside quoted text is no SQL: splitting stops there. A statement longer than the
// limit is not kept: its bytes are only counted up to its end.
//
// The text comes in windows of a buffer. A window may end anywhere; the bytes that cannot be judged
// before more follow are left unused, and the caller gives them again at the start of the next
// window.

#include "mysql/SqlTokens.h"

#include <cstdint>
#include <string>

class CSqlSplitter {
public:
    enum class EStep {
        NeedMore,  // the window is used up to `used`: give the rest again with what follows
        Statement, // a statement ended before `used`: TakeStatement
        TooLong,   // a statement longer than the limit ended before `used`
        NotSql,    // a NUL byte outside quoted text stands at `used`
    };

    // The delimiter lives with the caller, who keeps it from call to call and file to file.
    // backslashEscapes: the session that runs the statements reads a backslash in a string as an
    // escape (its sql_mode lacks NO_BACKSLASH_ESCAPES), as the standard client takes it from the
    // server's status after each statement. ANSI_QUOTES is not in that status: "…" is a string.
    CSqlSplitter(std::string& delimiter, std::uint64_t maxStatementBytes, bool backslashEscapes = true);

    // Reads on in data[used, count) and moves used on. last: nothing follows this window.
    EStep Split(const char* data, std::size_t count, std::size_t& used, bool last);

    // Moves used on over the blanks in data[used, count), between statements.
    void SkipBlanks(const char* data, std::size_t count, std::size_t& used);

    // The statement that ended.
    std::string TakeStatement();
    // The size of the last statement, also of one too long.
    std::uint64_t StatementBytes() const { return m_bytes; }
    // Where the last statement or the NUL byte starts: the count of bytes used before it.
    std::uint64_t StatementStart() const { return m_start; }
    // True when the text so far ends inside a statement.
    bool InStatement() const { return m_inStatement; }

private:
    enum class EState { Between, Text, Quote, Comment, DelimiterLine, AfterDelimiter };

    // One step in the state; true when Split returns now (with step, unless it needs more).
    bool Between(const char* data, std::size_t count, std::size_t& i, bool last, EStep& step);
    bool Text(const char* data, std::size_t count, std::size_t& i, bool last, EStep& step);
    bool Quote(const char* data, std::size_t count, std::size_t& i, bool last);
    bool Comment(const char* data, std::size_t count, std::size_t& i, bool last, EStep& step);
    bool DelimiterLine(const char* data, std::size_t count, std::size_t& i, bool last, EStep& step);
    // The rest of the line after a statement's delimiter: a comment there joins the statement.
    bool AfterDelimiter(const char* data, std::size_t count, std::size_t& i, bool last, EStep& step);
    // The statement ends with data[m_keptFrom, i).
    bool EndStatement(const char* data, std::size_t i, EStep& step);

    void StartComment(bool line, std::size_t& i, std::size_t length);
    void SetDelimiter();
    void BuildTextStops();
    bool IsDelimiterAt(const char* data, std::size_t count, std::size_t i) const;
    bool NotSql(std::size_t i, EStep& step);
    std::uint64_t Offset(std::size_t i) const { return m_used + (i - m_windowUsed); }
    // Keeps data[from, to) as statement text, or only counts it once the statement is too long.
    void Keep(const char* from, const char* to);

    std::string& m_delimiter;
    const std::uint64_t m_limit;
    const SSqlQuoting m_quoting;
    EState m_state = EState::Between;
    bool m_inStatement = false;
    bool m_lineComment = false; // the comment ends at a line feed, not at "*/"
    bool m_trailing = false;    // the comment follows the statement's delimiter and ends it
    std::uint64_t m_blanksAfterDelimiter = 0;
    char m_quote = 0;
    bool m_tooLong = false;
    std::string m_text;
    std::string m_line; // the words after DELIMITER
    std::uint64_t m_bytes = 0;
    std::uint64_t m_start = 0;
    std::uint64_t m_used = 0;     // bytes used before the current window
    std::size_t m_windowUsed = 0; // `used` when the current window came
    std::size_t m_keptFrom = 0;   // the statement's bytes of the window not kept yet start here
    bool m_textStops[256] = {};
};

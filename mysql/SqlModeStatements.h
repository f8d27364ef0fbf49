#pragma once
// The statements of a script that set the session's sql_mode, as far as they change how the
// statements after them are read: where a backslash in a string escapes (NO_BACKSLASH_ESCAPES) and
// whether "..." is a name (ANSI_QUOTES).

#include "mysql/SqlTokens.h"

#include <map>
#include <string>
#include <string_view>

// Whether the statement may set the session's sql_mode: a SET, also one inside a "/*!…*/" comment,
// that names sql_mode, and any EXECUTE (of a prepared statement or EXECUTE IMMEDIATE), whose text
// is not known here. A reader with a session reads the statements
// after it in the mode the session has once it ran.
bool MaySetSqlMode(std::string_view statement, SSqlQuoting quoting);

// The quoting a session comes to through the statements it runs, followed from their text alone,
// for a reader without a session. What it follows: SET [SESSION | LOCAL] sql_mode, @@sql_mode and
// @@SESSION.sql_mode (also `sql_mode`) given a string (also _charset'…', N'…', adjacent strings, in
// parentheses), DEFAULT (the quoting the session began with), @@sql_mode or a
// user variable that holds a mode saved from it (SET @saved = @@sql_mode), as the dumps write them.
// A value it cannot tell (an expression, an unknown variable) leaves the quoting as it was.
class CSqlModeFollower {
public:
    explicit CSqlModeFollower(SSqlQuoting start = {}) : m_start(start), m_quoting(start) {}

    // Follows a statement the session runs (its ";" at the end or not).
    void Follow(std::string_view statement);
    SSqlQuoting Quoting() const { return m_quoting; }

private:
    SSqlQuoting m_start;
    SSqlQuoting m_quoting;
    std::map<std::string, SSqlQuoting> m_saved; // user variables holding a mode, by lower-case name
};

#pragma once
// The script of an SQL script task as the user types it, turned into the statements the task
// runs, and back into the text the script pages show.

#include <cstddef>
#include <string>
#include <vector>

// Appends the statements of `script` to `statements`. A statement ends with a line whose last
// character is a semicolon, or with the end of the script (where a missing semicolon is added).
// The lines of one statement are joined with a line break. A pending statement whose first
// non-blank character is not a letter A-Z (any case) is dropped when its first line ends, which
// drops "--", "#" and "/*" comment lines between statements. "\r\n", "\r" and "\n" end lines.
// Each statement has no blanks at either end and ends with a semicolon.
void SplitSqlScript(std::vector<std::string>& statements, const std::string& script);

// The number (from 1) of the first line of `script` that is a DELIMITER command ("DELIMITER" in any
// case as its first word, after blanks), or 0 for none. The task sends such a line to the server
// as a statement, which the server refuses, and splits the routine after it at every ";" line end.
int FirstDelimiterLine(const std::string& script);

// The number (from 1) of the first line of `script` at whose end SplitSqlScript ends a statement
// while a quote of it is still open ('…', "…" or `…`, outside comments; the body of a "/*!…*/"
// comment is code to the server, and so are its quotes; a backslash escapes as the sql_mode set by
// the SET statements before has it, mysql/SqlModeStatements.h), or 0 for none: the task sends such a
// statement in pieces, each as a statement of its own: the row it would write is lost, and a piece
// that is a whole statement runs. bytesRead, when given, receives the count of bytes the reading of
// the quotes looked at: each line once, however long a quoted text runs over the lines.
int FirstLineCutInQuote(const std::string& script, std::size_t* bytesRead = nullptr);

// The text the pages show for stored statements: each one followed by an empty line. Splitting
// it gives the same statements back.
std::string SqlScriptText(const std::vector<std::string>& statements);

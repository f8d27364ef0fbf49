#pragma once
// The two sinks of the dump writers. A writer hands its statement list to exactly one of them:
// the output file when there is one, otherwise the destination connection.
//
// Statements are listed without terminator. A statement that begins with "--" is a comment; the
// bare "DELIMITER " statement takes its delimiter from the terminator of the flush that carries it.

#include "mysql/CDumpFile.h"
#include "mysql/CSqlConnection.h"
#include "mysql/IRunLog.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// Writes each statement followed by the terminator (not after a comment or a statement shorter
// than 2 characters) and the line end. Returns false without a file, and when a write to the file
// failed (then or earlier); true otherwise. The file's failure is the caller's to tell.
bool WriteStatementsToFile(CDumpFile* file, const std::vector<std::string>& statements,
                           const std::string& terminator, const std::string& lineEnd);

// Runs each statement on the destination connection with its exact length, skipping statements
// shorter than 2 characters, comments and DELIMITER lines (any case); every result is read to its
// end. A refused statement is logged to the run's log as two error lines (the beginning of the
// statement, StatementForLog, then the server's error); then the list goes on when goOn is not 0,
// and stops otherwise. A lost connection (LostConnection.h) stops the list without a line: the
// caller tells of it once. Returns false without a connection or when a statement was refused,
// true otherwise.
//
// Statements that may be joined (JoinableStatement.h) go out together, in order, up to
// kMostJoinedStatements and kMostJoinedBytes a query and never longer than mostStatementBytes (the
// longest statement the server takes), in the connection's multi-statement mode; the others go
// alone, with the mode off when they hold a ";". The server stops a joined query at the first
// statement that fails: the results tell which one it was, the statements before it ran, and with
// goOn the ones after it are sent again. A syntax error, whose text quotes what follows the
// statement, is taken from the statement sent once more alone (it did not run).
// CStatementRunner does the work; it can also leave a list's last query running while the caller
// makes the next list.
bool ExecuteStatements(CSqlConnection* destination, const std::vector<std::string>& statements, int goOn,
                       IRunLog& log,
                       std::uint64_t mostStatementBytes = std::numeric_limits<std::uint64_t>::max());

#pragma once
// The stored functions and procedures of a database in a dump.

#include "mysql/SDumpSettings.h"

#include <string>
#include <vector>

// Every routine of the kind ("FUNCTION", "PROCEDURE", "PACKAGE" or "PACKAGE BODY") of the database as the
// server's CREATE statement followed by a blank (a line break when it ends in a line comment), between
// DELIMITER ;; and DELIMITER ;, preceded by DROP ... IF EXISTS (ADD_DROP_TABLE) and the lines that
// set the character sets (or, when the server cannot tell them, the comment "-- The old server
// version.") and the sql_mode it was created under, and followed by the lines that restore them.
// A package's DROP comes after its sql_mode, the only one the server reads it in.
// The routines are read first, in binary when binary is not 0 and with mysql.proc read-locked
// under LOCK_TABLES, and written after the lock is released, so that a destination on the same
// server is not kept waiting for it; the source's result character set and locks are as before
// the call however it ends. A routine that went since it was listed is passed over; one whose
// statement the server withholds (NULL) ends the call with false. Each statement is written for
// the dump's target (DefinitionForTarget).
// Three flushes per routine, going on after a refused statement, and a final one. True when the
// queries it depends on succeeded and every flush reported success.
bool DumpRoutines(const SDumpSettings& dump, const std::string& kind);

// DumpRoutines with "FUNCTION" and "PROCEDURE".
bool DumpFunctions(const SDumpSettings& dump);
bool DumpProcedures(const SDumpSettings& dump);

// The stored packages of MariaDB (made under sql_mode ORACLE): DumpRoutines with "PACKAGE", then
// with "PACKAGE BODY", so that every package comes before the bodies that may use it. They go
// after the functions and procedures their bodies may call.
bool DumpPackages(const SDumpSettings& dump);

// The names of the database's packages as SHOW PACKAGE STATUS lists them (from
// kDumpVersionPackages); none when the server refused the statement.
std::vector<std::string> PackagesOf(CSqlConnection& source, const std::string& database);

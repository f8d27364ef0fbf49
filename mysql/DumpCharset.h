#pragma once
// The character set of a dump and the result character set of the source connection.
//
// A dump is written and declared in one character set that carries every column's text: rows are
// read in it whatever the connection's own setting (DetectAndSetCharset), and the header's
// SET NAMES names it, so data survives byte for byte whatever the database, table and column
// character sets are. SHOW CREATE texts are read in binary, as the server keeps them.

#include "mysql/CSqlConnection.h"

#include <string>
#include <string_view>

// "utf8mb4" from 5.5.3 on, "utf8" from 4.1.0 on, empty below (no character sets).
std::string DumpCharacterSet(unsigned long serverVersion);

// The version number of a version text such as "10.11.6-MariaDB-log" (major * 10000 + minor * 100
// + patch level), 0 when the text does not begin with one.
unsigned long ServerVersionFromText(std::string_view versionText);

// Sets the source connection's result character set, remembering the one in force on the
// session; RestoreResultsCharset puts that back. False when the server refused the statement.
bool SwitchResultsCharset(CSqlConnection& source, const std::string& charset);
bool RestoreResultsCharset(CSqlConnection& source);

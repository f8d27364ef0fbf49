#pragma once
// The character set of a dump and the result character set of the source connection.
//
// A dump is written and declared in one character set that carries every column's text and every
// name: the source session speaks it (SetDumpNames), rows are read in it whatever the character-set
// rule detects (DetectCharset), and the header's SET NAMES names it, so data and names survive
// byte for byte whatever the server, database, table and column character sets are. SHOW CREATE
// texts are read in binary, as the server keeps them.

#include "mysql/CSqlConnection.h"

#include <string>
#include <string_view>

// "utf8mb4" from 5.5.3 on, "utf8" from 4.1.0 on, empty below (no character sets).
std::string DumpCharacterSet(unsigned long serverVersion);

// The version number of a version text such as "10.11.6-MariaDB-log" (major * 10000 + minor * 100
// + patch level), 0 when the text does not begin with one.
unsigned long ServerVersionFromText(std::string_view versionText);

// Puts the dump's character set into force on the whole source session (SET NAMES), so that names
// are listed, sent and compared in it: a server whose own character set is latin1 (or that ignores
// the client's character set at the handshake) would otherwise lose a name such as 订单 before the
// writers see it. Nothing is sent below 4.1.0. False when the server refused the statement.
bool SetDumpNames(CSqlConnection& source);

// Sets the source connection's result character set, remembering the one in force on the
// session; RestoreResultsCharset puts that back. False when the server refused the statement.
bool SwitchResultsCharset(CSqlConnection& source, const std::string& charset);
bool RestoreResultsCharset(CSqlConnection& source);

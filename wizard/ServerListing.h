#pragma once
// What the pickers read from a server: its databases and the tables and views of each. Plain
// functions on an open connection; the task sheets' loaders connect, call them and report.

#include "model/SDatabaseInfo.h"
#include "model/STableInfo.h"
#include "mysql/CSqlConnection.h"

#include <string>
#include <vector>

// Names are listed and sent in the dump's character set (utf8mb4), whatever character set the
// server's own rule puts into force, so a name such as "café" or "订单" is shown as it is.

// The first column of "SHOW DATABASES", in the server's order; nothing when it is refused.
std::vector<std::string> ListDatabaseNames(CSqlConnection& connection);

// Makes `database` the current database, applies the character-set rule at database level with
// `charset` (a server record's CHAR_SET) and appends its tables and views. False, with nothing
// appended, when the database cannot be selected.
bool ListDatabaseTables(CSqlConnection& connection, unsigned long serverVersion, const std::string& database,
                        const std::string& charset, std::vector<STableInfo>& tables);

// Every database of the server with its tables and views, all unchosen; a database that cannot
// be selected has no tables.
std::vector<SDatabaseInfo> ListDatabaseTree(CSqlConnection& connection, unsigned long serverVersion,
                                            const std::string& charset);

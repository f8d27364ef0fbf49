#pragma once
// What the task pages read from a server: its databases and the tables and views of each. Plain
// functions on an open connection; the pages connect, call them and report. Listing every database
// costs the same few statements however many databases and tables the server holds (from 5.0.2 on,
// where information_schema answers for all of them at once).

#include "model/SDatabaseInfo.h"
#include "model/STableInfo.h"
#include "mysql/CSqlConnection.h"

#include <string>
#include <vector>

// Names are listed and sent in the dump's character set (utf8mb4), whatever character set the
// server's own rule put into force when connecting, so a name such as "café" or "订单" is shown as
// it is.

// The first column of "SHOW DATABASES", in the server's order; nothing when it is refused.
std::vector<std::string> ListDatabaseNames(CSqlConnection& connection);

// Makes `database` the current database and appends its tables and views. False, with nothing
// appended, when the database cannot be selected (the connection holds the error).
bool ListDatabaseTables(CSqlConnection& connection, unsigned long serverVersion, const std::string& database,
                        std::vector<STableInfo>& tables);

// Every database of the server with its tables and views, all unchosen; a database the account
// cannot read has no tables.
std::vector<SDatabaseInfo> ListDatabaseTree(CSqlConnection& connection, unsigned long serverVersion);

// Every database name of the server into `names`, and the tables and views of each database the
// account can read into `tables`, database after database.
void ListServerTables(CSqlConnection& connection, unsigned long serverVersion,
                      std::vector<std::string>& names, std::vector<STableInfo>& tables);

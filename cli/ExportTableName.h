#pragma once
// The DATABASE.TABLE that dorvane-run's --table takes. Either name may stand in back-quotes, as SQL
// writes names, with a back-quote inside doubled: `my.db`.orders is the table orders of the
// database my.db. A bare database name ends at the first dot; a bare table name is the rest.

#include <string>

// Reads the database and the table from the text; false when it names no database and table (an
// empty name, no dot between them, an unclosed back-quote, anything after a closing one).
bool ReadExportTableName(const std::string& text, std::string& database, std::string& table);

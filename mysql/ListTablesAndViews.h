#pragma once
// The tables and views of a connection's current database.

#include "model/STableInfo.h"
#include "mysql/CSqlConnection.h"

#include <cstdint>
#include <string>
#include <vector>

// Appends one entry per table or view of the current database, in the server's order, each with
// SELECTED NotChosen, DATABASE database and TABLE_TYPE Table, View or Unknown (a kind that is neither).
// One statement, SHOW FULL TABLES, whatever the number of tables. Servers before 5.0.2 answer
// SHOW TABLES, and SHOW CREATE TABLE for each name tells its kind (Unknown when it fails); below 3.23.20
// every entry is a table. A failed listing appends nothing.
void ListTablesAndViews(CSqlConnection& connection, unsigned long serverVersion, const std::string& database,
                        std::vector<STableInfo>& tables);

// The kind of an entry (TableType) from the type SHOW FULL TABLES and information_schema.TABLES give
// it: View for "VIEW", Table for the kinds SHOW CREATE TABLE shows as a table (the server's own tables,
// sequences, tables with a row history), Unknown for anything else.
std::uint8_t TableKindOfType(const std::string& type);

// The listed entry: SELECTED NotChosen, the database, the name and the kind.
STableInfo ListedEntry(const std::string& database, std::string name, std::uint8_t kind);

// The error line for a chosen entry of kind Unknown, which no dump step can write: the server showed it
// as neither a table nor a view.
std::string UnknownEntryError(const std::string& name);

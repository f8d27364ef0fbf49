/*
 * Reads what a server holds: the names of its databases, the tables and views of one database, and
 * a tree of every database with its tables.
 */
#include "wizard/ServerListing.h"

#include "mysql/DetectAndSetCharset.h"
#include "mysql/DumpCharset.h"
#include "mysql/ListTablesAndViews.h"

// A failed query or an empty result gives an empty list, the same as a server with no databases.
std::vector<std::string> ListDatabaseNames(CSqlConnection& connection) {
    std::vector<std::string> names;
    SetDumpNames(connection);
    if (!connection.Query("SHOW DATABASES"))
        return names;
    std::unique_ptr<CSqlResult> result = connection.StoreResult();
    if (!result)
        return names;
    while (result->FetchRow())
        names.push_back(result->Text(0));
    return names;
}

bool ListDatabaseTables(CSqlConnection& connection, unsigned long serverVersion, const std::string& database,
                        const std::string& charset, std::vector<STableInfo>& tables) {
    SetDumpNames(connection);
    // A database that cannot be selected returns false, with tables left as they were.
    if (!connection.SelectDb(database))
        return false;
    // The rule decides how rows would be read; names are always read in the dump's character set.
    DetectAndSetCharset(connection, 1, serverVersion, charset);
    SetDumpNames(connection);
    ListTablesAndViews(connection, serverVersion, database, tables);
    return true;
}

std::vector<SDatabaseInfo> ListDatabaseTree(CSqlConnection& connection, unsigned long serverVersion,
                                            const std::string& charset) {
    std::vector<SDatabaseInfo> databases;
    // All the names are collected first; then each database is selected in turn to fill its
    // TABLES. A database that cannot be selected stays in the tree with the table list it started
    // with.
    for (const std::string& name : ListDatabaseNames(connection)) {
        SDatabaseInfo database;
        database.DATABASE = name;
        databases.push_back(std::move(database));
    }
    for (SDatabaseInfo& database : databases)
        ListDatabaseTables(connection, serverVersion, database.DATABASE, charset, database.TABLES);
    return databases;
}

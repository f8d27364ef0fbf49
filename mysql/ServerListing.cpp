#include "mysql/ServerListing.h"

#include "mysql/DumpCharset.h"
#include "mysql/ListTablesAndViews.h"

namespace {

// The tables of one database, the names already in the dump's character set.
bool AppendTables(CSqlConnection& connection, unsigned long serverVersion, const std::string& database,
                  std::vector<STableInfo>& tables) {
    if (!connection.SelectDb(database))
        return false;
    ListTablesAndViews(connection, serverVersion, database, tables);
    return true;
}

} // namespace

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
                        std::vector<STableInfo>& tables) {
    SetDumpNames(connection);
    return AppendTables(connection, serverVersion, database, tables);
}

std::vector<SDatabaseInfo> ListDatabaseTree(CSqlConnection& connection, unsigned long serverVersion) {
    std::vector<SDatabaseInfo> databases;
    for (const std::string& name : ListDatabaseNames(connection)) {
        SDatabaseInfo database;
        database.DATABASE = name;
        AppendTables(connection, serverVersion, name, database.TABLES);
        databases.push_back(std::move(database));
    }
    return databases;
}

void ListServerTables(CSqlConnection& connection, unsigned long serverVersion,
                      std::vector<std::string>& names, std::vector<STableInfo>& tables) {
    names = ListDatabaseNames(connection);
    for (const std::string& name : names)
        AppendTables(connection, serverVersion, name, tables);
}

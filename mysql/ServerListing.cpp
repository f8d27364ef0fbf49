#include "mysql/ServerListing.h"

#include "mysql/DumpCharset.h"
#include "mysql/ListTablesAndViews.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace {

// The first server with information_schema (and SHOW FULL TABLES).
constexpr unsigned long kSchemaTablesVersion = 50002;

// The tables of one database, the names already in the dump's character set.
bool AppendTables(CSqlConnection& connection, unsigned long serverVersion, const std::string& database,
                  std::vector<STableInfo>& tables) {
    if (!connection.SelectDb(database))
        return false;
    ListTablesAndViews(connection, serverVersion, database, tables);
    return true;
}

// Every table and view the account may see, by database, from one statement over
// information_schema: it shows only what the account has some privilege on, as SHOW FULL TABLES
// does in each database. False when the server refused it.
bool ReadSchemaTables(CSqlConnection& connection,
                      std::map<std::string, std::vector<STableInfo>>& byDatabase) {
    if (!connection.Query("SELECT TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE FROM information_schema.TABLES"))
        return false;
    std::unique_ptr<CSqlResult> rows = connection.StoreResult();
    if (!rows)
        return false;
    while (rows->FetchRow()) {
        const std::string database = rows->Text(0);
        byDatabase[database].push_back(ListedEntry(database, rows->Text(1), TableKindOfType(rows->Text(2))));
    }
    // In the order of the names' bytes, as SHOW FULL TABLES lists each database.
    for (auto& listed : byDatabase)
        std::sort(listed.second.begin(), listed.second.end(),
                  [](const STableInfo& a, const STableInfo& b) { return a.TABLE_NAME < b.TABLE_NAME; });
    return !rows->Failed();
}

// The tables and views of every database of `names`, entry i for name i: with one statement for all
// of them where the server has information_schema, else database after database (a database that
// cannot be selected has none).
std::vector<std::vector<STableInfo>> ListTablesOf(CSqlConnection& connection, unsigned long serverVersion,
                                                  const std::vector<std::string>& names) {
    std::vector<std::vector<STableInfo>> tables(names.size());
    std::map<std::string, std::vector<STableInfo>> byDatabase;
    if (serverVersion >= kSchemaTablesVersion && ReadSchemaTables(connection, byDatabase)) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (auto found = byDatabase.find(names[i]); found != byDatabase.end())
                tables[i] = std::move(found->second);
        return tables;
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        AppendTables(connection, serverVersion, names[i], tables[i]);
    return tables;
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
    const std::vector<std::string> names = ListDatabaseNames(connection);
    std::vector<std::vector<STableInfo>> tables = ListTablesOf(connection, serverVersion, names);
    std::vector<SDatabaseInfo> databases(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        databases[i].DATABASE = names[i];
        databases[i].TABLES = std::move(tables[i]);
    }
    return databases;
}

void ListServerTables(CSqlConnection& connection, unsigned long serverVersion,
                      std::vector<std::string>& names, std::vector<STableInfo>& tables) {
    names = ListDatabaseNames(connection);
    tables.clear();
    for (std::vector<STableInfo>& ofDatabase : ListTablesOf(connection, serverVersion, names))
        tables.insert(tables.end(), std::make_move_iterator(ofDatabase.begin()),
                      std::make_move_iterator(ofDatabase.end()));
}

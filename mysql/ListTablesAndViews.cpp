/*
 * Lists a database's entries by server version. From 5.0.2 one SHOW FULL TABLES is sent, and its
 * second column names each kind, which TableKindOfType maps. Before that, SHOW TABLES is sent,
 * followed by a SHOW CREATE TABLE per name whose first result column title tells the kind. Each
 * row becomes an entry through ListedEntry.
 */
#include "mysql/ListTablesAndViews.h"

#include "model/TaskCodes.h"
#include "mysql/DumpNames.h"

namespace {

// The first server whose SHOW FULL TABLES names each entry's kind.
constexpr unsigned long kFullTablesVersion = 50002;

// Older servers: SHOW TABLES, and SHOW CREATE TABLE for every name to tell views from tables.
void ListOneByOne(CSqlConnection& connection, unsigned long serverVersion, const std::string& database,
                  std::vector<STableInfo>& tables) {
    if (!connection.Query("SHOW TABLES"))
        return;
    std::unique_ptr<CSqlResult> list = connection.StoreResult();
    if (!list)
        return;
    while (list->FetchRow()) {
        // Below 32320 each entry is a table and no further query is sent. From 32320 it starts as
        // Unknown and stays so when SHOW CREATE TABLE fails or stores no result.
        STableInfo entry = ListedEntry(database, list->Text(0),
                                       serverVersion < 32320 ? TableType::Table : TableType::Unknown);
        if (serverVersion >= 32320 &&
            connection.Query("SHOW CREATE TABLE " + QuoteName(entry.TABLE_NAME, 1))) {
            if (std::unique_ptr<CSqlResult> create = connection.StoreResult()) {
                const SSqlField* first = create->Field(0);
                // The result's first column is titled Table for a table and View for a view; any
                // other title, or no field at all, gives Unknown.
                const std::string kind = first ? first->name : std::string();
                entry.TABLE_TYPE = kind == "Table"  ? TableType::Table
                                   : kind == "View" ? TableType::View
                                                    : TableType::Unknown;
            }
        }
        // The entry is appended even when its kind could not be read, so the list keeps every name
        // SHOW TABLES gave.
        tables.push_back(std::move(entry));
    }
}

} // namespace

void ListTablesAndViews(CSqlConnection& connection, unsigned long serverVersion, const std::string& database,
                        std::vector<STableInfo>& tables) {
    if (serverVersion < kFullTablesVersion) {
        ListOneByOne(connection, serverVersion, database, tables);
        return;
    }
    // The statements name no database; they read the connection's current one, and the database
    // argument only labels the entries.
    if (!connection.Query("SHOW FULL TABLES"))
        return;
    std::unique_ptr<CSqlResult> list = connection.StoreResult();
    if (!list)
        return;
    while (list->FetchRow())
        tables.push_back(ListedEntry(database, list->Text(0), TableKindOfType(list->Text(1))));
}

std::uint8_t TableKindOfType(const std::string& type) {
    if (type == "VIEW")
        return TableType::View;
    if (type == "BASE TABLE" || type == "SYSTEM VIEW" || type == "SEQUENCE" || type == "SYSTEM VERSIONED")
        return TableType::Table;
    // Any other text, an empty one among them, gives Unknown.
    return TableType::Unknown;
}

STableInfo ListedEntry(const std::string& database, std::string name, std::uint8_t kind) {
    STableInfo entry;
    entry.SELECTED = Selected::NotChosen;
    entry.DATABASE = database;
    entry.TABLE_NAME = std::move(name);
    entry.TABLE_TYPE = kind;
    return entry;
}

std::string UnknownEntryError(const std::string& name) {
    return "Failed! " + name + " is listed, but the server shows it as neither a table nor a view.";
}

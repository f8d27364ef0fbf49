#include "mysql/ListTablesAndViews.h"

#include "mysql/DumpNames.h"

void ListTablesAndViews(CSqlConnection& connection, unsigned long serverVersion, const std::string& database,
                        std::vector<STableInfo>& tables) {
    if (!connection.Query("SHOW TABLES"))
        return;
    std::unique_ptr<CSqlResult> list = connection.StoreResult();
    if (!list)
        return;
    while (list->FetchRow()) {
        STableInfo entry;
        entry.SELECTED = 0;
        entry.DATABASE = database;
        entry.TABLE_NAME = list->Text(0);
        if (serverVersion < 32320) {
            entry.TABLE_TYPE = 1;
        } else {
            entry.TABLE_TYPE = 0;
            if (connection.Query("SHOW CREATE TABLE " + QuoteName(entry.TABLE_NAME, 1))) {
                if (std::unique_ptr<CSqlResult> create = connection.StoreResult()) {
                    const SSqlField* first = create->Field(0);
                    std::string kind = first ? first->name : std::string();
                    entry.TABLE_TYPE = kind == "Table" ? 1 : kind == "View" ? 2 : 0;
                }
            }
        }
        tables.push_back(std::move(entry));
    }
}

std::string UnknownEntryError(const std::string& name) {
    return "Failed! " + name + " is listed, but the server shows it as neither a table nor a view.";
}

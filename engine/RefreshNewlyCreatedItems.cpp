/*
 * Builds a backup run's database list from a copy of the task's list in two passes: server
 * databases from SHOW DATABASES, then tables and views from ListTablesAndViews. An entry is
 * appended only when nothing among the task's own entries matches it case-insensitively. Appended
 * entries are never compared with one another.
 */
#include "engine/RefreshNewlyCreatedItems.h"

#include "model/TaskCodes.h"
#include "mysql/ListTablesAndViews.h"
#include "mysql/TextUtil.h"

#include <algorithm>
#include <string>

namespace {

// The first column of every row of the statement; empty when it failed.
std::vector<std::string> FirstColumn(CSqlConnection& connection, const std::string& sql) {
    std::vector<std::string> values;
    if (!connection.Query(sql))
        return values;
    auto result = connection.StoreResult();
    if (!result)
        return values;
    while (result->FetchRow())
        values.push_back(result->Text(0));
    return values;
}

// Appends, chosen, every table or view of the selected database whose name (without regard to
// case) is not among the first known entries.
void AddNewTables(CSqlConnection& connection, SDatabaseInfo& database, std::size_t known) {
    std::vector<STableInfo> listed;
    ListTablesAndViews(connection, connection.ServerVersion(), database.DATABASE, listed);
    for (STableInfo& table : listed) {
        const std::string lower = ToLower(table.TABLE_NAME);
        // End is recomputed on each pass because push_back below may reallocate TABLES and
        // invalidate earlier iterators; only the first known entries are searched.
        const auto end = database.TABLES.begin() + static_cast<std::ptrdiff_t>(known);
        if (std::any_of(database.TABLES.begin(), end,
                        [&](const STableInfo& t) { return ToLower(t.TABLE_NAME) == lower; }))
            continue;
        table.SELECTED = Selected::Whole;
        database.TABLES.push_back(std::move(table));
    }
}

} // namespace

void RefreshNewlyCreatedItems(CSqlConnection& connection, std::vector<SDatabaseInfo>& databases,
                              const SBackupOptions& options, const SBackupDatabases& taskDatabases) {
    databases = taskDatabases.ARRAY_DATABASES_INFO;
    // known marks where the task's own entries end, and both passes compare only below it.
    // Example: task list [Shop], server shop and Blog: shop matches Shop and is skipped, and Blog
    // lands at index 1.
    const std::size_t known = databases.size();

    if (options.NEWLY_CREATED_DATABASES == 1) {
        for (const std::string& name : FirstColumn(connection, "SHOW DATABASES")) {
            const std::string lower = ToLower(name);
            const auto end = databases.begin() + static_cast<std::ptrdiff_t>(known);
            if (std::any_of(databases.begin(), end,
                            [&](const SDatabaseInfo& d) { return ToLower(d.DATABASE) == lower; }))
                continue;
            SDatabaseInfo database;
            database.SELECTED = Selected::Whole;
            database.DATABASE = name;
            databases.push_back(std::move(database));
        }
        // Databases appended above get every table and view, since known 0 filters nothing; one
        // that cannot be selected stays listed with no tables.
        for (std::size_t i = known; i < databases.size(); ++i)
            if (connection.SelectDb(databases[i].DATABASE))
                AddNewTables(connection, databases[i], 0);
    }

    if (options.NEWLY_CREATED_TABLES == 1) {
        // Only the task's databases, because the ones just appended already hold their full
        // listing.
        for (std::size_t i = 0; i < known; ++i)
            if (connection.SelectDb(databases[i].DATABASE))
                AddNewTables(connection, databases[i], databases[i].TABLES.size());
    }
}

/*
 * Groups a flat list of tables by database, with the databases in the order each first appears,
 * and finds a database by its exact name.
 */
#include "legacy/LegacyReaders.h"

#include "model/TaskCodes.h"

void GroupTablesByDatabase(SBackupDatabases& databases, const std::vector<STableInfo>& tables) {
    // Any databases already in the list are dropped. For example, tables a and b of db1 and c of
    // db2 give [db1: a, b], [db2: c], with SUM_DATABASES set to 2.
    databases.ARRAY_DATABASES_INFO.clear();
    for (const STableInfo& table : tables) {
        const std::int32_t index = FindDatabaseIndex(databases, table.DATABASE);
        if (index < 0) {
            databases.ARRAY_DATABASES_INFO.push_back(SDatabaseInfo{Selected::Whole, table.DATABASE, {table}});
            continue;
        }
        databases.ARRAY_DATABASES_INFO[static_cast<std::size_t>(index)].TABLES.push_back(table);
    }
    databases.SUM_DATABASES = static_cast<std::int32_t>(databases.ARRAY_DATABASES_INFO.size());
}

std::int32_t FindDatabaseIndex(const SBackupDatabases& databases, const std::string& name) {
    const std::vector<SDatabaseInfo>& list = databases.ARRAY_DATABASES_INFO;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].DATABASE == name)
            return static_cast<std::int32_t>(i);
    return -1;
}

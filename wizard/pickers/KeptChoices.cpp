/*
 * Carries selections from an earlier listing over to a fresh one, matching tables by database and
 * table name and databases by name. Fresh entries without a match keep the values the fresh
 * listing gave them, and earlier entries the server no longer lists are dropped. For export lists
 * it keeps the stored export tables the server still lists, in stored order, and leaves in the
 * listed vector only the tables not yet exported.
 */
#include "wizard/pickers/KeptChoices.h"

#include "model/TaskCodes.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>

namespace {

using TableKey = std::pair<std::string, std::string>;

TableKey KeyOf(const STableInfo& table) {
    return {table.DATABASE, table.TABLE_NAME};
}

// All tables chosen gives Whole, none gives NotChosen, anything else gives SomeTables; for
// example, 2 of 5 gives SomeTables. With no tables the fallback is returned.
std::uint8_t SelectedByTables(const std::vector<STableInfo>& tables, std::uint8_t withoutTables) {
    if (tables.empty())
        return withoutTables;
    const auto chosen = std::count_if(tables.begin(), tables.end(), [](const STableInfo& table) {
        return table.SELECTED != Selected::NotChosen;
    });
    if (chosen == 0)
        return Selected::NotChosen;
    return chosen == static_cast<std::ptrdiff_t>(tables.size()) ? Selected::Whole : Selected::SomeTables;
}

} // namespace

void KeepTableChoice(const std::vector<STableInfo>& before, std::vector<STableInfo>& listed) {
    std::map<TableKey, std::uint8_t> chosen;
    for (const STableInfo& table : before)
        chosen.emplace(KeyOf(table), table.SELECTED);
    for (STableInfo& table : listed)
        if (auto found = chosen.find(KeyOf(table)); found != chosen.end())
            table.SELECTED = found->second;
}

void KeepDatabaseChoice(const std::vector<SDatabaseInfo>& before, std::vector<SDatabaseInfo>& listed) {
    std::map<std::string, const SDatabaseInfo*> byName;
    for (const SDatabaseInfo& database : before)
        byName.emplace(database.DATABASE, &database);
    for (SDatabaseInfo& database : listed) {
        const auto found = byName.find(database.DATABASE);
        if (found == byName.end())
            continue;
        const SDatabaseInfo& former = *found->second;
        // A database chosen wholly before, by all of its tables or by its own mark when it had
        // none, takes every freshly listed table, new ones included.
        if (SelectedByTables(former.TABLES, former.SELECTED) == Selected::Whole) {
            for (STableInfo& table : database.TABLES)
                table.SELECTED = Selected::Whole;
            database.SELECTED = Selected::Whole;
            continue;
        }
        KeepTableChoice(former.TABLES, database.TABLES);
        // The former database mark serves only when the fresh listing has no tables.
        database.SELECTED = SelectedByTables(database.TABLES, former.SELECTED);
    }
}

void KeepExportChoice(std::vector<STableInfo>& exportTables, std::vector<STableInfo>& listed) {
    std::map<TableKey, std::size_t> position;
    for (std::size_t i = 0; i < listed.size(); ++i)
        position.emplace(KeyOf(listed[i]), i);
    std::vector<STableInfo> kept;
    std::vector<bool> taken(listed.size(), false);
    for (STableInfo& table : exportTables) {
        const auto found = position.find(KeyOf(table));
        // Stored tables the server no longer lists, and repeats of one already kept, are dropped.
        if (found == position.end() || taken[found->second])
            continue;
        taken[found->second] = true;
        // The type comes from the fresh listing, so the row text follows what the server now
        // reports.
        table.TABLE_TYPE = listed[found->second].TABLE_TYPE;
        kept.push_back(std::move(table));
    }
    exportTables = std::move(kept);
    std::vector<STableInfo> left;
    for (std::size_t i = 0; i < listed.size(); ++i)
        if (!taken[i])
            left.push_back(std::move(listed[i]));
    // listed ends with only the tables not exported, in listing order.
    listed = std::move(left);
}

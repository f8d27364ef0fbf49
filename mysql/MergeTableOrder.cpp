/*
 * Finds the chosen tables of a database whose rows live elsewhere and whose definitions name a
 * table of a database written later. It then either warns about each such pair or keeps the table
 * to write after every database. Plan runs as the walk enters each database, Deferred is asked
 * about that database's tables, and WriteDeferred runs once at the end. DeferOutOfOrder must come
 * before the Plan calls it should affect. The deferral list holds pointers to the walk's database
 * records, which WriteDeferred dereferences, so those records must still exist then.
 */
#include "mysql/MergeTableOrder.h"

#include "mysql/DumpChosenEntries.h"
#include "mysql/DumpNames.h"
#include "mysql/OrderViewsByUse.h"
#include "mysql/ServerTextQuoting.h"

#include <algorithm>
#include <memory>

std::vector<SObjectName> UnitedOfLaterDatabases(const DumpedDatabases& dumped, const std::string& database,
                                                const std::set<SObjectName>& united) {
    std::vector<SObjectName> later;
    // The set's order (database, then name) is kept, so warnings come out in that order.
    for (const SObjectName& table : united)
        if (dumped.WritesAfter(table.database, database))
            later.push_back(table);
    return later;
}

MergeTableOrder::MergeTableOrder(IDumpWalk& walk, IRunLog& log, const SDumpSettings& dump)
    : m_walk(walk), m_log(log), m_dump(dump) {}

void MergeTableOrder::DeferOutOfOrder() {
    m_defer = true;
}

void MergeTableOrder::Plan(const SDatabaseInfo& database, const CDumpShortcuts& shortcuts,
                           const DumpedDatabases& dumped) {
    if (!dumped.Writes(database.DATABASE))
        return;
    for (const std::string& table : ChosenTables(database, false)) {
        if (!shortcuts.HoldsRowsElsewhere(table))
            continue;
        const std::vector<SObjectName> later =
            UnitedOfLaterDatabases(dumped, database.DATABASE, TablesNamedBy(table));
        if (later.empty())
            continue;
        // Without deferral, each later table gets its own warning line, and the table stays in its
        // usual place.
        if (!m_defer) {
            for (const SObjectName& united : later)
                m_log.LogWarning(MergeTableOfLaterDatabaseWarning(database.DATABASE, table, united));
            continue;
        }
        // Entries are grouped per database visit: a new one starts whenever the database differs
        // from the last entry's. The comparison is by address, not by name.
        if (m_deferred.empty() || m_deferred.back().first != &database)
            m_deferred.push_back({&database, {}});
        m_deferred.back().second.push_back(table);
    }
}

bool MergeTableOrder::Deferred(const SDatabaseInfo* database, const std::string& table) const {
    // Only the last entry is checked, because it belongs to the database that Plan saw most
    // recently.
    if (m_deferred.empty() || m_deferred.back().first != database)
        return false;
    const std::vector<std::string>& tables = m_deferred.back().second;
    return std::find(tables.begin(), tables.end(), table) != tables.end();
}

void MergeTableOrder::WriteDeferred(bool inStream, const std::function<void(const std::string&)>& steps) {
    for (const auto& [database, tables] : m_deferred) {
        // When the database cannot be entered again, or the dump must end, its tables are skipped.
        // The loop still finishes, so the list is cleared either way.
        if (m_walk.MustEnd() || !m_walk.EnterAgain(*database, inStream, true))
            continue;
        for (const std::string& table : tables) {
            if (m_walk.MustEnd())
                break;
            steps(table);
        }
    }
    m_deferred.clear();
}

std::set<SObjectName> MergeTableOrder::TablesNamedBy(const std::string& table) const {
    // The definition with its names quoted: the tables of other databases a MERGE table unites
    // stand there as `database`.`table` (NamesUsed).
    AskForQuotedNames(m_dump);
    CSqlConnection& source = *m_dump.source;
    if (!source.Query("SHOW CREATE TABLE " + QuoteName(m_dump.database, 1) + "." + QuoteName(table, 1)))
        return {};
    std::unique_ptr<CSqlResult> result = source.StoreResult();
    // Field 1 holds the definition. A refused query, an empty result or a NULL text yields no
    // names, so the table is neither deferred nor warned about.
    if (!result || result->NumFields() < 2 || !result->FetchRow() || result->IsNull(1))
        return {};
    return NamesUsed(result->View(1));
}

std::string MergeTableOfLaterDatabaseWarning(const std::string& database, const std::string& table,
                                             const SObjectName& united) {
    const std::string& later = united.database;
    return "The table " + database + "." + table + " unites the table " + later + "." + united.name +
           ", and the database " + later + " comes after " + database +
           " in this run: replayed in the order written, a trigger of " + database + "." + table +
           ", and a view reading it in a file of its own database, are created before " + later + "." +
           united.name + " exists and fail (replay a dump of " + later + " first)";
}

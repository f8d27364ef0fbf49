// The tables whose rows live elsewhere (MERGE) that unite a table of a database the walk of the dump
// order writes later: deferred to after the tables of every database, or named in a warning line.

#include "mysql/CDumpOrder.h"

#include "mysql/DumpChosenEntries.h"
#include "mysql/DumpNames.h"
#include "mysql/OrderViewsByUse.h"
#include "mysql/ServerTextQuoting.h"

#include <algorithm>
#include <memory>

// For each chosen table with rows elsewhere, in a database the walk writes, looks at the tables
// its definition names. Without deferring, it logs one warning per united table of a later
// database. With deferring, the first such table defers it.
void CDumpOrder::WarnOfMergeTablesOutOfOrder(const SDatabaseInfo& database) {
    if (!m_dumped.Writes(database.DATABASE))
        return;
    for (const std::string& table : ChosenTables(database, false)) {
        if (!m_shortcuts.HoldsRowsElsewhere(table))
            continue;
        for (const SObjectName& united : TablesNamedBy(table)) {
            if (!m_dumped.WritesAfter(united.database, database.DATABASE))
                continue;
            if (!m_deferMergeTables) {
                m_steps.LogWarning(MergeTableOfLaterDatabaseWarning(database.DATABASE, table, united));
                continue;
            }
            // Deferred tables are grouped by database in walk order: a new group starts only when
            // the last group belongs to another database.
            if (m_deferred.empty() || m_deferred.back().first != &database)
                m_deferred.push_back({&database, {}});
            m_deferred.back().second.push_back(table);
            // One later united table is enough to defer the table; the rest are not looked at.
            break;
        }
    }
}

// Only the last group is searched, and only when it belongs to the database the run selected last.
bool CDumpOrder::Deferred(const std::string& table) const {
    if (m_deferred.empty() || m_deferred.back().first != m_current)
        return false;
    const std::vector<std::string>& tables = m_deferred.back().second;
    return std::find(tables.begin(), tables.end(), table) != tables.end();
}

// Each group's database is entered again with its shortcuts before steps writes its tables. The
// list is emptied afterwards, even when the dump ended early.
void CDumpOrder::DeferredMergeTables(bool inStream, const std::function<void(const std::string&)>& steps) {
    for (const auto& [database, tables] : m_deferred)
        if (!m_steps.MustEnd() && EnterAgain(*database, inStream, true))
            ForEachName(tables, steps);
    m_deferred.clear();
}

std::set<SObjectName> CDumpOrder::TablesNamedBy(const std::string& table) {
    // The definition with its names quoted: the tables of other databases a MERGE table unites
    // stand there as `database`.`table` (NamesUsed).
    AskForQuotedNames(m_dump);
    CSqlConnection& source = *m_dump.source;
    if (!source.Query("SHOW CREATE TABLE " + QuoteName(m_dump.database, 1) + "." + QuoteName(table, 1)))
        return {};
    std::unique_ptr<CSqlResult> result = source.StoreResult();
    // A failed query, no row, fewer than two columns or a NULL definition all give an empty set,
    // so the table counts as uniting nothing of a later database.
    if (!result || result->NumFields() < 2 || !result->FetchRow() || result->IsNull(1))
        return {};
    return NamesUsed(result->View(1));
}

std::string MergeTableOfLaterDatabaseWarning(const std::string& database, const std::string& table,
                                             const SObjectName& united) {
    // Example: for db1.m uniting db2.t, with db2 after db1, the line names both tables and says to
    // replay a dump of db2 first.
    const std::string& later = united.database;
    return "The table " + database + "." + table + " unites the table " + later + "." + united.name +
           ", and the database " + later + " comes after " + database +
           " in this run: replayed in the order written, a trigger of " + database + "." + table +
           ", and a view reading it in a file of its own database, are created before " + later + "." +
           united.name + " exists and fail (replay a dump of " + later + " first)";
}

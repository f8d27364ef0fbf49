#pragma once
// The tables whose rows live elsewhere (CDumpShortcuts::HoldsRowsElsewhere) in the walk of the dump
// order (CDumpOrder). They come after the other tables of their database, without rows
// (InCreateOrder): a MERGE table opens the tables it unites, for its lock and its triggers. One that
// unites a table of a database the walk writes later cannot be replayed in the order written: in one
// stream and in the per-object streams it is deferred, with its triggers, to after the tables of
// every database (before the sequences' states), its database entered again with its shortcuts; a
// stream per database cannot put it after a later database's file, and names it with each such table
// in a warning line before its database is written, as its triggers, and the views that read it in
// its file, fail there.

#include "model/SDatabaseInfo.h"
#include "mysql/CDumpShortcuts.h"
#include "mysql/DumpedDatabases.h"
#include "mysql/IDumpWalk.h"
#include "mysql/IRunLog.h"
#include "mysql/SDumpSettings.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The tables, of those that a table of the database unites (in their order), that the walk writes
// with a database after it (DumpedDatabases::WritesAfter).
std::vector<SObjectName> UnitedOfLaterDatabases(const DumpedDatabases& dumped, const std::string& database,
                                                const std::set<SObjectName>& united);

class MergeTableOrder {
public:
    MergeTableOrder(IDumpWalk& walk, IRunLog& log, const SDumpSettings& dump);

    // The shape defers the tables that unite a table of a later database (one stream, a stream per
    // object) rather than naming them (a stream per database).
    void DeferOutOfOrder();
    // When the walk enters the database (the current one of the settings): each chosen table of it
    // whose rows live elsewhere that unites a table of a database the walk writes later
    // (UnitedOfLaterDatabases, of the tables its definition names) is deferred, or named with each
    // such table in a warning line. Nothing for a database the walk does not write.
    void Plan(const SDatabaseInfo& database, const CDumpShortcuts& shortcuts, const DumpedDatabases& dumped);
    // Whether the table of the database, which the walk entered last, is deferred.
    bool Deferred(const SDatabaseInfo* database, const std::string& table) const;
    // The steps of each deferred table, each database entered again (IDumpWalk::EnterAgain with
    // inStream, and its shortcuts), until the dump ends; the deferrals are cleared.
    void WriteDeferred(bool inStream, const std::function<void(const std::string&)>& steps);

private:
    // The tables of other databases that the definition of the current database's table names
    // (SHOW CREATE TABLE, NamesUsed); none when it cannot be read.
    std::set<SObjectName> TablesNamedBy(const std::string& table) const;

    IDumpWalk& m_walk;
    IRunLog& m_log;
    const SDumpSettings& m_dump;
    bool m_defer = false;
    // The databases with tables deferred to after the tables of every database, with those tables.
    std::vector<std::pair<const SDatabaseInfo*, std::vector<std::string>>> m_deferred;
};

// The warning line of a chosen MERGE table of the database that unites a table of a database dumped
// after it.
std::string MergeTableOfLaterDatabaseWarning(const std::string& database, const std::string& table,
                                             const SObjectName& united);

#include "support/DumpWholeDatabase.h"

#include "engine/DumpSettingsForRun.h"
#include "mysql/DetectAndSetCharset.h"
#include "mysql/DumpDatabase.h"
#include "mysql/DumpEvents.h"
#include "mysql/DumpHeader.h"
#include "mysql/DumpLayout.h"
#include "mysql/DumpRoutines.h"
#include "mysql/DumpTableRows.h"
#include "mysql/DumpTableStructure.h"
#include "mysql/DumpTablespaces.h"
#include "mysql/DumpTriggers.h"
#include "mysql/DumpViews.h"
#include "mysql/ListTablesAndViews.h"

namespace testsupport {

std::vector<std::string> DumpDatabaseLayout(CSqlConnection& source, CSqlConnection* destination,
                                            CDumpFile* file, const SMySQLServer& server,
                                            const std::string& database, const std::string& target,
                                            const SBackupOptions& options, IRunLog& log) {
    std::vector<std::string> failed;
    // step returns the result unchanged, so it can be chained with && to skip a table's later
    // steps.
    auto step = [&](const std::string& name, bool result) {
        if (!result)
            failed.push_back(name);
        return result;
    };
    SDumpRun run;
    run.server = server;
    run.options = options;
    // A fixed run time, so the dump is the same on every run.
    run.runTime = platform::DateTime::FromParts(2024, 3, 5, 7, 8, 9);
    // With SET_NAMES, the source's charset is detected (first call, with 0) before the settings
    // are built; otherwise "utf8" is used.
    run.serverCharset = options.SET_NAMES == 1
                            ? DetectAndSetCharset(source, 0, source.ServerVersion(), server.CHAR_SET)
                            : "utf8";
    SDumpSettings dump = DumpSettingsForRun(run, &source, file, destination, log, nullptr);
    dump.database = database;
    dump.targetDatabase = target;
    // Compared below with the version constants. Below kDumpVersionTriggersAndRoutines, triggers,
    // functions and procedures are all skipped.
    const unsigned long version = dump.version;

    step("header", DumpHeader(dump));
    if (options.TABLESPACES == 1 && version >= kDumpVersionEventsAndTablespaces)
        step("tablespaces", DumpTablespacesOfDatabases(dump, {database}));

    // On failure, the result holds at most "header", "tablespaces" and this step; nothing else is
    // written, not even the footer.
    if (!step("select " + database, source.SelectDb(database)))
        return failed;
    if (options.SET_NAMES == 1)
        DetectAndSetCharset(source, 1, version, server.CHAR_SET);
    std::vector<STableInfo> tables;
    ListTablesAndViews(source, version, database, tables);
    for (STableInfo& table : tables)
        table.SELECTED = Selected::Whole;

    // Locking counts only when the option is set and LockTablesForRead succeeds. A failed lock is
    // not recorded as a step; the tables are just dumped unlocked.
    const bool locked = options.LOCK_TABLES == 1 && LockTablesForRead(dump, tables);
    if (options.ADD_CREATE_DATABASE == 1)
        step("database", DumpCreateDatabase(dump));
    bool anyView = false;
    for (const STableInfo& table : tables) {
        const std::string& name = table.TABLE_NAME;
        if (table.TABLE_TYPE == TableType::View) {
            anyView = true;
            step("stand-in " + name, DumpViewStandIn(dump, name));
            continue;
        }
        // Types other than table and view are skipped entirely.
        if (table.TABLE_TYPE != TableType::Table)
            continue;
        // A failed structure skips that table's rows and triggers; a failed rows step skips its
        // triggers.
        if (options.STRUCTURE == 1 && !step("structure " + name, DumpTableStructure(dump, name)))
            continue;
        if (options.RECORDS == 1 && !step("rows " + name, DumpTableRows(dump, name)))
            continue;
        if (options.TRIGGERS == 1 && version >= kDumpVersionTriggersAndRoutines)
            step("triggers " + name, DumpTriggers(dump, name));
    }
    for (const STableInfo& table : tables)
        if (anyView && table.TABLE_TYPE == TableType::View)
            step("view " + table.TABLE_NAME, DumpViewStructure(dump, table.TABLE_NAME));
    // Tables are unlocked before the routines and events are written.
    if (locked)
        UnlockTables(source);
    if (options.FUNCTIONS == 1 && version >= kDumpVersionTriggersAndRoutines)
        step("functions", DumpFunctions(dump));
    if (options.PROCEDURES == 1 && version >= kDumpVersionTriggersAndRoutines)
        step("procedures", DumpProcedures(dump));
    if (options.EVENTS == 1 && version >= kDumpVersionEventsAndTablespaces)
        step("events", DumpEvents(dump));
    // Written even when earlier table steps failed.
    step("footer", DumpFooter(dump));
    return failed;
}

} // namespace testsupport

#include "support/DumpWholeDatabase.h"

#include "model/SBufferOptions.h"
#include "model/SIniSettings.h"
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
                                            const SBackupOptions& options, CTaskItem& task) {
    std::vector<std::string> failed;
    auto step = [&](const std::string& name, int result) {
        if (result == 0)
            failed.push_back(name);
        return result != 0;
    };
    const unsigned long version = source.ServerVersion();
    const std::string lineEnd = options.USE_LINE_RETURN == 1 ? "\n" : "\r\n";
    const int quote = options.QUOTE_NAMES != 0 ? 1 : 0;
    const int binary = version >= kDumpVersionCharacterSets ? 1 : 0;
    std::string charset =
        options.SET_NAMES == 1 ? DetectAndSetCharset(source, 0, version, server.CHAR_SET) : "utf8";

    step("header",
         DumpHeader(destination, file, server, source.ServerInfo(), lineEnd,
                    platform::DateTime::FromParts(2024, 3, 5, 7, 8, 9), quote, 1, options, charset, task));
    if (options.TABLESPACES == 1 && version >= kDumpVersionEventsAndTablespaces)
        step("tablespaces", DumpTablespacesOfDatabases(source, destination, file, {database}, lineEnd, task));

    if (!step("select " + database, source.SelectDb(database) ? 1 : 0))
        return failed;
    if (options.SET_NAMES == 1)
        charset = DetectAndSetCharset(source, 1, version, server.CHAR_SET);
    std::vector<STableInfo> tables;
    ListTablesAndViews(source, version, database, tables);
    for (STableInfo& table : tables)
        table.SELECTED = 2;

    const bool locked =
        options.LOCK_TABLES == 1 && LockTablesForRead(source, database, tables, version, quote);
    if (options.ADD_CREATE_DATABASE == 1)
        step("database",
             DumpCreateDatabase(source, destination, file, database, lineEnd, quote, target, task));
    bool anyView = false;
    for (const STableInfo& table : tables) {
        const std::string& name = table.TABLE_NAME;
        if (table.TABLE_TYPE == 2) {
            anyView = true;
            step("stand-in " + name, DumpViewStandIn(source, destination, file, database, name, lineEnd,
                                                     quote, options, binary, charset, target, task));
            continue;
        }
        if (table.TABLE_TYPE != 1)
            continue;
        if (options.STRUCTURE == 1 &&
            !step("structure " + name, DumpTableStructure(source, destination, file, database, name, options,
                                                          lineEnd, quote, binary, charset, target, task)))
            continue;
        if (options.RECORDS == 1 &&
            !step("rows " + name, DumpTableRows(source, destination, file, database, name, lineEnd, quote,
                                                options, SBufferOptions(), SIniSettings(), target, task)))
            continue;
        if (options.TRIGGERS == 1 && version >= kDumpVersionTriggersAndRoutines)
            step("triggers " + name, DumpTriggers(source, destination, file, database, name, lineEnd, quote,
                                                  options, binary, charset, target, task));
    }
    for (const STableInfo& table : tables)
        if (anyView && table.TABLE_TYPE == 2)
            step("view " + table.TABLE_NAME,
                 DumpViewStructure(source, destination, file, database, table.TABLE_NAME, lineEnd, quote,
                                   options, binary, charset, target, task));
    if (locked)
        UnlockTables(source);
    if (options.FUNCTIONS == 1 && version >= kDumpVersionTriggersAndRoutines)
        step("functions", DumpFunctions(source, destination, file, database, lineEnd, quote, options, binary,
                                        charset, target, task));
    if (options.PROCEDURES == 1 && version >= kDumpVersionTriggersAndRoutines)
        step("procedures", DumpProcedures(source, destination, file, database, lineEnd, quote, options,
                                          binary, charset, target, task));
    if (options.EVENTS == 1 && version >= kDumpVersionEventsAndTablespaces)
        step("events", DumpEvents(source, destination, file, database, lineEnd, quote, options, binary,
                                  charset, target, task));
    step("footer", DumpFooter(destination, file, lineEnd, quote, 1, options, task));
    return failed;
}

} // namespace testsupport

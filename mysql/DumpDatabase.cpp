/*
 * Writes a database's CREATE DATABASE and USE statements through a statement list, made out for
 * the target database. It also takes or releases a read lock of the chosen tables on the source
 * connection.
 */
#include "mysql/DumpDatabase.h"

#include "model/TaskCodes.h"
#include "mysql/CResultsCharsetSwitch.h"
#include "mysql/CStatementList.h"
#include "mysql/DumpCharset.h"
#include "mysql/DumpNames.h"
#include "mysql/SystemSchemas.h"
#include "mysql/TextUtil.h"

bool DumpCreateDatabase(const SDumpSettings& dump) {
    CSqlConnection& source = *dump.source;
    const std::string quotedDatabase = QuoteName(dump.database, dump.quote);
    const std::string quotedTarget = QuoteName(dump.targetDatabase, dump.quote);
    CStatementList list(dump);

    bool shown = false;
    {
        // The text goes into the dump, so it is read in the dump's character set.
        std::string charset = DumpCharacterSet(source.ServerVersion());
        // The braces limit the result character set switch to the SHOW query; no switch is made
        // when the server has no dump character set.
        CResultsCharsetSwitch inDumpCharset(source, !charset.empty(), charset);
        if (source.Query("SHOW CREATE DATABASE IF NOT EXISTS " + quotedDatabase)) {
            std::unique_ptr<CSqlResult> result = source.StoreResult();
            if (result && result->FetchRow()) {
                shown = true;
                // A row whose text is NULL still counts as shown, so neither the server's
                // statement nor the fallback is written.
                if (!result->IsNull(1)) {
                    std::string create = ReplaceAll(result->Text(1), quotedDatabase, quotedTarget);
                    // A second pass with the lower-case spelling catches a text that names the
                    // database in lower case, e.g. `shop` for the database Shop.
                    create = ReplaceAll(std::move(create), ToLower(quotedDatabase), quotedTarget);
                    list.Add(std::move(create));
                    list.Add("USE " + quotedTarget);
                }
            }
        }
    }
    // Reached when the query failed or returned no row.
    if (!shown) {
        list.Add("CREATE DATABASE /*!32312 IF NOT EXISTS*/ " + quotedTarget);
        list.Add("USE " + quotedTarget);
    }
    // The 0 here, unlike the 1 the other writers pass, is the flag that stops a destination at the
    // first refused statement.
    return list.FinalFlush(";", 0);
}

bool LockTablesForRead(const SDumpSettings& dump, const std::vector<STableInfo>& tables) {
    if ((dump.version > 50002 && dump.database == "information_schema") ||
        (dump.version > 50502 && dump.database == "performance_schema"))
        return false;
    std::string sql = "LOCK TABLES ";
    bool any = false;
    for (const STableInfo& table : tables) {
        if (table.SELECTED == Selected::NotChosen || table.TABLE_TYPE != TableType::Table ||
            IsServerLogTable(dump.database, table.TABLE_NAME))
            continue;
        // Each table is named by its own DATABASE field, and every entry ends in a comma.
        sql += QuoteName(table.DATABASE, dump.quote) + "." + QuoteName(table.TABLE_NAME, dump.quote) +
               " READ /*!32311 LOCAL */,";
        any = true;
    }
    if (!any)
        return false;
    // Drops the comma after the last table; reached only when at least one table was added.
    sql.pop_back();
    return dump.source->Query(sql);
}

bool UnlockTables(CSqlConnection& source) {
    return source.Query("UNLOCK TABLES");
}

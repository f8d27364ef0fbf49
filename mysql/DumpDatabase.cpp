#include "mysql/DumpDatabase.h"

#include "mysql/CResultsCharsetSwitch.h"
#include "mysql/CStatementList.h"
#include "mysql/DumpCharset.h"
#include "mysql/DumpNames.h"
#include "mysql/TextUtil.h"

int DumpCreateDatabase(CSqlConnection& source, CSqlConnection* destination, CDumpFile* file,
                       const std::string& database, const std::string& lineEnd, int quote,
                       const std::string& targetDatabase, CTaskItem& task) {
    const std::string quotedDatabase = QuoteName(database, quote);
    const std::string quotedTarget = QuoteName(targetDatabase, quote);
    CStatementList list(destination, file, lineEnd, task);

    bool shown = false;
    {
        // The text goes into the dump, so it is read in the dump's character set.
        std::string charset = DumpCharacterSet(source.ServerVersion());
        CResultsCharsetSwitch inDumpCharset(source, !charset.empty(), charset);
        if (source.Query("SHOW CREATE DATABASE IF NOT EXISTS " + quotedDatabase)) {
            std::unique_ptr<CSqlResult> result = source.StoreResult();
            if (result && result->FetchRow()) {
                shown = true;
                if (!result->IsNull(1)) {
                    std::string create = ReplaceAll(result->Text(1), quotedDatabase, quotedTarget);
                    create = ReplaceAll(std::move(create), ToLower(quotedDatabase), quotedTarget);
                    list.Add(std::move(create));
                    list.Add("USE " + quotedTarget);
                }
            }
        }
    }
    if (!shown) {
        list.Add("CREATE DATABASE /*!32312 IF NOT EXISTS*/ " + quotedTarget);
        list.Add("USE " + quotedTarget);
    }
    return list.FinalFlush(";", 0);
}

int LockTablesForRead(CSqlConnection& source, const std::string& database,
                      const std::vector<STableInfo>& tables, unsigned long serverVersion, int quote) {
    if ((serverVersion > 50002 && database == "information_schema") ||
        (serverVersion > 50502 && database == "performance_schema"))
        return 0;
    std::string sql = "LOCK TABLES ";
    bool any = false;
    for (const STableInfo& table : tables) {
        if (table.SELECTED == 0 || table.TABLE_TYPE != 1)
            continue;
        sql += QuoteName(table.DATABASE, quote) + "." + QuoteName(table.TABLE_NAME, quote) +
               " READ /*!32311 LOCAL */,";
        any = true;
    }
    if (!any)
        return 0;
    sql.pop_back();
    return source.Query(sql) ? 1 : 0;
}

int UnlockTables(CSqlConnection& source) {
    return source.Query("UNLOCK TABLES") ? 1 : 0;
}

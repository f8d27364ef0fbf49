#include "mysql/DumpTableStructure.h"

#include "mysql/CResultsCharsetSwitch.h"
#include "mysql/CStatementList.h"
#include "mysql/DumpNames.h"
#include "mysql/TextUtil.h"

int DumpTableStructure(CSqlConnection& source, CSqlConnection* destination, CDumpFile* file,
                       const std::string& database, const std::string& table, const SBackupOptions& options,
                       const std::string& lineEnd, int quote, int binary, const std::string& /*characterSet*/,
                       const std::string& /*targetDatabase*/, CTaskItem& task) {
    const std::string quotedDatabase = QuoteName(database, quote);
    const std::string prefix = quotedDatabase + ".";
    const std::string quotedTable = QuoteName(table, quote);
    const std::string lowerTable = ToLower(table);
    const bool logTable =
        ToLower(database) == "mysql" && (lowerTable == "general_log" || lowerTable == "slow_log");

    source.Query(quote != 0 ? "SET SQL_QUOTE_SHOW_CREATE=1" : "SET SQL_QUOTE_SHOW_CREATE=0");
    std::string create;
    {
        CResultsCharsetSwitch inBinary(source, binary != 0, "binary");
        if (!inBinary.Switched())
            return 0;
        if (!source.Query("SHOW CREATE TABLE " + quotedDatabase + "." + quotedTable))
            return 0;
        std::unique_ptr<CSqlResult> result = source.StoreResult();
        if (!result || !inBinary.Restore())
            return 0;
        if (result->FetchRow())
            create = result->Text(1);
    }
    if (create.size() < 14)
        return 0;
    if (logTable)
        create.erase(0, 13);

    CStatementList list(destination, file, lineEnd, task);
    if (options.ADD_DROP_TABLE == 1 && !logTable)
        list.Add(RemoveDatabasePrefix("DROP TABLE IF EXISTS " + quotedTable, prefix));
    list.Add("/*!40101 SET @saved_cs_client     = @@character_set_client */");
    list.Add("/*!40101 SET character_set_client = utf8 */");
    list.Add(RemoveDatabasePrefix((logTable ? "CREATE TABLE IF NOT EXISTS " : "") + create, prefix));
    list.Add("/*!40101 SET character_set_client = @saved_cs_client */");
    return list.FinalFlush(";", 1);
}

#include "mysql/DumpTableStructure.h"

#include "mysql/CResultsCharsetSwitch.h"
#include "mysql/CStatementList.h"
#include "mysql/DumpNames.h"
#include "mysql/SystemSchemas.h"

bool DumpTableStructure(const SDumpSettings& dump, const std::string& table) {
    CSqlConnection& source = *dump.source;
    const std::string quotedDatabase = QuoteName(dump.database, dump.quote);
    const std::string quotedTable = QuoteName(table, dump.quote);
    const bool logTable = IsServerLogTable(dump.database, table);

    if (!dump.shortcuts || !dump.shortcuts->QuoteShowCreateSent(dump.quote))
        source.Query(dump.quote != 0 ? "SET SQL_QUOTE_SHOW_CREATE=1" : "SET SQL_QUOTE_SHOW_CREATE=0");
    std::string create;
    {
        CResultsCharsetSwitch inBinary(source, dump.binary != 0, "binary");
        if (!inBinary.Switched())
            return false;
        if (!source.Query("SHOW CREATE TABLE " + quotedDatabase + "." + quotedTable))
            return false;
        std::unique_ptr<CSqlResult> result = source.StoreResult();
        if (!result || !inBinary.Restore())
            return false;
        if (result->FetchRow())
            create = result->Text(1);
    }
    if (create.size() < 14)
        return false;
    if (logTable)
        create.erase(0, 13);

    CStatementList list(dump);
    if (dump.options.ADD_DROP_TABLE == 1 && !logTable)
        list.Add("DROP TABLE IF EXISTS " + quotedTable);
    list.Add("/*!40101 SET @saved_cs_client     = @@character_set_client */");
    list.Add("/*!40101 SET character_set_client = utf8 */");
    list.Add(
        RemoveDatabaseQualifier((logTable ? "CREATE TABLE IF NOT EXISTS " : "") + create, dump.database));
    list.Add("/*!40101 SET character_set_client = @saved_cs_client */");
    return list.FinalFlush(";", 1);
}

/*
 * Reads the server's CREATE TABLE text for one table and lists it as an optional drop, the create
 * statement and the lines that save, set and restore character_set_client. The text is read under
 * a temporary binary result character set, which is restored before anything is listed. It then
 * passes through the four-byte default rewrite, the target rewrite and the quote-flag rewrite, in
 * that order, and everything goes out in one final flush.
 */
#include "mysql/DumpTableStructure.h"

#include "mysql/CResultsCharsetSwitch.h"
#include "mysql/CStatementList.h"
#include "mysql/DatabaseQualifier.h"
#include "mysql/DumpCharset.h"
#include "mysql/DumpNames.h"
#include "mysql/FourByteDefaults.h"
#include "mysql/ServerTextQuoting.h"
#include "mysql/SystemSchemas.h"

#include <algorithm>
#include <utility>

bool DumpTableStructure(const SDumpSettings& dump, const std::string& table) {
    CSqlConnection& source = *dump.source;
    const std::string quotedDatabase = QuoteName(dump.database, dump.quote);
    const std::string quotedTable = QuoteName(table, dump.quote);
    const bool logTable = IsServerLogTable(dump.database, table);

    AskForQuotedNames(dump);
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
    // At least 14 bytes are required, so that dropping the 13-byte head for a log table still
    // leaves text behind.
    if (create.size() < 14)
        return false;
    create = WithFourByteDefaults(source, dump.database, table, std::move(create), dump.log);
    // The first 13 bytes, the "CREATE TABLE " head, are dropped here, and "CREATE TABLE IF NOT
    // EXISTS " is put in their place when the statement is listed.
    if (logTable)
        create.erase(0, 13);

    CStatementList list(dump);
    if (dump.options.ADD_DROP_TABLE == 1 && !logTable)
        list.Add("DROP TABLE IF EXISTS " + quotedTable);
    list.Add("/*!40101 SET @saved_cs_client     = @@character_set_client */");
    // The text was read as the server keeps it, 4-byte characters of defaults, generated columns
    // and checks included: utf8mb3 would make each of them a question mark.
    const std::string client = DumpCharacterSet(std::min(dump.version, dump.destinationVersion));
    list.Add("/*!40101 SET character_set_client = " + (client.empty() ? "utf8" : client) + " */");
    create = DefinitionForTarget(dump, EDefinitionKind::Table, table, create);
    list.Add((logTable ? "CREATE TABLE IF NOT EXISTS " : "") + NamesUnderQuoteFlag(dump, std::move(create)));
    list.Add("/*!40101 SET character_set_client = @saved_cs_client */");
    return list.FinalFlush(";", 1);
}

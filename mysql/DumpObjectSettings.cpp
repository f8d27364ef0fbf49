#include "mysql/DumpObjectSettings.h"

std::unique_ptr<CSqlResult> QueryStored(CSqlConnection& source, const std::string& sql) {
    if (!source.Query(sql))
        return nullptr;
    return source.StoreResult();
}

std::optional<std::string> ReadDatabaseCollation(CSqlConnection& source) {
    std::unique_ptr<CSqlResult> result = QueryStored(source, "select @@collation_database");
    if (!result || !result->FetchRow())
        return std::nullopt;
    // Column 0 of the first row, as text.
    return result->Text(0);
}

void AddCreationCharsets(CStatementList& list, const std::string& characterSetClient,
                         const std::string& collationConnection) {
    list.Add("/*!50003 SET @saved_cs_client      = @@character_set_client */");
    list.Add("/*!50003 SET @saved_cs_results     = @@character_set_results */");
    list.Add("/*!50003 SET @saved_col_connection = @@collation_connection */");
    list.Add("/*!50003 SET character_set_client  = " + characterSetClient + " */");
    // character_set_results takes characterSetClient as well; only the collation has an argument
    // of its own.
    list.Add("/*!50003 SET character_set_results = " + characterSetClient + " */");
    list.Add("/*!50003 SET collation_connection  = " + collationConnection + " */");
}

void AddRestoreCharsets(CStatementList& list) {
    list.Add("/*!50003 SET character_set_client  = @saved_cs_client */");
    list.Add("/*!50003 SET character_set_results = @saved_cs_results */");
    list.Add("/*!50003 SET collation_connection  = @saved_col_connection */");
}

void AddCreationSqlMode(CStatementList& list, CSqlConnection& source, const std::string& sqlMode) {
    list.Add("/*!50003 SET @saved_sql_mode       = @@sql_mode */");
    // The source connection escapes the mode before it goes between single quotes, so a quote
    // inside it cannot end the literal.
    list.Add("/*!50003 SET sql_mode              = '" + source.EscapeString(sqlMode) + "' */");
}

void AddRestoreSqlMode(CStatementList& list) {
    list.Add("/*!50003 SET sql_mode              = @saved_sql_mode */");
}

/*
 * Writes views in two steps. DumpViewStandIn lists a view of the same column names, each selecting
 * the constant 1. DumpViewStructure lists the real definition: it reads SHOW CREATE TABLE, falling
 * back to information_schema.VIEWS when table locks refuse it. It then reads the view's check
 * option, definer, security and creation character sets, moves those clauses into versioned
 * comments, and writes the statement between lines that save, set and restore the client, results
 * and connection character settings. Both functions read under a temporary binary result character
 * set and end with one final flush.
 */
#include "mysql/DumpViews.h"

#include "mysql/CResultsCharsetSwitch.h"
#include "mysql/CStatementList.h"
#include "mysql/DatabaseQualifier.h"
#include "mysql/DumpNames.h"
#include "mysql/DumpObjectSettings.h"
#include "mysql/DumpObjectText.h"
#include "mysql/ServerTextQuoting.h"
#include "mysql/SystemSchemas.h"

#include <mysqld_error.h>

#include <optional>

namespace {

std::string DropView(const std::string& quotedView) {
    return "/*!50001 DROP VIEW IF EXISTS " + quotedView + "*/";
}

// A definer that cannot be split is quoted whole as one name.
std::string QuotedDefiner(std::string_view definer) {
    std::string user, host;
    if (!SplitDefiner(definer, user, host))
        return QuoteName(definer, 1);
    return QuoteName(user, 1) + "@" + QuoteName(host, 1);
}

// Both names are escaped into string literals for the information_schema queries.
std::string ViewCondition(CSqlConnection& source, const std::string& database, const std::string& view) {
    return " WHERE table_name='" + source.EscapeString(view) + "' AND table_schema='" +
           source.EscapeString(database) + "'";
}

// The CREATE VIEW statement as SHOW CREATE TABLE gives it (names quoted), from what
// information_schema.VIEWS holds: a session that holds table locks may not show a view it has not
// locked, but may read information_schema. The definition there names every table with its database.
std::optional<std::string> CreateViewFromInformationSchema(CSqlConnection& source,
                                                           const std::string& database,
                                                           const std::string& view) {
    std::unique_ptr<CSqlResult> result =
        QueryStored(source, "SELECT VIEW_DEFINITION, CHECK_OPTION, DEFINER, SECURITY_TYPE, ALGORITHM FROM "
                            "information_schema.VIEWS" +
                                ViewCondition(source, database, view));
    if (!result || !result->FetchRow())
        return std::nullopt;
    // Result columns, in query order: 0 definition, 1 check option, 2 definer, 3 security type, 4
    // algorithm.
    std::string create = "CREATE ALGORITHM=" + result->Text(4) +
                         " DEFINER=" + QuotedDefiner(result->View(2)) + " SQL SECURITY " + result->Text(3) +
                         " VIEW " + QuoteName(view, 1) + " AS " + result->Text(0);
    // NONE means no check option; CASCADED, for example, adds " WITH CASCADED CHECK OPTION".
    if (result->Text(1) != "NONE")
        create += " WITH " + result->Text(1) + " CHECK OPTION";
    return create;
}

// The statement with its names quoted, whatever the quote flag says for the dump.
std::optional<std::string> ReadViewCreate(const SDumpSettings& dump, const std::string& view) {
    CSqlConnection& source = *dump.source;
    AskForQuotedNames(dump);
    // Only ER_TABLE_NOT_LOCKED leads to the information_schema fallback; any other error gives no
    // statement.
    if (!source.Query("SHOW CREATE TABLE " + QuoteName(view, 1)))
        return source.Errno() == ER_TABLE_NOT_LOCKED
                   ? CreateViewFromInformationSchema(source, dump.database, view)
                   : std::nullopt;
    std::unique_ptr<CSqlResult> result = source.StoreResult();
    if (!result || !result->FetchRow())
        return std::nullopt;
    return result->Text(1);
}

// Puts the check option (at the end of the statement) and the definer with the SQL security (in
// its head, before any text of the definition) into comments of their own: the same words inside
// the definition's literals stay as they are.
std::string VersionedCreate(std::string create, const CSqlResult& settings) {
    const std::string checkOption = " WITH " + settings.Text(0) + " CHECK OPTION";
    if (settings.View(0) != "NONE" && create.ends_with(checkOption))
        create.insert(create.size() - checkOption.size() + 1, "*/ /*!50002 ");
    std::string user, host;
    SplitDefiner(settings.View(1), user, host);
    const std::string definer =
        "DEFINER=" + QuoteName(user, 1) + "@" + QuoteName(host, 1) + " SQL SECURITY " + settings.Text(2);
    // find takes the first occurrence, the one in the statement's head before the definition text.
    const std::size_t head = create.find(definer);
    if (head != std::string::npos) {
        // The closing text is inserted after the match first, so the offset head still holds for
        // the insert before it.
        create.insert(head + definer.size(), " */ /*!50001");
        create.insert(head, "*/ /*!50013 ");
    }
    return create;
}

// The view's statement (its names quoted) as the dump writes it.
std::string ViewAsDumped(const SDumpSettings& dump, const std::string& view, const std::string& create) {
    return NamesUnderQuoteFlag(dump, DefinitionForTarget(dump, EDefinitionKind::View, view, create));
}

} // namespace

bool DumpViewStandIn(const SDumpSettings& dump, const std::string& table) {
    CSqlConnection& source = *dump.source;
    const std::string quotedView = QuoteName(table, dump.quote);
    const bool addDrop = dump.options.ADD_DROP_TABLE == 1;

    std::unique_ptr<CSqlResult> fields;
    {
        CResultsCharsetSwitch inBinary(source, dump.binary != 0, "binary");
        if (!inBinary.Switched())
            return false;
        // The field query always back-quotes the name, while the listed statements follow
        // dump.quote.
        fields = QueryStored(source, "SHOW FIELDS FROM " + QuoteName(table, 1));
        if (!fields || !inBinary.Restore())
            return false;
    }

    CStatementList list(dump);
    // Server log tables never get a DROP TABLE.
    if (addDrop && !IsServerLogTable(dump.database, table))
        list.Add("DROP TABLE IF EXISTS " + quotedView);
    if (fields->NumRows() > 0) {
        if (addDrop)
            list.Add(DropView(quotedView));
        list.Add("SET @saved_cs_client     = @@character_set_client");
        list.Add("SET character_set_client = utf8");
        std::string standIn = "/*!50001 CREATE VIEW " + quotedView + " AS SELECT ";
        // For columns a and b this builds "SELECT  1 AS `a`, 1 AS `b`,", and the trailing comma is
        // then removed.
        while (fields->FetchRow())
            standIn += " 1 AS " + QuoteName(fields->View(0), dump.quote) + ",";
        standIn.pop_back();
        list.Add(standIn + "*/");
        list.Add("SET character_set_client = @saved_cs_client");
    }
    return list.FinalFlush(";", 0);
}

bool DumpViewStructure(const SDumpSettings& dump, const std::string& table) {
    CSqlConnection& source = *dump.source;
    CStatementList list(dump);

    CResultsCharsetSwitch inBinary(source, dump.binary != 0, "binary");
    if (!inBinary.Switched())
        return false;
    std::optional<std::string> create = ReadViewCreate(dump, table);
    if (!create)
        return false;
    // The DROP VIEW is listed whatever ADD_DROP_TABLE says.
    list.Add(DropView(QuoteName(table, dump.quote)));

    // If this query fails, the statement is wrapped unchanged and skips VersionedCreate and
    // ViewAsDumped.
    if (!source.Query("SELECT CHECK_OPTION, DEFINER, SECURITY_TYPE,        CHARACTER_SET_CLIENT, "
                      "COLLATION_CONNECTION FROM information_schema.views" +
                      ViewCondition(source, dump.database, table))) {
        // A server without the character sets of views: the statement as it is.
        list.Add("/*!50001 " + *create + " */");
    } else {
        std::unique_ptr<CSqlResult> settings = source.StoreResult();
        // A successful query with no row ends with false before any flush, so nothing is written.
        if (!settings || !settings->FetchRow())
            return false;
        // The view's character_set_client is used for both the client and the results settings.
        const std::string characterSetClient = settings->Text(3);
        list.Add("/*!50001 SET @saved_cs_client          = @@character_set_client */");
        list.Add("/*!50001 SET @saved_cs_results         = @@character_set_results */");
        list.Add("/*!50001 SET @saved_col_connection     = @@collation_connection */");
        list.Add("/*!50001 SET character_set_client      = " + characterSetClient + " */");
        list.Add("/*!50001 SET character_set_results     = " + characterSetClient + " */");
        list.Add("/*!50001 SET collation_connection      = " + settings->Text(4) + " */");
        // VersionedCreate runs on the raw text before the target and quote-flag rewrites in
        // ViewAsDumped.
        list.Add(
            ViewAsDumped(dump, table, "/*!50001 " + VersionedCreate(std::move(*create), *settings) + " */"));
        list.Add("/*!50001 SET character_set_client      = @saved_cs_client */");
        list.Add("/*!50001 SET character_set_results     = @saved_cs_results */");
        list.Add("/*!50001 SET collation_connection      = @saved_col_connection */");
    }
    // The earlier character set is restored before the final flush; if restoring fails, nothing is
    // written.
    if (!inBinary.Restore())
        return false;
    return list.FinalFlush(";", 0);
}

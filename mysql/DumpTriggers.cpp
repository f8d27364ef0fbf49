/*
 * Writes a table's triggers, each from SHOW CREATE TRIGGER when the server answers it and
 * otherwise rebuilt from its SHOW TRIGGERS row. TriggerContext hands the shared list and settings
 * to both writers. Each writer flushes three times: the setup lines with ";", the CREATE text with
 * ";;", then the restore lines with ";". A failure is folded into ok rather than stopping the
 * dump. A binary result character set and binary names are switched on in that order, and undone
 * in reverse once the SHOW TRIGGERS result is released.
 */
#include "mysql/DumpTriggers.h"

#include "mysql/CBinaryNamesSwitch.h"
#include "mysql/CResultsCharsetSwitch.h"
#include "mysql/CStatementList.h"
#include "mysql/DatabaseQualifier.h"
#include "mysql/DumpNames.h"
#include "mysql/DumpObjectSettings.h"
#include "mysql/DumpObjectText.h"

namespace {

// Columns (from 0) of SHOW TRIGGERS and SHOW CREATE TRIGGER.
enum {
    // Indices into a SHOW TRIGGERS row; the sql_mode and definer columns are checked against
    // NumFields before use.
    kListName = 0,
    kListEvent = 1,
    kListStatement = 3,
    kListTiming = 4,
    kListSqlMode = 6,
    kListDefiner = 7
};
enum { kShowName = 0, kShowSqlMode = 1, kShowCreate = 2, kShowCharsetClient = 3, kShowCollation = 4 };

// Holds references only, so everything it points to must outlive the DumpTriggers call that builds
// it.
struct TriggerContext {
    const SDumpSettings& dump;
    CSqlConnection& source;
    CStatementList& list;
    const std::string& table;
    int quote;
    bool addDrop;
};

void AddDrop(const TriggerContext& c, const std::string& name) {
    if (c.addDrop)
        c.list.Add("/*!50032 DROP TRIGGER IF EXISTS " + QuoteName(name, c.quote) + " */");
}

// One row of SHOW CREATE TRIGGER.
bool WriteTrigger(const TriggerContext& c, const CSqlResult& row) {
    AddCreationCharsets(c.list, row.Text(kShowCharsetClient), row.Text(kShowCollation));
    AddCreationSqlMode(c.list, c.source, row.Text(kShowSqlMode));
    AddDrop(c, row.Text(kShowName));
    // Flush's result is compared with 0 and folded into ok, so a refused setup still lets the
    // trigger itself be tried.
    bool ok = c.list.Flush(";", 1) != 0;

    const SSqlQuoting quoting = QuotingOfSqlMode(row.View(kShowSqlMode));
    // The whole text is wrapped in one versioned comment, then split before " DEFINER=" and "
    // TRIGGER ", giving each part a comment of its own. Every step gets the quoting rules of the
    // trigger's own sql_mode.
    std::string create = VersionedComment("50003", row.View(kShowCreate), quoting);
    create = InsertBeforeFirst(std::move(create), " DEFINER=", "*/ /*!50017", quoting);
    create = InsertBeforeFirst(std::move(create), " TRIGGER ", "*/ /*!50003", quoting);
    // Flushed with ";;" as the terminator, this becomes "DELIMITER ;;", so the trigger body's own
    // semicolons do not end the statement on replay.
    c.list.Add("DELIMITER ");
    c.list.Add(DefinitionForTarget(c.dump, EDefinitionKind::Trigger, row.Text(kShowName), create, quoting));
    ok = c.list.Flush(";;", 1) != 0 && ok;

    // Flushed with ";", this gives back "DELIMITER ;".
    c.list.Add("DELIMITER ");
    AddRestoreSqlMode(c.list);
    AddRestoreCharsets(c.list);
    return c.list.Flush(";", 1) != 0 && ok;
}

// An empty text counts as blank, so no space is put before an empty body.
bool StartsWithBlank(const std::string& text) {
    return text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == '\n' || text[0] == '\r';
}

// One row of SHOW TRIGGERS, for a server that cannot show the CREATE statement.
bool WriteOldTrigger(const TriggerContext& c, const CSqlResult& row) {
    c.list.Add("-- The old server version.");
    c.list.Add("/*!50003 SET @OLD_SQL_MODE=@@SQL_MODE*/");
    AddDrop(c, row.Text(kListName));
    bool ok = c.list.Flush(";", 1) != 0;

    c.list.Add("DELIMITER ");
    // The sql_mode and definer columns are used only when the row has them.
    if (row.NumFields() > kListSqlMode)
        c.list.Add("/*!50003 SET SESSION SQL_MODE=\"" + row.Text(kListSqlMode) + "\" */");
    std::string create = "/*!50003 CREATE */ ";
    std::string user, host;
    if (row.NumFields() > kListDefiner && SplitDefiner(row.View(kListDefiner), user, host))
        create += "/*!50017 DEFINER=" + QuoteName(user, c.quote) + "@" + QuoteName(host, c.quote) + " */ ";
    const std::string statement = row.Text(kListStatement);
    const SSqlQuoting quoting =
        row.NumFields() > kListSqlMode ? QuotingOfSqlMode(row.View(kListSqlMode)) : SSqlQuoting{};
    // The body is joined after "FOR EACH ROW" with a single space unless it already starts with a
    // blank.
    create +=
        VersionedComment("50003",
                         "TRIGGER " + QuoteName(row.View(kListName), c.quote) + " " + row.Text(kListTiming) +
                             " " + row.Text(kListEvent) + " ON " + QuoteName(c.table, c.quote) +
                             " FOR EACH ROW" + (StartsWithBlank(statement) ? "" : " ") + statement,
                         quoting);
    c.list.Add(DefinitionForTarget(c.dump, EDefinitionKind::Trigger, row.Text(kListName), create, quoting));
    ok = c.list.Flush(";;", 1) != 0 && ok;

    c.list.Add("DELIMITER ");
    c.list.Add("/*!50003 SET SESSION SQL_MODE=@OLD_SQL_MODE */");
    return c.list.Flush(";", 1) != 0 && ok;
}

} // namespace

bool DumpTriggers(const SDumpSettings& dump, const std::string& table) {
    CSqlConnection& source = *dump.source;
    CStatementList list(dump);
    // With no triggers possible, the list is still final-flushed, so the sink sees the same as for
    // an empty SHOW TRIGGERS.
    if (dump.shortcuts && !dump.shortcuts->MayHaveTriggers(table))
        return list.FinalFlush(";", 0); // as when SHOW TRIGGERS lists none
    const TriggerContext context{dump, source, list, table, dump.quote, dump.options.ADD_DROP_TABLE == 1};

    // The current database's collation is read as a check that the source answers: a trigger
    // created in a database of another collation is written as any other, its CREATE statement
    // names its own character sets.
    CResultsCharsetSwitch inBinary(source, dump.binary != 0, "binary");
    // Only the success of ReadDatabaseCollation matters; its value is not used.
    if (!inBinary.Switched() || !ReadDatabaseCollation(source))
        return false;
    std::unique_ptr<CSqlResult> triggers = QueryStored(source, "SHOW TRIGGERS LIKE " + QuoteForLike(table));
    if (!triggers)
        return false;
    // The binary names switch comes only after the trigger list is stored, so it applies to the
    // SHOW CREATE TRIGGER queries.
    CBinaryNamesSwitch names(source, dump.binary != 0);
    if (!names.Switched())
        return false;
    bool ok = true;
    while (triggers->FetchRow()) {
        // The source is asked with the name quoted whatever the quote flag says for the dump.
        if (!source.Query("SHOW CREATE TRIGGER " + QuoteName(triggers->View(kListName), 1))) {
            ok = WriteOldTrigger(context, *triggers) && ok;
            continue;
        }
        std::unique_ptr<CSqlResult> create = source.StoreResult();
        // A null result writes nothing for that trigger and leaves ok unchanged.
        while (create && create->FetchRow())
            ok = WriteTrigger(context, *create) && ok;
    }
    triggers.reset();
    // The switches are undone in the reverse of the order they were made.
    if (!names.Restore() || !inBinary.Restore())
        return false;
    return list.FinalFlush(";", 0) && ok;
}

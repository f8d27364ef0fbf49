/*
 * Reads whether a table is system-versioned and which columns hold its row start and row end. It
 * decides from that, and from the two server versions, whether the table's history can be kept,
 * and supplies the SQL pieces and the warning a dump uses for it. ReadTableHistory fills
 * STableHistory and DecideHistoryKeep turns it into an EHistoryKeep. AddPeriodColumns, the
 * statement builders and HistoryLeftOutWarning act on those results.
 */
#include "mysql/TableHistory.h"

#include "mysql/DumpNames.h"
#include "mysql/TextUtil.h"

namespace {

// The first server version that inserts history (system_versioning_insert_history).
constexpr unsigned long kInsertsHistory = 101100;

std::string Literal(CSqlConnection& connection, const std::string& text) {
    std::string literal = "'";
    // Escaping is done by the connection, so it follows that connection's rules.
    connection.AppendEscaped(literal, text);
    return literal + "'";
}

} // namespace

bool ReadTableHistory(CSqlConnection& source, const std::string& database, const std::string& table,
                      STableHistory& history) {
    // The reset means a table with no row, or a failed query, reads as not versioned.
    history = STableHistory();
    // One row per table, with each explicit period column and its type; a table with implicit
    // period columns shows NULLs.
    const std::string sql = "SELECT t.TABLE_TYPE, c.COLUMN_NAME, c.GENERATION_EXPRESSION, c.DATA_TYPE "
                            "FROM information_schema.TABLES t LEFT JOIN information_schema.COLUMNS c "
                            "ON c.TABLE_SCHEMA = t.TABLE_SCHEMA AND c.TABLE_NAME = t.TABLE_NAME "
                            "AND c.GENERATION_EXPRESSION IN ('ROW START', 'ROW END') "
                            "WHERE t.TABLE_SCHEMA = " +
                            Literal(source, database) + " AND t.TABLE_NAME = " + Literal(source, table);
    if (!source.Query(sql))
        return false;
    std::unique_ptr<CSqlResult> rows = source.StoreResult();
    // The code reads exactly four columns by index, so any other result shape counts as a failure.
    if (!rows || rows->NumFields() != 4)
        return false;
    while (rows->FetchRow()) {
        // Because of the LEFT JOIN, a versioned table yields at least one row even when its period
        // columns are implicit. That row carries NULLs, so versioned is set and both names stay
        // empty.
        if (rows->IsNull(0) || rows->View(0) != "SYSTEM VERSIONED")
            continue;
        history.versioned = true;
        if (rows->IsNull(1) || rows->IsNull(2))
            continue;
        if (rows->View(2) == "ROW START") {
            history.rowStart = rows->Text(1);
            // A bigint row start column marks the versioning as transaction-precise.
            history.transactionPrecise = !rows->IsNull(3) && ToLower(rows->Text(3)) == "bigint";
        } else {
            history.rowEnd = rows->Text(1);
        }
    }
    // Failed tells a fetch error apart from the normal end of the rows.
    return !rows->Failed();
}

EHistoryKeep DecideHistoryKeep(const STableHistory& history, unsigned long sourceVersion,
                               unsigned long destinationVersion, bool replaces) {
    // The order of the checks decides which reason wins. Example: versioned, not
    // transaction-precise, no REPLACE, source 101100 and destination 100600 gives kOldDestination;
    // a transaction-precise table gives kTransactionPrecise whatever the versions are.
    if (!history.versioned)
        return EHistoryKeep::kNone;
    if (history.transactionPrecise)
        return EHistoryKeep::kTransactionPrecise;
    if (replaces)
        return EHistoryKeep::kReplaced;
    if (sourceVersion < kInsertsHistory)
        return EHistoryKeep::kOldSource;
    if (destinationVersion < kInsertsHistory)
        return EHistoryKeep::kOldDestination;
    return EHistoryKeep::kKeep;
}

void AddPeriodColumns(SRowsSelect& select, const STableHistory& history, int quote) {
    // When either name is missing, both period columns are treated as implicit.
    const bool implicit = history.rowStart.empty() || history.rowEnd.empty();
    select.list += ',';
    // The implicit columns are read and written by their pseudo names.
    select.list += implicit ? "ROW_START,ROW_END"
                            : QuoteName(history.rowStart, quote) + ',' + QuoteName(history.rowEnd, quote);
    select.nameColumns = true;
    // An empty asFloat means it is not in use; otherwise it gets two false entries so it keeps one
    // entry per selected column.
    if (!select.asFloat.empty())
        select.asFloat.insert(select.asFloat.end(), {false, false});
}

std::string InsertHistoryOnStatement() {
    // The whole SET sits in a versioned comment, so only servers that read it run it. It saves the
    // old value in a user variable, which InsertHistoryOffStatement later restores, so the two
    // statements go in that order.
    return "/*M!101100 SET @OLD_SYSTEM_VERSIONING_INSERT_HISTORY=@@SESSION.SYSTEM_VERSIONING_INSERT_HISTORY, "
           "@@SESSION.SYSTEM_VERSIONING_INSERT_HISTORY=1 */";
}

std::string InsertHistoryOffStatement() {
    return "/*M!101100 SET @@SESSION.SYSTEM_VERSIONING_INSERT_HISTORY=@OLD_SYSTEM_VERSIONING_INSERT_HISTORY "
           "*/";
}

std::string DeleteHistoryStatement(const std::string& quotedTable) {
    return "DELETE HISTORY FROM " + quotedTable;
}

bool DestinationSetsRowTimes(CSqlConnection& destination) {
    // Setting TIMESTAMP to itself fails where the server refuses to set row times. The second
    // statement runs in any case to restore the default, and the result is true only if both
    // succeed.
    const bool sets = destination.Query("SET @@SESSION.TIMESTAMP=@@SESSION.TIMESTAMP");
    return destination.Query("SET @@SESSION.TIMESTAMP=DEFAULT") && sets;
}

std::string HistoryLeftOutWarning(const std::string& database, const std::string& table, EHistoryKeep why) {
    std::string reason;
    switch (why) {
    case EHistoryKeep::kTransactionPrecise:
        reason = "its versioning is transaction-precise, whose row times no server takes back";
        break;
    case EHistoryKeep::kOldSource:
        reason = "the source server is older than MariaDB 10.11, which a replay of history needs, and the "
                 "dump may be replayed on such a server";
        break;
    case EHistoryKeep::kReplaced:
        reason = "the task writes REPLACE statements, which take no row times";
        break;
    case EHistoryKeep::kOldDestination:
        reason = "the destination server cannot insert it (MariaDB 10.11 on)";
        break;
    // Any other value, kKeep and kNone included, gets the secure_timestamp text.
    default:
        reason = "the destination server refuses to set row times (secure_timestamp)";
        break;
    }
    return "The history of the system-versioned table " + database + "." + table + " is left out: " + reason +
           "; only its current rows are kept, and they get new row start times";
}

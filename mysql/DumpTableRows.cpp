#include "mysql/DumpTableRows.h"

#include "model/TaskCodes.h"
#include "mysql/BinaryField.h"
#include "mysql/CResultsCharsetSwitch.h"
#include "mysql/CStatementList.h"
#include "mysql/DumpCharset.h"
#include "mysql/DumpNames.h"
#include "mysql/FloatText.h"
#include "mysql/ReadTableColumns.h"
#include "mysql/SRowsSelect.h"
#include "mysql/SystemSchemas.h"
#include "mysql/TableHistory.h"
#include "mysql/TextUtil.h"

#include <mysql.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>

namespace {

// A numeric column's text is a number when its leading integer (as atoi reads it) is not 0, or it
// begins with "0" or "-0"; anything else (inf, nan) is no number.
bool IsNumberText(std::string_view text) {
    if (text.starts_with("0") || text.starts_with("-0"))
        return true;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (text[i] != '0')
            return true;
    return false;
}

// Appends the SQL literal of one value (nullptr for NULL); asFloat for a FLOAT read as a DOUBLE.
void AppendLiteral(std::string& text, const char* data, unsigned long length, const SSqlField& field,
                   bool asFloat, const SBackupOptions& options, CSqlConnection& source) {
    if (!data) {
        text += "NULL";
        return;
    }
    const std::string_view value(data, length);
    if (value.empty()) {
        text += "''";
    } else if (field.flags & NUM_FLAG) {
        if (!IsNumberText(value))
            text += "NULL";
        else if (field.type == MYSQL_TYPE_DECIMAL)
            text.append("'").append(value).append("'");
        else if (!asFloat || !AppendFloatText(text, value))
            text.append(value);
    } else if (options.BLOB_TO_HEX_CODE == 1 && IsBinaryField(field)) {
        std::size_t start = text.size();
        text.resize(start + 2 + value.size() * 2 + 1);
        text[start] = '0';
        text[start + 1] = 'x';
        unsigned long digits = mysql_hex_string(text.data() + start + 2, value.data(), value.size());
        text.resize(start + 2 + digits);
    } else {
        text += '\'';
        source.AppendEscaped(text, value);
        text += '\'';
    }
}

// " (`a`,`b`)": the names of the result's columns, as they arrived in the dump's character set.
std::string ColumnList(const CSqlResult& rows, int quote) {
    std::string list = " (";
    for (unsigned column = 0, count = rows.NumFields(); column < count; ++column) {
        const SSqlField* field = rows.Field(column);
        if (column > 0)
            list += ',';
        list += QuoteName(field ? field->name : std::string(), quote);
    }
    return list + ")";
}

// What the dump does with the table's history (TableHistory.h); a history left out is named in a
// warning line. A copy asks its destination whether it sets row times.
EHistoryKeep HistoryOfTable(const SDumpSettings& dump, const std::string& table, bool replaces,
                            STableHistory& history) {
    if ((dump.shortcuts && !dump.shortcuts->MayBeSystemVersioned(table)) ||
        !ReadTableHistory(*dump.source, dump.database, table, history))
        return EHistoryKeep::kNone;
    EHistoryKeep keep = DecideHistoryKeep(history, dump.version, dump.destinationVersion, replaces);
    if (keep == EHistoryKeep::kKeep && !dump.file && dump.destination &&
        !DestinationSetsRowTimes(*dump.destination))
        keep = EHistoryKeep::kRefusedByDestination;
    if (keep != EHistoryKeep::kKeep && keep != EHistoryKeep::kNone && dump.log)
        dump.log->LogWarning(HistoryLeftOutWarning(dump.database, table, keep));
    return keep;
}

} // namespace

bool DumpTableRows(const SDumpSettings& dump, const std::string& table) {
    CSqlConnection& source = *dump.source;
    const std::string quotedTable = QuoteName(table, dump.quote);
    // The names are read in the connection's own character set, in which the SELECT is sent.
    std::vector<STableColumn> columns;
    const bool replace = dump.options.USE_REPLACE == 1 || IsServerStatisticsTable(dump.database, table);
    STableHistory history;
    const bool withHistory = HistoryOfTable(dump, table, replace, history) == EHistoryKeep::kKeep;
    const bool plain = !withHistory && dump.shortcuts && dump.shortcuts->HasOnlyPlainColumns(table);
    if (!plain && (!ReadTableColumns(source, quotedTable, columns) || columns.empty()))
        return false;
    SRowsSelect select = plain ? SRowsSelect() : PlanRowsSelect(columns, dump.quote);
    if (withHistory)
        AddPeriodColumns(select, history, dump.quote);
    std::string query = "SELECT /*!40001 SQL_NO_CACHE */ " + select.list + " FROM " + quotedTable +
                        (withHistory ? " FOR SYSTEM_TIME ALL" : "");
    if (ToLower(dump.database) == "mysql" && ToLower(table) == "proc")
        query += " WHERE db != 'sys'";

    const std::string charset = DumpCharacterSet(source.ServerVersion());
    CResultsCharsetSwitch inDumpCharset(source, !charset.empty(), charset);
    if (!inDumpCharset.Switched() || !source.Query(query))
        return false;
    std::unique_ptr<CSqlResult> rows = source.UseResult();
    if (!rows)
        return false;

    CStatementList list(dump);
    // A sequence takes no DELETE; its state is what its row sets.
    if (dump.options.ADD_DELETE_ALL == 1 && !(dump.shortcuts && dump.shortcuts->IsSequence(table))) {
        list.Add("DELETE FROM " + quotedTable);
        if (withHistory)
            list.Add(DeleteHistoryStatement(quotedTable));
    }
    if (withHistory)
        list.Add(InsertHistoryOnStatement());
    // A default that calls a sequence reads it at every INSERT, which a lock of the table alone refuses.
    const bool lock =
        dump.options.ADD_LOCK_TABLES == 1 && !(dump.shortcuts && dump.shortcuts->ReadsSequence(table));
    if (lock)
        list.Add("LOCK TABLES " + quotedTable + " WRITE");
    if (dump.options.DISABLE_KEYS == 1)
        list.Add("/*!40000 ALTER TABLE " + quotedTable + " DISABLE KEYS */");
    if (dump.options.SET_AUTOCOMMIT_ZERO == 1)
        list.Add("set autocommit=0");
    bool ok = list.Flush(";", 1);

    const std::string head = std::string(replace ? "REPLACE" : "INSERT") +
                             (dump.options.USE_INSERT_DELAYED == 1 ? " DELAYED" : "") +
                             (dump.options.USE_INSERT_IGNORE == 1 ? " IGNORE" : "") + " INTO " + quotedTable +
                             (select.nameColumns ? ColumnList(*rows, dump.quote) : "") + " VALUES ";
    const std::int32_t rowsPerStatement =
        dump.options.USE_INSERT_ROWS == 1 ? dump.options.NUMBER_OF_INSERT_ROWS : 1;
    std::string current = head;
    std::int32_t rowsInStatement = 0;
    std::int64_t rowsSinceFlush = 0;

    // Lists the current statement and applies the buffer rule; false when the rest of the table
    // must not be executed any more (a statement of the table's final group was refused).
    auto completeStatement = [&]() {
        current.pop_back(); // the "," after the last row
        // The next statement starts with the room this one needed: no regrowing row by row.
        const std::size_t room = current.capacity();
        list.Add(std::exchange(current, head));
        current.reserve(room);
        rowsInStatement = 0;
        if (list.ToFile()) {
            ok = list.Flush(";", 1) && ok;
            return true;
        }
        bool full = list.Bytes() >= kMostHeldStatementBytes;
        if (dump.buffer.BUFFER_MODE == BufferMode::WholeTable) {
            if (!full)
                return true;
            // Part of the table's final group: it stops at a refused statement, and so does the table.
            if (list.Flush(";", 0))
                return true;
            ok = false;
            return false;
        }
        if (dump.buffer.BUFFER_MODE == BufferMode::Batches && rowsSinceFlush < dump.buffer.BUFFER_SIZE &&
            !full)
            return true;
        rowsSinceFlush = 0;
        // Without a buffer or pause, statements go out to a connection a few hundred at a time.
        const bool oneByOne = dump.buffer.BUFFER_MODE != BufferMode::Batches && dump.tuning.nDelay <= 0;
        ok = (oneByOne ? list.FlushSoon(";") : list.Flush(";", 1)) && ok;
        return true;
    };

    const std::size_t mostInsertBytes = static_cast<std::size_t>(
        std::min<std::uint64_t>(kMostInsertBytes, dump.destinationMostStatementBytes));
    // The columns' descriptions stay the same for every row.
    const unsigned columnCount = rows->NumFields();
    std::vector<const SSqlField*> fields(columnCount);
    for (unsigned column = 0; column < columnCount; ++column)
        fields[column] = rows->Field(column);
    std::string rowText;
    while (rows->FetchRow()) {
        if (dump.mustEnd && dump.mustEnd())
            return false;
        if (dump.tuning.nDelay > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(dump.tuning.nDelay));
        // The row goes straight into the statement; it moves to the next one when it would make
        // this one too long.
        const std::size_t rowStart = current.size();
        current += '(';
        for (unsigned column = 0; column < columnCount; ++column) {
            const SSqlField* field = fields[column];
            if (!field)
                return false;
            const bool asFloat = column < select.asFloat.size() && select.asFloat[column];
            const char* value = rows->Value(column);
            AppendLiteral(current, value, value ? rows->Length(column) : 0, *field, asFloat, dump.options,
                          source);
            current += ',';
        }
        current.back() = ')';
        current += ',';
        if (rowsInStatement > 0 && current.size() - 1 > mostInsertBytes) {
            rowText.assign(current, rowStart);
            current.resize(rowStart);
            if (!completeStatement())
                return false;
            current += rowText;
        }
        ++rowsInStatement;
        ++rowsSinceFlush;
        if (rowsInStatement < rowsPerStatement)
            continue;
        if (!completeStatement())
            return false;
    }
    const bool allRowsRead = !rows->Failed();
    rows.reset();
    const bool restored = inDumpCharset.Restore();

    if (rowsInStatement > 0) {
        current.pop_back();
        list.Add(std::move(current));
    }
    if (dump.options.DISABLE_KEYS == 1)
        list.Add("/*!40000 ALTER TABLE " + quotedTable + " ENABLE KEYS */");
    if (lock)
        list.Add("UNLOCK TABLES");
    if (dump.options.SET_AUTOCOMMIT_ZERO == 1)
        list.Add("commit");
    if (withHistory)
        list.Add(InsertHistoryOffStatement());
    ok = list.FinalFlush(";", 0) && ok;
    return ok && allRowsRead && restored;
}

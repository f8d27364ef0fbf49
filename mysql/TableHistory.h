#pragma once
// The history of a system-versioned table (WITH SYSTEM VERSIONING, MariaDB 10.3.4 on) in a dump: its
// rows are read FOR SYSTEM_TIME ALL with their period columns, and the INSERT names those columns
// under system_versioning_insert_history (MariaDB 10.11 on), so that the history rows come back and
// every row keeps its row start and row end. The period columns are the implicit ROW_START and
// ROW_END, or the columns the table names GENERATED ALWAYS AS ROW START and ROW END.

#include "mysql/CSqlConnection.h"
#include "mysql/SRowsSelect.h"

#include <string>

struct STableHistory {
    bool versioned = false; // the table is WITH SYSTEM VERSIONING
    // The explicit period columns' names; both empty for the implicit ROW_START and ROW_END.
    std::string rowStart;
    std::string rowEnd;
    // The period columns hold transaction ids (BIGINT UNSIGNED), which no INSERT can set.
    bool transactionPrecise = false;
};

// Reads from information_schema whether the table of the database is system-versioned, with its
// period columns; false when the server refused the query (history then stays unknown).
bool ReadTableHistory(CSqlConnection& source, const std::string& database, const std::string& table,
                      STableHistory& history);

// What a dump does with a table's history.
enum class EHistoryKeep {
    kNone,                 // the table keeps no history
    kKeep,                 // its history rows are dumped
    kTransactionPrecise,   // left out: transaction ids cannot be inserted
    kOldSource,            // left out: a source before MariaDB 10.11, whose dump may be replayed on it
    kOldDestination,       // left out: the destination cannot insert it (before MariaDB 10.11)
    kRefusedByDestination, // left out: the destination refuses to set row times (secure_timestamp)
    kReplaced              // left out: the task writes REPLACE, which takes no row times
};

// The decision for a table, from its history, the servers' versions (a file reaches every version,
// so the source's stands for the server a file is replayed on: a dump of an older server keeps
// replaying on it) and whether its rows are written as REPLACE (which refuses the implicit period
// columns and ignores the values of explicit ones).
EHistoryKeep DecideHistoryKeep(const STableHistory& history, unsigned long sourceVersion,
                               unsigned long destinationVersion, bool replaces);

// The select of a table's rows with its period columns added and every column named.
void AddPeriodColumns(SRowsSelect& select, const STableHistory& history, int quote);

// The statements around the rows of a table whose history is dumped: system_versioning_insert_history
// switched on for them, and back to what it was after them (as versioned comments of MariaDB 10.11).
std::string InsertHistoryOnStatement();
std::string InsertHistoryOffStatement();

// The statement after the DELETE of every row of a table whose history is dumped: it deletes the
// history too (the DELETE made the deleted rows history), so that the table holds the dump's rows
// and history alone, as often as the dump is replayed.
std::string DeleteHistoryStatement(const std::string& quotedTable);

// True when the destination session may set row times (the check system_versioning_insert_history
// makes of secure_timestamp): it may set its own timestamp. The timestamp is left at its default.
bool DestinationSetsRowTimes(CSqlConnection& destination);

// The warning line of a system-versioned table whose history is left out, with why.
std::string HistoryLeftOutWarning(const std::string& database, const std::string& table, EHistoryKeep why);

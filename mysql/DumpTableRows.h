#pragma once
// The rows of one table in a dump.

#include "mysql/SDumpSettings.h"

#include <cstddef>
#include <string>

// An INSERT statement ends before it would grow beyond this many bytes, or beyond the longest
// statement the destination of a copy takes (a row is never split), so that replaying it stays below
// the servers' max_allowed_packet.
constexpr std::size_t kMostInsertBytes = 1024 * 1024;
// Statements held for a destination connection are executed once they reach this many bytes,
// whatever the buffer options say, so memory does not grow with the table.
constexpr std::size_t kMostHeldStatementBytes = 16 * 1024 * 1024;

// Streams the table's rows from the source (mysql_use_result, read in the dump's character set,
// every column that takes a value, FLOAT values exactly: SRowsSelect.h) as INSERT statements (REPLACE,
// DELAYED, IGNORE as the options say) of up to NUMBER_OF_INSERT_ROWS rows each (USE_INSERT_ROWS), surrounded
// by DELETE FROM (not for a sequence, CDumpShortcuts::IsSequence, which refuses it), LOCK TABLES ... WRITE,
// DISABLE KEYS and autocommit statements as switched on; binary values
// in hexadecimal with BLOB_TO_HEX_CODE; nDelay milliseconds before each row. The table ends (false)
// before a row when the dump's mustEnd says so.
//
// To a file every statement is written as it is complete (through the file's buffer, whatever the
// buffer options). To a destination connection the statements are executed as the buffer options
// say (BufferMode): EveryStatement each at once, Batches after every BUFFER_SIZE rows, WholeTable
// at the end of the table (stopping at the first refused statement), and in any mode once they hold
// kMostHeldStatementBytes. The statements name the table alone, and its columns where the table has
// invisible or generated ones. A system-versioned table's history rows come too, with the row start
// and end of every row, where both servers take them (TableHistory.h); otherwise a warning line names
// the table. Returns true when the columns could be read, the
// query succeeded, every row arrived and every flush reported success.
bool DumpTableRows(const SDumpSettings& dump, const std::string& table);

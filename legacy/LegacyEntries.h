#pragma once
// The parts that the older binary layouts share: servers, tables, databases, backup history
// entries, restore files, schedules and scripts. Each starts from a fresh record with its defaults;
// what a layout does not hold keeps them. key is the key of the part's texts (LegacyFormats.h).

#include "legacy/ByteReader.h"
#include "model/HistoryElements.h"
#include "model/SAutoRunOptions.h"
#include "model/SBackupHistory.h"
#include "model/SBackupOptions.h"
#include "model/SDatabaseInfo.h"
#include "model/SFileInfo.h"
#include "model/SMySQLServer.h"
#include "model/SSQLScript.h"
#include "model/TaskElements.h"

#include <cstdint>
#include <span>
#include <vector>

// The fields of a server, in file order, by layout.
enum class ServerLayout {
    kAddressOnly, // SERVER, PORT, USERNAME, PASSWORD, DATABASE
    kWithComment, // ... COMMENT, SAVE_PWD, COMPRESSION, SSL
    kWithName,    // CONNECTION_NAME first, then as kWithComment, then NEW_DATABASE
    kWithCharSet, // as kWithName with CHAR_SET between DATABASE and COMMENT
};
SMySQLServer ReadServer(ByteReader& in, ServerLayout layout, std::uint8_t key);

// SELECTED, [TABLE_TYPE,] DATABASE, TABLE_NAME.
STableInfo ReadTable(ByteReader& in, std::uint8_t key, bool withType);
// SELECTED, DATABASE, the table count (not kept) and the tables.
SDatabaseInfo ReadDatabase(ByteReader& in, std::uint8_t key, bool tablesWithType);
// The six time values, BACKUP_TYPE, FILE_TYPE, IS_REMOVED, SUB_DIRECTORY, SUM_BACKUP_FILES, the files.
SBackupHistoryInfo ReadHistoryEntry(ByteReader& in, std::uint8_t key);
// SUM_HISTORY and its entries.
SBackupHistory ReadHistory(ByteReader& in, std::uint8_t key);
// FILE_TYPE, FILE_NAME, FILE_PATH, FILE_SIZE and the seven values of the modification time.
SFileInfo ReadRestoreFile(ByteReader& in, std::uint8_t key);
// RUN_TYPE, RUN_HOUR, RUN_MINUTE, the days, then the special date, RUN_SPEND_DAYS and
// RUN_SPEND_MINUTES. The days are 7 and 31 flag bytes, or with dayNumbers one weekday (1 Sunday to
// 7 Saturday) and one day of the month (1 to 31) that set their flag; a number outside its range
// sets no flag.
SAutoRunOptions ReadSchedule(ByteReader& in, bool dayNumbers);
// SUM_SQL_SCRIPT and the statements.
SSQLScript ReadScript(ByteReader& in, std::uint8_t key);

// One byte into each of the given switches, in order.
void ReadSwitches(ByteReader& in, SBackupOptions& options,
                  std::span<std::uint8_t SBackupOptions::*const> switches);

// A count and that many entries, each read by entry(), charged as an item (ByteReader::Record) and
// appended in file order; returns the count.
template <class T, class Entry> std::int32_t ReadList(ByteReader& in, std::vector<T>& list, Entry entry) {
    const std::int32_t count = in.Count();
    for (std::int32_t i = 0; i < count && !in.Failed(); ++i)
        list.push_back(in.Record(entry));
    return count;
}

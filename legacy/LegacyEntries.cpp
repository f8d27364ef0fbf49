/*
 * Decodes the record parts that the older binary layouts share from a ByteReader, one field at a
 * time in file order. A server layout is a table of field tags: FieldsOf picks the table and
 * ReadServer hands each tag to ReadServerField, so the array's order is the order of the bytes.
 * Lists go through ReadList, which reads a count and then each entry. Texts are read with the
 * caller's key, and numbers and flag bytes are read as they are. Every reader starts from a
 * default record, so a field that a layout lacks keeps its default.
 */
#include "legacy/LegacyEntries.h"

namespace {

// One tag per server field that some layout stores; the tag decides both the member written and
// how much is read: a text, a 32-bit value or one byte.
enum class ServerField {
    kConnectionName,
    kServer,
    kPort,
    kUsername,
    kPassword,
    kDatabase,
    kCharSet,
    kComment,
    kSavePwd,
    kCompression,
    kSsl,
    kNewDatabase,
};

using enum ServerField;
// Each array is a layout's fields in file order, and ReadServer reads them in exactly this order,
// so moving or adding an entry changes the bytes a layout accepts.
constexpr ServerField kAddressOnlyFields[] = {kServer, kPort, kUsername, kPassword, kDatabase};
constexpr ServerField kWithCommentFields[] = {kServer,  kPort,    kUsername,    kPassword, kDatabase,
                                              kComment, kSavePwd, kCompression, kSsl};
constexpr ServerField kWithNameFields[] = {kConnectionName, kServer,   kPort,       kUsername,
                                           kPassword,       kDatabase, kComment,    kSavePwd,
                                           kCompression,    kSsl,      kNewDatabase};
// The same as kWithNameFields with kCharSet after kDatabase: 12 fields against 11.
constexpr ServerField kWithCharSetFields[] = {kConnectionName, kServer,      kPort,    kUsername,
                                              kPassword,       kDatabase,    kCharSet, kComment,
                                              kSavePwd,        kCompression, kSsl,     kNewDatabase};

// kWithCharSet breaks out of the switch, as any value the switch does not name would, and so gets
// the widest table of 12 fields.
std::span<const ServerField> FieldsOf(ServerLayout layout) {
    switch (layout) {
    case ServerLayout::kAddressOnly:
        return kAddressOnlyFields;
    case ServerLayout::kWithComment:
        return kWithCommentFields;
    case ServerLayout::kWithName:
        return kWithNameFields;
    case ServerLayout::kWithCharSet:
        break;
    }
    return kWithCharSetFields;
}

// Reads exactly one field at the current position and writes only the member that belongs to the
// tag.
void ReadServerField(ByteReader& in, ServerField field, std::uint8_t key, SMySQLServer& server) {
    switch (field) {
    case kConnectionName:
        server.CONNECTION_NAME = in.Text(key);
        break;
    case kServer:
        server.SERVER = in.Text(key);
        break;
    case kPort:
        server.PORT = in.U32();
        break;
    case kUsername:
        server.USERNAME = in.Text(key);
        break;
    case kPassword:
        server.PASSWORD = in.Text(key);
        break;
    case kDatabase:
        server.DATABASE = in.Text(key);
        break;
    case kCharSet:
        server.CHAR_SET = in.Text(key);
        break;
    case kComment:
        server.COMMENT = in.Text(key);
        break;
    case kSavePwd:
        server.SAVE_PWD = in.Byte();
        break;
    case kCompression:
        server.COMPRESSION = in.Byte();
        break;
    case kSsl:
        server.SSL = in.Byte();
        break;
    case kNewDatabase:
        server.NEW_DATABASE = in.Byte();
        break;
    }
}

// Sets the flag of a day numbered from 1; a number outside the flags sets none.
template <std::size_t N> void SetDayFlag(std::array<std::uint8_t, N>& flags, std::int32_t day) {
    // The range check comes before the cast, so a negative day never becomes a huge index; with N
    // 7, day 1 sets flags[0], day 7 sets flags[6], and 0 or 8 sets nothing.
    if (day >= 1 && static_cast<std::size_t>(day) <= N)
        flags[static_cast<std::size_t>(day - 1)] = 1;
}

} // namespace

// The loop does not stop when the reader fails partway through, so the caller must check
// in.Failed() before it uses the record.
SMySQLServer ReadServer(ByteReader& in, ServerLayout layout, std::uint8_t key) {
    SMySQLServer server;
    for (ServerField field : FieldsOf(layout))
        ReadServerField(in, field, key, server);
    return server;
}

// withType is for the layouts whose tables store TABLE_TYPE between SELECTED and DATABASE; without
// it TABLE_TYPE keeps its default.
STableInfo ReadTable(ByteReader& in, std::uint8_t key, bool withType) {
    STableInfo table;
    table.SELECTED = in.Byte();
    if (withType)
        table.TABLE_TYPE = in.Byte();
    table.DATABASE = in.Text(key);
    table.TABLE_NAME = in.Text(key);
    return table;
}

SDatabaseInfo ReadDatabase(ByteReader& in, std::uint8_t key, bool tablesWithType) {
    SDatabaseInfo database;
    database.SELECTED = in.Byte();
    database.DATABASE = in.Text(key);
    // ReadList consumes the table count without storing it; every table uses this database's key
    // and the same withType choice.
    ReadList(in, database.TABLES, [&] { return ReadTable(in, key, tablesWithType); });
    return database;
}

SBackupHistoryInfo ReadHistoryEntry(ByteReader& in, std::uint8_t key) {
    SBackupHistoryInfo entry;
    // Six signed 32-bit values in the order of this list, from year to second.
    for (std::int32_t SBackupHistoryInfo::*field :
         {&SBackupHistoryInfo::BACKUP_YEAR, &SBackupHistoryInfo::BACKUP_MONTH,
          &SBackupHistoryInfo::BACKUP_DAY, &SBackupHistoryInfo::BACKUP_HOUR,
          &SBackupHistoryInfo::BACKUP_MINUTE, &SBackupHistoryInfo::BACKUP_SECOND})
        entry.*field = in.I32();
    entry.BACKUP_TYPE = in.Byte();
    entry.FILE_TYPE = in.Byte();
    entry.IS_REMOVED = in.Byte();
    entry.SUB_DIRECTORY = in.Text(key);
    // SUM_BACKUP_FILES is the stored count even when it is 0 or less or the read stops early, so
    // it can differ from BACKUP_FILES.size().
    entry.SUM_BACKUP_FILES = ReadList(in, entry.BACKUP_FILES, [&] { return in.Text(key); });
    return entry;
}

SBackupHistory ReadHistory(ByteReader& in, std::uint8_t key) {
    SBackupHistory history;
    // SUM_HISTORY is likewise the stored count that ReadList returns, not the number of entries
    // appended.
    history.SUM_HISTORY =
        ReadList(in, history.ARRAY_BACKUP_HISTORY, [&] { return ReadHistoryEntry(in, key); });
    return history;
}

SFileInfo ReadRestoreFile(ByteReader& in, std::uint8_t key) {
    SFileInfo file;
    file.FILE_TYPE = in.Byte();
    file.FILE_NAME = in.Text(key);
    file.FILE_PATH = in.Text(key);
    // FILE_SIZE takes 64 bits; the seven time values after it take 32 bits each, with DAY_OF_WEEK
    // last.
    file.FILE_SIZE = in.U64();
    for (std::int32_t SFileInfo::*field :
         {&SFileInfo::YEAR, &SFileInfo::MONTH, &SFileInfo::DAY, &SFileInfo::HOUR, &SFileInfo::MINUTE,
          &SFileInfo::SECOND, &SFileInfo::DAY_OF_WEEK})
        file.*field = in.I32();
    return file;
}

SAutoRunOptions ReadSchedule(ByteReader& in, bool dayNumbers) {
    SAutoRunOptions schedule;
    schedule.RUN_TYPE = in.Byte();
    schedule.RUN_HOUR = in.I32();
    schedule.RUN_MINUTE = in.I32();
    // Two encodings of the days: two 32-bit numbers that each set at most one flag (weekday 3 sets
    // DAYS_OF_WEEK[2]), or the full flag arrays read through Flags.
    if (dayNumbers) {
        SetDayFlag(schedule.DAYS_OF_WEEK, in.I32());
        SetDayFlag(schedule.DAYS_OF_MONTH, in.I32());
    } else {
        in.Flags(schedule.DAYS_OF_WEEK);
        in.Flags(schedule.DAYS_OF_MONTH);
    }
    schedule.RUN_SPECIAL_YEAR = in.I32();
    schedule.RUN_SPECIAL_MONTH = in.I32();
    schedule.RUN_SPECIAL_DAY = in.I32();
    schedule.RUN_SPEND_DAYS = in.I32();
    schedule.RUN_SPEND_MINUTES = in.I32();
    return schedule;
}

SSQLScript ReadScript(ByteReader& in, std::uint8_t key) {
    SSQLScript script;
    script.SUM_SQL_SCRIPT = ReadList(in, script.ARRAY_SQL_SCRIPT, [&] { return in.Text(key); });
    return script;
}

void ReadSwitches(ByteReader& in, SBackupOptions& options,
                  std::span<std::uint8_t SBackupOptions::*const> switches) {
    // One byte per pointer, in the span's order; an empty span reads nothing.
    for (std::uint8_t SBackupOptions::*field : switches)
        options.*field = in.Byte();
}

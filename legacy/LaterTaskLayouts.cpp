// The four later task-list layouts, and the reader of single tasks of the third of them. Every text
// is scrambled with key B. Each layout holds what the one before it holds, plus:
//   second: COMPRESSION and COMPRESSION_LEVEL of the backup options, and the buffer options;
//   third:  CHAR_SET of both servers;
//   fourth: PROCEDURES, TRIGGERS, FUNCTIONS and EVENTS, NUMBER_OF_INSERT_ROWS,
//           CASE_SENSITIVE_TABLE_NAMES and BLOB_TO_HEX_CODE of the backup options.

#include "legacy/LegacyEntries.h"
#include "legacy/LegacyFormats.h"
#include "legacy/LegacyReaders.h"
#include "legacy/LegacyTaskList.h"

#include <iterator>

namespace {

// The optional field groups that one later layout stores. They are checked while reading so that
// the fields are read in their stored order.
struct LaterLayout {
    std::uint32_t signature;
    bool compressionAndBuffer;
    bool serverCharSet;
    bool routinesAndInserts;
};

// Each layout stores the groups of the one before it plus one more. The signature is handed to
// ReadLegacyTaskList together with the layout's reader.
constexpr LaterLayout kV4{kTaskListV4, false, false, false};
constexpr LaterLayout kV5{kTaskListV5, true, false, false};
constexpr LaterLayout kV6{kTaskListV6, true, true, false};
constexpr LaterLayout kV7{kTaskListV7, true, true, true};

// The 33 leading switches of the backup options in file order; without routinesAndInserts the
// four routine switches (entries 2 to 5) are not stored.
constexpr std::uint8_t SBackupOptions::*kSwitches[] = {
    &SBackupOptions::STRUCTURE,
    &SBackupOptions::RECORDS,
    &SBackupOptions::PROCEDURES,
    &SBackupOptions::TRIGGERS,
    &SBackupOptions::FUNCTIONS,
    &SBackupOptions::EVENTS,
    &SBackupOptions::LOCK_TABLES,
    &SBackupOptions::FLUSH_TABLES,
    &SBackupOptions::QUOTE_NAMES,
    &SBackupOptions::SET_NAMES,
    &SBackupOptions::NEWLY_CREATED_TABLES,
    &SBackupOptions::NEWLY_CREATED_DATABASES,
    &SBackupOptions::FLUSH_LOGS,
    &SBackupOptions::CONTINUE_SQL_ERROR,
    &SBackupOptions::ADD_CREATE_DATABASE,
    &SBackupOptions::ADD_LOCK_TABLES,
    &SBackupOptions::ADD_DROP_TABLE,
    &SBackupOptions::ADD_DELETE_ALL,
    &SBackupOptions::ADD_SET_NAMES,
    &SBackupOptions::USE_FULL_INSERT,
    &SBackupOptions::USE_INSERT_DELAYED,
    &SBackupOptions::USE_INSERT_ROWS,
    &SBackupOptions::USE_REPLACE,
    &SBackupOptions::USE_INSERT_IGNORE,
    &SBackupOptions::SET_AUTOCOMMIT_ZERO,
    &SBackupOptions::SET_FOREIGN_KEY_CHECKS_ZERO,
    &SBackupOptions::SET_UNIQUE_CHECKS_ZERO,
    &SBackupOptions::SET_SQL_NOTES_ZERO,
    &SBackupOptions::COL_NAMES_KEYWORDS,
    &SBackupOptions::DISABLE_KEYS,
    &SBackupOptions::FILE_TYPE,
    &SBackupOptions::BACKUP_TYPE,
    &SBackupOptions::FILE_MODE,
};
// A view of all 33 switches, so that the layouts without routine switches can read two slices of
// it.
constexpr std::span<std::uint8_t SBackupOptions::*const> kAllSwitches(kSwitches);
// Entries 2 to 5 are PROCEDURES, TRIGGERS, FUNCTIONS and EVENTS. first(2) covers STRUCTURE and
// RECORDS, and subspan(6) covers the 27 switches from LOCK_TABLES to FILE_MODE.
constexpr std::size_t kFirstRoutine = 2;
constexpr std::size_t kAfterRoutines = 6;

SBackupOptions ReadBackupOptions(ByteReader& in, const LaterLayout& layout) {
    SBackupOptions backup;
    if (layout.routinesAndInserts) {
        ReadSwitches(in, backup, kAllSwitches);
    } else {
        // Reading the two slices one after the other matches the stored order. The four routine
        // switches keep their defaults.
        ReadSwitches(in, backup, kAllSwitches.first(kFirstRoutine));
        ReadSwitches(in, backup, kAllSwitches.subspan(kAfterRoutines));
    }
    backup.BACKUP_FILE = in.Text(kLegacyKeyB);
    backup.DIRECTORY = in.Text(kLegacyKeyB);
    backup.FILE_NAME_FORMAT = in.Text(kLegacyKeyB);
    // KEEP_TIME is a 32-bit value between the one-byte KEEP_TYPE and NEW_SUB_DIR.
    backup.KEEP_TYPE = in.Byte();
    backup.KEEP_TIME = in.I32();
    backup.NEW_SUB_DIR = in.Byte();
    backup.USE_LINE_RETURN = in.Byte();
    backup.CONTINUE_FILE_ERROR = in.Byte();
    backup.NEW_DEST_DATABASE = in.Byte();
    backup.DEST_DATABASE = in.Text(kLegacyKeyB);
    // COMPRESSION is one byte and COMPRESSION_LEVEL a 32-bit value. The first later layout leaves
    // both at their defaults.
    if (layout.compressionAndBuffer) {
        backup.COMPRESSION = in.Byte();
        backup.COMPRESSION_LEVEL = in.I32();
    }
    // Only the fourth later layout stores these three. They come after the compression fields,
    // although its routine switches are read with the other switches at the start.
    if (layout.routinesAndInserts) {
        backup.NUMBER_OF_INSERT_ROWS = in.I32();
        backup.CASE_SENSITIVE_TABLE_NAMES = in.Byte();
        backup.BLOB_TO_HEX_CODE = in.Byte();
    }
    return backup;
}

SExportOptions ReadExportOptions(ByteReader& in) {
    SExportOptions options;
    options.EXPORT_FILE_TYPE = in.Byte();
    // The five texts in their stored order, each unscrambled with key B.
    for (std::string SExportOptions::*text :
         {&SExportOptions::EXPORT_DIRECTORY, &SExportOptions::FIELDS_TERMINATED,
          &SExportOptions::FIELDS_ENCLOSED, &SExportOptions::FIELDS_ESCAPED,
          &SExportOptions::LINES_TERMINATED})
        options.*text = in.Text(kLegacyKeyB);
    options.ADD_COLUMN_NAMES = in.Byte();
    return options;
}

// Reads one task field by field in file order. After the first failed read, the later fields come
// out zero or empty, as ByteReader does.
void ReadLaterTask(ByteReader& in, const LaterLayout& layout, CTaskItem& task) {
    constexpr std::uint8_t key = kLegacyKeyB;
    // The stored type is taken as it stands, whereas the early layouts map a stored
    // BackupToDatabase to BackupToServer.
    task.TASK_TYPE = ReadTaskHead(in, key, task);
    // The third and fourth later layouts store each server with its character set, and the first
    // two store it with its name.
    const ServerLayout servers = layout.serverCharSet ? ServerLayout::kWithCharSet : ServerLayout::kWithName;
    task.SOURCE_MYSQL_SERVER = ReadServer(in, servers, key);
    task.DEST_MYSQL_SERVER = ReadServer(in, servers, key);
    task.EXPORT_OPTIONS = ReadExportOptions(in);
    SExportTables exportTables;
    exportTables.SUM_TABLES =
        ReadList(in, exportTables.ARRAY_EXPORT_TABLES, [&] { return ReadTable(in, key, true); });
    task.EXPORT_TABLES = exportTables;
    task.BACKUP_OPTIONS = ReadBackupOptions(in, layout);
    SBackupDatabases databases;
    databases.SUM_DATABASES =
        ReadList(in, databases.ARRAY_DATABASES_INFO, [&] { return ReadDatabase(in, key, true); });
    task.BACKUP_DATABASES = databases;
    task.AUTO_RUN_OPTIONS = ReadSchedule(in, false);
    task.SQL_SCRIPT_ARRAY = ReadScript(in, key);
    task.m_History = ReadHistory(in, key);
    task.m_HistoryHeld = true; // until a save writes it to the task's history file
    // In all four layouts, the restore options and restore files follow the history.
    task.RESTORE_OPTIONS.CONTINUE_SQL_ERROR = in.Byte();
    task.RESTORE_OPTIONS.CONTINUE_FILE_ERROR = in.Byte();
    SRestoreFiles files;
    files.SUM_FILES = ReadList(in, files.ARRAY_RESTORE_FILES, [&] { return ReadRestoreFile(in, key); });
    task.RESTORE_FILES = files;
    // From the second later layout on, the buffer mode and size end the task.
    if (layout.compressionAndBuffer) {
        task.BUFFER_OPTIONS.BUFFER_MODE = in.Byte();
        task.BUFFER_OPTIONS.BUFFER_SIZE = in.I32();
    }
}

// Captures the layout by reference. Every layout passed in is one of the namespace constants,
// which outlive the reader.
TaskFieldsReader FieldsOf(const LaterLayout& layout) {
    return [&layout](ByteReader& in, CTaskItem& task) { ReadLaterTask(in, layout, task); };
}

int ReadLaterTaskList(const std::string& path, const LaterLayout& layout, std::vector<CTaskItem>& tasks) {
    return ReadLegacyTaskList(path, layout.signature, FieldsOf(layout), tasks);
}

} // namespace

// Each entry point only chooses its layout, and the four layouts differ only in the groups of
// LaterLayout.
int ReadTaskListV4(const std::string& path, std::vector<CTaskItem>& tasks) {
    return ReadLaterTaskList(path, kV4, tasks);
}

int ReadTaskListV5(const std::string& path, std::vector<CTaskItem>& tasks) {
    return ReadLaterTaskList(path, kV5, tasks);
}

int ReadTaskListV6(const std::string& path, std::vector<CTaskItem>& tasks) {
    return ReadLaterTaskList(path, kV6, tasks);
}

int ReadTaskListV7(const std::string& path, std::vector<CTaskItem>& tasks) {
    return ReadLaterTaskList(path, kV7, tasks);
}

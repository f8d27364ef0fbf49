// The three oldest task-list layouts. Their texts are stored as they are, except the server fields,
// which are scrambled with key A. The oldest stores a task in an older shape (a kind, four option
// bytes and a flat table list) that is converted into the current task type and option groups; the
// next two store the option groups much as the task holds them.

#include "legacy/LegacyEntries.h"
#include "legacy/LegacyFormats.h"
#include "legacy/LegacyReaders.h"
#include "legacy/LegacyTaskList.h"
#include "model/DefaultBackupFileNameFormat.h"
#include "model/TaskCodes.h"

namespace {

// The option data of the oldest layout, before its conversion.
struct OldestOptions {
    std::uint8_t records = 0;
    std::uint8_t structure = 0;
    std::uint8_t backupType = 0;
    // A BackupFileType: a backup of that FILE_TYPE; after them the ExportFileTypes in order (3 CSV).
    std::uint8_t output = 0;
    std::string backupFile;
    std::string folder;
    std::int32_t tableCount = 0;
    std::vector<STableInfo> tables; // SELECTED Whole, TABLE_TYPE Unknown
};

OldestOptions ReadOldestOptions(ByteReader& in) {
    OldestOptions options;
    options.records = in.Byte();
    options.structure = in.Byte();
    options.backupType = in.Byte();
    options.output = in.Byte();
    options.backupFile = in.Text(kPlainText);
    options.folder = in.Text(kPlainText);
    options.tableCount = ReadList(in, options.tables, [&] {
        STableInfo table;
        table.SELECTED = Selected::Whole;
        table.DATABASE = in.Text(kPlainText);
        table.TABLE_NAME = in.Text(kPlainText);
        return table;
    });
    return options;
}

// The old kind (1 backup or export, 2 copy to another server, 3 script) and the output byte
// decide the task type; the groups not filled keep their defaults.
void ConvertOldestTask(std::uint8_t kind, const OldestOptions& old, CTaskItem& task) {
    SExportOptions exportOptions;
    SExportTables exportTables;
    SBackupOptions backup;
    SBackupDatabases databases;
    const bool toFiles =
        kind == 1 && (old.output == BackupFileType::Sql || old.output == BackupFileType::Php);
    if (toFiles || kind == 2) {
        backup.STRUCTURE = old.structure;
        backup.RECORDS = old.records;
        backup.ADD_DROP_TABLE = 1;
        backup.ADD_DELETE_ALL = 1;
        if (!old.tables.empty())
            GroupTablesByDatabase(databases, old.tables);
    }
    if (toFiles) {
        task.TASK_TYPE = TaskType::BackupToSqlFiles;
        backup.BACKUP_TYPE = old.backupType;
        backup.FILE_TYPE = old.output;
        backup.FILE_MODE = FileMode::OneFile;
        backup.BACKUP_FILE = old.backupFile;
        backup.DIRECTORY = old.folder;
        backup.FILE_NAME_FORMAT = DefaultBackupFileNameFormat(backup.FILE_MODE);
    } else if (kind == 1) {
        task.TASK_TYPE = TaskType::ExportTables;
        exportOptions.EXPORT_FILE_TYPE = static_cast<std::uint8_t>(old.output - BackupFileType::Php);
        exportOptions.EXPORT_DIRECTORY = old.folder;
        exportTables = {old.tableCount, old.tables};
    } else if (kind == 2) {
        task.TASK_TYPE = TaskType::BackupToServer;
    } else if (kind == 3) {
        task.TASK_TYPE = TaskType::ExecuteScript;
    } else {
        task.TASK_TYPE = TaskType::None;
    }
    task.EXPORT_OPTIONS = exportOptions;
    task.EXPORT_TABLES = exportTables;
    task.BACKUP_OPTIONS = backup;
    task.BACKUP_DATABASES = databases;
}

// The switches of the second and third layouts, in file order.
constexpr std::uint8_t SBackupOptions::*kStoredSwitches[] = {
    &SBackupOptions::STRUCTURE,
    &SBackupOptions::RECORDS,
    &SBackupOptions::LOCK_TABLES,
    &SBackupOptions::NEWLY_CREATED_TABLES,
    &SBackupOptions::NEWLY_CREATED_DATABASES,
    &SBackupOptions::FLUSH_LOGS,
    &SBackupOptions::USE_REPLACE,
};
constexpr std::uint8_t SBackupOptions::*kDropAndDelete[] = {&SBackupOptions::ADD_DROP_TABLE,
                                                            &SBackupOptions::ADD_DELETE_ALL};
constexpr std::uint8_t SBackupOptions::*kFileSwitches[] = {
    &SBackupOptions::FILE_TYPE, &SBackupOptions::BACKUP_TYPE, &SBackupOptions::FILE_MODE};

// The option groups of the second (withRetention false) and third layouts.
void ReadOptionGroups(ByteReader& in, bool withRetention, CTaskItem& task) {
    SExportOptions exportOptions;
    exportOptions.EXPORT_FILE_TYPE = in.Byte();
    exportOptions.EXPORT_DIRECTORY = in.Text(kPlainText);
    SExportTables exportTables;
    exportTables.SUM_TABLES =
        ReadList(in, exportTables.ARRAY_EXPORT_TABLES, [&] { return ReadTable(in, kPlainText, false); });

    SBackupOptions backup;
    ReadSwitches(in, backup, kStoredSwitches);
    if (withRetention) {
        ReadSwitches(in, backup, kDropAndDelete);
    } else {
        backup.ADD_DROP_TABLE = 1;
        backup.ADD_DELETE_ALL = 1;
    }
    ReadSwitches(in, backup, kFileSwitches);
    backup.BACKUP_FILE = in.Text(kPlainText);
    backup.DIRECTORY = in.Text(kPlainText);
    if (withRetention) {
        backup.FILE_NAME_FORMAT = in.Text(kPlainText);
        backup.KEEP_TYPE = in.Byte();
        backup.KEEP_TIME = in.I32();
        backup.NEW_SUB_DIR = in.Byte();
    } else {
        backup.FILE_NAME_FORMAT = DefaultBackupFileNameFormat(backup.FILE_MODE);
    }

    SBackupDatabases databases;
    databases.SUM_DATABASES =
        ReadList(in, databases.ARRAY_DATABASES_INFO, [&] { return ReadDatabase(in, kPlainText, false); });

    task.EXPORT_OPTIONS = exportOptions;
    task.EXPORT_TABLES = exportTables;
    task.BACKUP_OPTIONS = backup;
    task.BACKUP_DATABASES = databases;
}

// version 1, 2 or 3.
void ReadEarlyTask(ByteReader& in, int version, CTaskItem& task) {
    const std::uint8_t kind = ReadTaskHead(in, kPlainText, task);
    const ServerLayout servers = version == 1 ? ServerLayout::kAddressOnly : ServerLayout::kWithComment;
    task.SOURCE_MYSQL_SERVER = ReadServer(in, servers, kLegacyKeyA);
    task.DEST_MYSQL_SERVER = ReadServer(in, servers, kLegacyKeyA);
    OldestOptions oldest;
    if (version == 1) {
        oldest = ReadOldestOptions(in);
    } else {
        // A stored BackupToDatabase is taken as BackupToServer in these layouts.
        task.TASK_TYPE = kind == TaskType::BackupToDatabase ? std::uint8_t{TaskType::BackupToServer} : kind;
        ReadOptionGroups(in, version == 3, task);
    }
    task.AUTO_RUN_OPTIONS = ReadSchedule(in, version == 1);
    task.SQL_SCRIPT_ARRAY = ReadScript(in, kPlainText);
    if (version == 3) {
        task.m_History = ReadHistory(in, kPlainText);
        task.m_HistoryHeld = true; // until a save writes it to the task's history file
    }
    if (version == 1)
        ConvertOldestTask(kind, oldest, task);
}

int ReadEarlyTaskList(const std::string& path, std::uint32_t signature, int version,
                      std::vector<CTaskItem>& tasks) {
    return ReadLegacyTaskList(
        path, signature, [version](ByteReader& in, CTaskItem& task) { ReadEarlyTask(in, version, task); },
        tasks);
}

} // namespace

int ReadTaskListV1(const std::string& path, std::vector<CTaskItem>& tasks) {
    return ReadEarlyTaskList(path, kTaskListV1, 1, tasks);
}

int ReadTaskListV2(const std::string& path, std::vector<CTaskItem>& tasks) {
    return ReadEarlyTaskList(path, kTaskListV2, 2, tasks);
}

int ReadTaskListV3(const std::string& path, std::vector<CTaskItem>& tasks) {
    return ReadEarlyTaskList(path, kTaskListV3, 3, tasks);
}

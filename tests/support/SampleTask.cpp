/*
 * Builds a fully filled task whose texts hold &, <, >, quotes, leading and trailing spaces,
 * escapes written out as characters, and bytes above 0x7F, with its flags flipped from their
 * defaults and its numbers set to large or edge values. The two servers differ only in host and
 * connection name; the only task-dependent parts are the id, file names and log name, all built
 * from name. The times come from Time, which varies only two of their members.
 */
#include "support/SampleTask.h"

#include "model/TaskCodes.h"

namespace testsupport {

namespace {

STaskTime Time(int year, int second) {
    // Every time shares all members except the first and the sixth, so each of the times set below
    // differs from the others in both.
    return {year, 12, 31, 23, 59, second, 7};
}

STableInfo Table(const std::string& database, const std::string& name, std::uint8_t type) {
    return {2, type, database, name};
}

} // namespace

SMySQLServer SampleServer(const std::string& host) {
    SMySQLServer s;
    s.CONNECTION_NAME = "conn " + host;
    s.SERVER = host;
    s.PORT = 3307;
    s.USERNAME = "user & co";
    s.PASSWORD = " p\xC3\xA4ss\"word ";
    s.DATABASE = "db";
    s.COMMENT = "<comment>";
    s.SAVE_PWD = 1;
    s.COMPRESSION = 1;
    s.SSL = 1;
    s.NEW_DATABASE = 1;
    s.CHAR_SET = "latin1";
    s.SSL_OPTIONS = {"/key", "/cert", "/ca", "/capath/", "DHE"};
    return s;
}

CTaskItem SampleTask(const std::string& name) {
    CTaskItem t;
    // The id ends with the task's name, so tasks of different names get different ids.
    t.TASK_ID = "2025123123595" + name;
    t.RUN_NOW = 1;
    t.TASK_PERCENTAGE = 40;
    t.TASK_NAME = name;
    t.TASK_DESCRIPTION = "  \"nightly\" & weekly \xE2\x82\xAC  ";
    t.TASK_TYPE = TaskType::RestoreFromDatabase;
    t.TASK_STATUS = TaskStatus::Running;
    t.LOG_LIST_FILE = name + ".log.list";
    t.BACKUP_HISTORY_FILE = name + ".his";
    t.CREATE_TIME = Time(2020, 1);
    t.STARTUP_TIME = Time(2021, 2);
    // Every member is -1, unlike every other time in the task.
    t.LAST_RUN_TIME = {-1, -1, -1, -1, -1, -1, -1};
    t.NEXT_RUN_TIME = Time(2023, 4);
    t.SOURCE_MYSQL_SERVER = SampleServer("source.invalid");
    t.DEST_MYSQL_SERVER = SampleServer("dest.invalid");

    SExportOptions& e = t.EXPORT_OPTIONS;
    e.EXPORT_FILE_TYPE = ExportFileType::Text;
    e.EXPORT_DIRECTORY = "/export/";
    // These texts hold the escapes as characters: "\\t" is a backslash followed by t, not a tab,
    // and FIELDS_ESCAPED is two backslashes.
    e.FIELDS_TERMINATED = "\\t";
    e.FIELDS_ENCLOSED = "\"";
    e.FIELDS_ESCAPED = "\\\\";
    e.LINES_TERMINATED = "\\r\\n";
    e.ADD_COLUMN_NAMES = 1;

    // Every switch flipped from its default, every text and number changed.
    SBackupOptions& b = t.BACKUP_OPTIONS;
    // Each flag is flipped from whatever SBackupOptions starts it at: 0 becomes 1 and any other
    // value becomes 0.
    for (std::uint8_t* flag : {&b.STRUCTURE,
                               &b.RECORDS,
                               &b.PROCEDURES,
                               &b.TRIGGERS,
                               &b.FUNCTIONS,
                               &b.EVENTS,
                               &b.LOCK_TABLES,
                               &b.FLUSH_TABLES,
                               &b.QUOTE_NAMES,
                               &b.SET_NAMES,
                               &b.NEWLY_CREATED_TABLES,
                               &b.NEWLY_CREATED_DATABASES,
                               &b.FLUSH_LOGS,
                               &b.CONTINUE_SQL_ERROR,
                               &b.ADD_CREATE_DATABASE,
                               &b.ADD_LOCK_TABLES,
                               &b.ADD_DROP_TABLE,
                               &b.ADD_DELETE_ALL,
                               &b.ADD_SET_NAMES,
                               &b.USE_FULL_INSERT,
                               &b.USE_INSERT_DELAYED,
                               &b.USE_INSERT_ROWS,
                               &b.USE_REPLACE,
                               &b.USE_INSERT_IGNORE,
                               &b.SET_AUTOCOMMIT_ZERO,
                               &b.SET_FOREIGN_KEY_CHECKS_ZERO,
                               &b.SET_UNIQUE_CHECKS_ZERO,
                               &b.SET_SQL_NOTES_ZERO,
                               &b.COL_NAMES_KEYWORDS,
                               &b.DISABLE_KEYS,
                               &b.NEW_SUB_DIR,
                               &b.USE_LINE_RETURN,
                               &b.CONTINUE_FILE_ERROR,
                               &b.NEW_DEST_DATABASE,
                               &b.COMPRESSION_SINGLE_ARCHIVE,
                               &b.CASE_SENSITIVE_TABLE_NAMES,
                               &b.BLOB_TO_HEX_CODE,
                               &b.TABLESPACES})
        *flag = *flag ? 0 : 1;
    b.FILE_TYPE = BackupFileType::Php;
    b.BACKUP_TYPE = BackupType::OneFixedFile;
    b.FILE_MODE = FileMode::FilePerTable;
    b.BACKUP_FILE = "/backup/one file.sql";
    b.DIRECTORY = "/backup/dir/";
    b.FILE_NAME_FORMAT = "%TASKNAME%_%TABLE%";
    b.KEEP_TYPE = KeepType::NewestCopies;
    b.KEEP_TIME = 10000;
    b.DEST_DATABASE = "copy_%DATE%";
    b.COMPRESSION = Compression::Archive;
    b.COMPRESSION_LEVEL = 9;
    b.COMPRESSION_FORMAT = ArchiveFormat::Zip;
    b.ZIP_PASSWORD = " zip & <pw> ";
    b.NUMBER_OF_INSERT_ROWS = 999999;

    t.RESTORE_OPTIONS = {0, 0};

    SAutoRunOptions& a = t.AUTO_RUN_OPTIONS;
    a.RUN_TYPE = RunType::EveryMonth;
    a.RUN_HOUR = 23;
    a.RUN_MINUTE = 59;
    a.DAYS_OF_WEEK = {0, 1, 0, 0, 0, 1, 0};
    // Sets every third entry, from index 0: 0, 3, 6 and so on.
    for (std::size_t i = 0; i < a.DAYS_OF_MONTH.size(); i += 3)
        a.DAYS_OF_MONTH[i] = 1;
    a.RUN_SPECIAL_YEAR = 2026;
    a.RUN_SPECIAL_MONTH = 2;
    a.RUN_SPECIAL_DAY = 28;
    a.RUN_SPEND_DAYS = 3;
    a.RUN_SPEND_MINUTES = 99999;

    t.BUFFER_OPTIONS = {1, 10000};

    t.EXPORT_TABLES.SUM_TABLES = 5; // kept as held, not recounted
    // The second name holds an ampersand and spaces.
    t.EXPORT_TABLES.ARRAY_EXPORT_TABLES = {Table("shop", "orders", 1), Table("shop", "v & w", 2)};

    SDatabaseInfo shop{
        Selected::SomeTables,
        "shop",
        {Table("shop", "orders", 1), {Selected::NotChosen, TableType::View, "shop", "v_totals"}}};
    // A whole database whose table list is empty.
    SDatabaseInfo empty{Selected::Whole, "\xC3\xA9mpty", {}};
    // The leading 2 matches the two databases listed.
    t.BACKUP_DATABASES = {2, {shop, empty}};

    SFileInfo file{RestoreFileType::Gzip,
                   "a.sql.gz",
                   "/backup/a.sql.gz",
                   18446744073709551615ull,
                   2024,
                   3,
                   5,
                   19,
                   8,
                   9,
                   3};
    // Set on its own, as SUM_TABLES is: 1 beside the two files listed.
    t.RESTORE_FILES.SUM_FILES = 1;
    t.RESTORE_FILES.ARRAY_RESTORE_FILES = {
        file, SFileInfo{RestoreFileType::FromHistory, "b", "/b", 0, 0, 0, 0, 0, 0, 0, 0}};
    t.RESTORE_FILES.RESTORE_ZIP_PASSWORD = "unzip";

    t.SQL_SCRIPT_ARRAY.SUM_SQL_SCRIPT = 2;
    // One script empty, one with CR LF inside and spaces at both ends.
    t.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT = {"SELECT '<&>';", "", "  UPDATE t SET a = 1\r\n  WHERE b < 2  "};

    SBackupHistoryInfo run;
    run.SUM_BACKUP_FILES = 1;
    run.SUB_DIRECTORY = "/backup/dir/20251231";
    run.BACKUP_FILES = {"/backup/dir/20251231/a.sql"};
    run.BACKUP_YEAR = 2025;
    // One history entry, its count 1 matching.
    t.m_History = {1, {run}};
    // The log file name is built from the task name.
    t.m_LogList = {STaskLogListItem{name + "-20251231235959.log", 321, 2025, 12, 31, 23, 59, 59, 4}};
    // Held by the task until a save writes them, as a task read from an older task list holds them.
    t.m_HistoryHeld = true;
    t.m_LogListHeld = true;
    // A pending entry whose text says it is never stored.
    t.m_PendingLog = {STaskLogItem{LogType::Error, 2025, 1, 1, 0, 0, 0, 4, "pending lines are never stored"}};
    return t;
}

} // namespace testsupport

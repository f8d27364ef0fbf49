// Every task-list layout from the second on, read from a file that holds every field with a value
// other than its default: what the layout stores comes in as stored, what it does not keeps its
// default, and the fix-ups apply to every task.

#include "LegacyTestFiles.h"
#include "model/HistoryElements.h"
#include "model/TaskCodes.h"
#include "model/TaskElements.h"
#include "model/TaskLogElements.h"
#include "support/SampleTask.h"

using namespace legacytest;
using testsupport::ElementsText;

namespace {

// The sample task as an older program version held it: a log name with its Windows folder, export
// tables not chosen, and counts that match their lists (the files store a count and exactly that
// many entries).
CTaskItem StoredTask(const std::string& name) {
    CTaskItem t = testsupport::SampleTask(name);
    t.LOG_LIST_FILE = "C:\\Program Files\\Old\\Logs\\" + name + ".log";
    for (STableInfo& table : t.EXPORT_TABLES.ARRAY_EXPORT_TABLES)
        table.SELECTED = Selected::NotChosen;
    t.EXPORT_TABLES.SUM_TABLES = 2;
    t.RESTORE_FILES.SUM_FILES = 2;
    t.SQL_SCRIPT_ARRAY.SUM_SQL_SCRIPT = 3;
    return t;
}

// What every layout does to a task, and the fields no layout holds.
CTaskItem ImportedFromLatest(const CTaskItem& stored) {
    CTaskItem t = stored; // a copy: TASK_PERCENTAGE -1
    t.RUN_NOW = 0;
    t.TASK_STATUS = TaskStatus::Stopped;
    t.STARTUP_TIME = {};
    t.NEXT_RUN_TIME = {};
    t.LOG_LIST_FILE = stored.TASK_NAME + ".log.list";
    t.BACKUP_HISTORY_FILE = stored.TASK_NAME + "_20201231235901.his";
    for (STableInfo& table : t.EXPORT_TABLES.ARRAY_EXPORT_TABLES)
        table.SELECTED = Selected::Whole;
    t.SOURCE_MYSQL_SERVER.SSL_OPTIONS = {};
    t.DEST_MYSQL_SERVER.SSL_OPTIONS = {};
    const SBackupOptions defaults;
    t.BACKUP_OPTIONS.COMPRESSION_FORMAT = defaults.COMPRESSION_FORMAT;
    t.BACKUP_OPTIONS.ZIP_PASSWORD = defaults.ZIP_PASSWORD;
    t.BACKUP_OPTIONS.COMPRESSION_SINGLE_ARCHIVE = defaults.COMPRESSION_SINGLE_ARCHIVE;
    t.BACKUP_OPTIONS.TABLESPACES = defaults.TABLESPACES;
    t.RESTORE_FILES.RESTORE_ZIP_PASSWORD.clear();
    t.m_LogList.clear();
    t.m_PendingLog.clear();
    return t;
}

// Layouts before the seventh: no routine switches, rows per INSERT, case and BLOB switches.
void WithoutSeventhFields(CTaskItem& t) {
    const SBackupOptions d;
    SBackupOptions& b = t.BACKUP_OPTIONS;
    b.PROCEDURES = d.PROCEDURES;
    b.TRIGGERS = d.TRIGGERS;
    b.FUNCTIONS = d.FUNCTIONS;
    b.EVENTS = d.EVENTS;
    b.NUMBER_OF_INSERT_ROWS = d.NUMBER_OF_INSERT_ROWS;
    b.CASE_SENSITIVE_TABLE_NAMES = d.CASE_SENSITIVE_TABLE_NAMES;
    b.BLOB_TO_HEX_CODE = d.BLOB_TO_HEX_CODE;
}

// Before the sixth: no character set of the servers.
void WithoutSixthFields(CTaskItem& t) {
    t.SOURCE_MYSQL_SERVER.CHAR_SET.clear();
    t.DEST_MYSQL_SERVER.CHAR_SET.clear();
}

// Before the fifth: no compression and no buffer options.
void WithoutFifthFields(CTaskItem& t) {
    const SBackupOptions d;
    t.BACKUP_OPTIONS.COMPRESSION = d.COMPRESSION;
    t.BACKUP_OPTIONS.COMPRESSION_LEVEL = d.COMPRESSION_LEVEL;
    t.BUFFER_OPTIONS = {};
}

SMySQLServer ServerOfSecondLayout(const SMySQLServer& s) {
    SMySQLServer kept;
    kept.SERVER = s.SERVER;
    kept.PORT = s.PORT;
    kept.USERNAME = s.USERNAME;
    kept.PASSWORD = s.PASSWORD;
    kept.DATABASE = s.DATABASE;
    kept.COMMENT = s.COMMENT;
    kept.SAVE_PWD = s.SAVE_PWD;
    kept.COMPRESSION = s.COMPRESSION;
    kept.SSL = s.SSL;
    return kept;
}

// Before the fourth: servers without connection name and new-database flag, two export options,
// tables without their type, a few backup options, no restore options or files; a stored type 3
// is a type 2.
void WithoutFourthFields(CTaskItem& t) {
    t.SOURCE_MYSQL_SERVER = ServerOfSecondLayout(t.SOURCE_MYSQL_SERVER);
    t.DEST_MYSQL_SERVER = ServerOfSecondLayout(t.DEST_MYSQL_SERVER);
    SExportOptions exportOptions;
    exportOptions.EXPORT_FILE_TYPE = t.EXPORT_OPTIONS.EXPORT_FILE_TYPE;
    exportOptions.EXPORT_DIRECTORY = t.EXPORT_OPTIONS.EXPORT_DIRECTORY;
    t.EXPORT_OPTIONS = exportOptions;
    for (STableInfo& table : t.EXPORT_TABLES.ARRAY_EXPORT_TABLES)
        table.TABLE_TYPE = TableType::Unknown;
    for (SDatabaseInfo& database : t.BACKUP_DATABASES.ARRAY_DATABASES_INFO)
        for (STableInfo& table : database.TABLES)
            table.TABLE_TYPE = TableType::Unknown;
    const SBackupOptions& b = t.BACKUP_OPTIONS;
    SBackupOptions kept;
    for (auto field :
         {&SBackupOptions::STRUCTURE, &SBackupOptions::RECORDS, &SBackupOptions::LOCK_TABLES,
          &SBackupOptions::NEWLY_CREATED_TABLES, &SBackupOptions::NEWLY_CREATED_DATABASES,
          &SBackupOptions::FLUSH_LOGS, &SBackupOptions::USE_REPLACE, &SBackupOptions::ADD_DROP_TABLE,
          &SBackupOptions::ADD_DELETE_ALL, &SBackupOptions::FILE_TYPE, &SBackupOptions::BACKUP_TYPE,
          &SBackupOptions::FILE_MODE, &SBackupOptions::KEEP_TYPE, &SBackupOptions::NEW_SUB_DIR})
        kept.*field = b.*field;
    kept.BACKUP_FILE = b.BACKUP_FILE;
    kept.DIRECTORY = b.DIRECTORY;
    kept.FILE_NAME_FORMAT = b.FILE_NAME_FORMAT;
    kept.KEEP_TIME = b.KEEP_TIME;
    t.BACKUP_OPTIONS = kept;
    t.RESTORE_OPTIONS = {};
    t.RESTORE_FILES = {};
    if (t.TASK_TYPE == TaskType::BackupToDatabase)
        t.TASK_TYPE = TaskType::BackupToServer;
}

// Before the third: no history; drop and delete always on, the file-name format by the file mode,
// no retention.
void WithoutThirdFields(CTaskItem& t) {
    t.m_History = {};
    SBackupOptions& b = t.BACKUP_OPTIONS;
    b.ADD_DROP_TABLE = 1;
    b.ADD_DELETE_ALL = 1;
    b.FILE_NAME_FORMAT = b.FILE_MODE == FileMode::FilePerTable ? "%HOST%_%DATABASE%_%TABLE%_%DATE%_%TIME%"
                         : b.FILE_MODE == FileMode::FilePerDatabase ? "%HOST%_%DATABASE%_%DATE%_%TIME%"
                                                                    : "%HOST%_%DATE%_%TIME%";
    b.KEEP_TYPE = KeepType::KeepAll;
    b.KEEP_TIME = 0;
    b.NEW_SUB_DIR = 0;
}

CTaskItem Expected(int layout, const CTaskItem& stored) {
    CTaskItem t = ImportedFromLatest(stored);
    if (layout < 7)
        WithoutSeventhFields(t);
    if (layout < 6)
        WithoutSixthFields(t);
    if (layout < 5)
        WithoutFifthFields(t);
    if (layout < 4)
        WithoutFourthFields(t);
    if (layout < 3)
        WithoutThirdFields(t);
    return t;
}

class TaskLayouts : public LegacyFilesTest, public testing::WithParamInterface<int> {};

} // namespace

TEST_P(TaskLayouts, EveryFieldOfTheLayoutComesInAndTheRestKeepsItsDefault) {
    const int layout = GetParam();
    const std::vector<CTaskItem> stored = {StoredTask("first"), StoredTask("second")};
    const std::string path =
        Write("old.tsk", TaskListFile(LayoutSignature(layout),
                                      {TaskRecord(layout, stored[0]), TaskRecord(layout, stored[1])}));
    std::vector<CTaskItem> tasks(1);
    ASSERT_EQ(ReaderOf(layout)(path, tasks), 1);
    ASSERT_EQ(tasks.size(), 3u) << "appended to the list";
    for (std::size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(stored[i].TASK_NAME);
        const CTaskItem& read = tasks[i + 1];
        const CTaskItem expected = Expected(layout, stored[i]);
        EXPECT_EQ(ElementsText(read), ElementsText(expected));
        EXPECT_EQ(ElementsText(read.m_History), ElementsText(expected.m_History));
        EXPECT_TRUE(read.m_LogList.empty());
        EXPECT_TRUE(read.m_PendingLog.empty());
    }
}

// Each reader takes its own layout only: every other layout's file is refused at its signature.
TEST_P(TaskLayouts, OtherLayoutsAreRefused) {
    const int layout = GetParam();
    for (int other = 2; other <= 7; ++other) {
        if (other == layout)
            continue;
        SCOPED_TRACE(other);
        const std::string path =
            Write("other.tsk", TaskListFile(LayoutSignature(other), {TaskRecord(other, StoredTask("x"))}));
        std::vector<CTaskItem> tasks;
        EXPECT_EQ(ReaderOf(layout)(path, tasks), 0);
        EXPECT_TRUE(tasks.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, TaskLayouts, testing::Range(2, 8));

// The sizes the layouts give: a task whose texts are empty and whose counts are 0 takes 386 bytes
// in the sixth layout and 10 more in the seventh. The reader takes exactly such a file.
TEST_F(LegacyFilesTest, EmptyTaskRecordsHaveTheLayoutSizes) {
    CTaskItem empty;
    empty.SOURCE_MYSQL_SERVER.SERVER.clear();
    empty.SOURCE_MYSQL_SERVER.USERNAME.clear();
    empty.DEST_MYSQL_SERVER = empty.SOURCE_MYSQL_SERVER;
    empty.BACKUP_OPTIONS.FILE_NAME_FORMAT.clear();
    for (auto [layout, size] : {std::pair{6, 394u}, std::pair{7, 404u}}) {
        const std::string bytes = TaskListFile(LayoutSignature(layout), {TaskRecord(layout, empty)});
        EXPECT_EQ(bytes.size(), size);
        std::vector<CTaskItem> tasks;
        ASSERT_EQ(ReaderOf(layout)(Write("empty.tsk", bytes), tasks), 1);
        ASSERT_EQ(tasks.size(), 1u);
        EXPECT_EQ(tasks[0].SOURCE_MYSQL_SERVER.SERVER, "");
        EXPECT_EQ(tasks[0].LOG_LIST_FILE, "Default_00000000000000.log.list")
            << "no stored name: one of its own";
    }
}

// The second and third layouts take a stored type 3 as a copy to another server; other types are
// kept, also those the program has no engine for.
TEST_F(LegacyFilesTest, StoredTaskTypesOfTheEarlyLayouts) {
    struct Case {
        int layout;
        std::uint8_t stored;
        std::uint8_t type;
    } cases[] = {{2, 3, 2}, {3, 3, 2}, {2, 8, 8}, {2, 0, 0}, {3, 200, 200}, {4, 3, 3}, {7, 9, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << " type " << int(c.stored));
        CTaskItem task = SmallTask("t");
        task.TASK_TYPE = c.stored;
        std::vector<CTaskItem> tasks;
        ASSERT_EQ(
            ReaderOf(c.layout)(
                Write("t.tsk", TaskListFile(LayoutSignature(c.layout), {TaskRecord(c.layout, task)})), tasks),
            1);
        EXPECT_EQ(tasks.at(0).TASK_TYPE, c.type);
    }
}

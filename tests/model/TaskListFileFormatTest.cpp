/*
 * Checks that the task list writer and reader keep every field of a task, store each code as its
 * fixed number, write elements in a fixed order and in fixed empty forms, and fill defaults for
 * elements that are left out. Each test works in the fixture's data folder, and Path names the
 * task list inside it. Files are written and read back as keyed text through the support helpers,
 * or parsed with pugixml to look at single elements. Writing a task list also touches each task's
 * history and log list files under History and Logs. Later tests check when those files are
 * written, how a damaged one is kept aside as a .bak copy, and that a held list which cannot be
 * written still lets the list be saved.
 */
#include "model/TaskListFileFormat.h"
#include "model/BackupHistoryFile.h"
#include "model/DataFileKinds.h"
#include "model/HistoryElements.h"
#include "model/TaskCodes.h"
#include "model/TaskElements.h"
#include "model/TaskFileLists.h"
#include "model/TaskLogElements.h"
#include "model/TaskLogFiles.h"
#include "support/DataFiles.h"
#include "support/DataFolderTest.h"
#include "support/SampleTask.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

using testsupport::ElementsText;
using testsupport::TempFolder;

namespace {

// Returns the names of the node's direct child elements in document order, so comparing with a
// vector checks names, order and how many times each repeats, e.g. two TABLE_INFO entries give two
// equal names.
std::vector<std::string> ChildNames(pugi::xml_node node) {
    std::vector<std::string> names;
    for (pugi::xml_node child : node.children())
        names.push_back(child.name());
    return names;
}

// Reads the whole file as raw bytes; if the file cannot be opened the stream is failed and the
// iterator range is empty, giving an empty string.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Wraps the given item text in the root element with a 4.1 VERSION, so read tests only need to
// spell out the TASK_ITEM part.
std::string TaskListText(const std::string& items) {
    return "<?xml version=\"1.0\"?>\n<VANTOREL_DVN_TASK_LIST>\n\t<VERSION>4.1</VERSION>\n" + items +
           "</VANTOREL_DVN_TASK_LIST>\n";
}

// Fixture whose m_dir data folder receives the task list and the History and Logs folders the
// format writes beside it.
class TaskListFile : public testsupport::DataFolderTest {
protected:
    std::string Path() const { return m_dir.File("tasks_pro.tsk"); }
    // Writes a task list holding one TASK_ITEM with the given children, encoded with the task list
    // key, and reads it back. A failed read is only recorded with EXPECT, so callers still check
    // the size before indexing.
    std::vector<CTaskItem> ReadOne(const std::string& itemChildren) {
        testsupport::WriteDataFileText(Path(), TaskListText("<TASK_ITEM>" + itemChildren + "</TASK_ITEM>"),
                                       kTaskListKey);
        std::vector<CTaskItem> tasks;
        EXPECT_TRUE(ReadTaskListFile(Path(), tasks));
        return tasks;
    }
};

} // namespace

TEST_F(TaskListFile, EveryFieldSurvivesSaveAndLoadWithHistoryAndLogList) {
    // Assigned in place: a copy of a task starts with TASK_PERCENTAGE -1.
    std::vector<CTaskItem> saved(2);
    saved[0] = testsupport::SampleTask("first");
    saved[1] = testsupport::SampleTask("second");
    // 40 differs from the -1 default, so the later check shows the stored value was read rather
    // than a default being filled in.
    saved[0].TASK_PERCENTAGE = saved[1].TASK_PERCENTAGE = 40;
    saved[1].TASK_TYPE = TaskType::ExecuteScript;
    ASSERT_TRUE(WriteTaskListFile(Path(), saved));
    // Writing the list also writes the sample tasks' own history and log list files into History
    // and Logs beside it.
    EXPECT_TRUE(std::filesystem::exists(m_dir.Path() / "History" / "first.his"));
    EXPECT_TRUE(std::filesystem::exists(m_dir.Path() / "Logs" / "second.log.list"));

    std::vector<CTaskItem> loaded;
    ASSERT_TRUE(ReadTaskListFile(Path(), loaded));
    ASSERT_EQ(loaded.size(), 2u);
    for (std::size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ElementsText(loaded[i]), ElementsText(saved[i]));
        EXPECT_EQ(loaded[i].TASK_PERCENTAGE, 40) << "the file holds the value as stored";
        // History and log list are not compared from the loaded task itself but read from their
        // own files, which must match the lists the saved tasks held.
        EXPECT_EQ(ElementsText(ReadTaskBackupHistory(loaded[i])), ElementsText(saved[i].m_History));
        EXPECT_EQ(ElementsText(ReadTaskLogList(loaded[i])), ElementsText(saved[i].m_LogList));
        // An empty pending log shows that neither list file raised a warning when it was read.
        EXPECT_TRUE(loaded[i].m_PendingLog.empty());
    }
}

// Each name of TaskCodes is stored as the number the task list file has always held.
TEST_F(TaskListFile, EveryCodeIsStoredAsItsNumber) {
    using Set = std::function<void(CTaskItem&, std::uint8_t)>;
    // One stored field: the element path that leads to its text, a setter that puts a code into a
    // fresh task, and each code paired with the text expected in the file.
    struct Case {
        std::vector<const char*> path; // below TASK_ITEM
        Set set;
        std::vector<std::pair<std::uint8_t, const char*>> codes;
    };
    // Appends a table entry and returns it. Each case starts from a new task, so the written item
    // holds exactly one TABLE_INFO, and the path lookup finds that one.
    const auto table = [](CTaskItem& t) -> STableInfo& {
        return t.EXPORT_TABLES.ARRAY_EXPORT_TABLES.emplace_back();
    };
    const Case cases[] = {
        {{"TASK_TYPE"},
         [](CTaskItem& t, std::uint8_t v) { t.TASK_TYPE = v; },
         {{TaskType::None, "0"},
          {TaskType::BackupToSqlFiles, "1"},
          {TaskType::BackupToServer, "2"},
          {TaskType::BackupToDatabase, "3"},
          {TaskType::ExportTables, "4"},
          {TaskType::ExecuteScript, "5"},
          {TaskType::RestoreFromFiles, "6"},
          {TaskType::RestoreFromServer, "7"},
          {TaskType::RestoreFromDatabase, "8"}}},
        {{"TASK_STATUS"},
         [](CTaskItem& t, std::uint8_t v) { t.TASK_STATUS = v; },
         {{TaskStatus::Waiting, "1"},
          {TaskStatus::Stopped, "2"},
          {TaskStatus::Running, "3"},
          {TaskStatus::RunByService, "100"}}},
        {{"AUTO_RUN_OPTIONS", "RUN_TYPE"},
         [](CTaskItem& t, std::uint8_t v) { t.AUTO_RUN_OPTIONS.RUN_TYPE = v; },
         {{RunType::Manual, "0"},
          {RunType::EveryDay, "1"},
          {RunType::EveryWeek, "2"},
          {RunType::EveryMonth, "3"},
          {RunType::SpecialDate, "4"},
          {RunType::Minutes, "5"}}},
        {{"BUFFER_OPTIONS", "BUFFER_MODE"},
         [](CTaskItem& t, std::uint8_t v) { t.BUFFER_OPTIONS.BUFFER_MODE = v; },
         {{BufferMode::EveryStatement, "0"}, {BufferMode::Batches, "1"}, {BufferMode::WholeTable, "2"}}},
        {{"BACKUP_OPTIONS", "FILE_MODE"},
         [](CTaskItem& t, std::uint8_t v) { t.BACKUP_OPTIONS.FILE_MODE = v; },
         {{FileMode::OneFile, "1"}, {FileMode::FilePerDatabase, "2"}, {FileMode::FilePerTable, "3"}}},
        {{"BACKUP_OPTIONS", "FILE_TYPE"},
         [](CTaskItem& t, std::uint8_t v) { t.BACKUP_OPTIONS.FILE_TYPE = v; },
         {{BackupFileType::Sql, "1"}, {BackupFileType::Php, "2"}}},
        {{"BACKUP_OPTIONS", "BACKUP_TYPE"},
         [](CTaskItem& t, std::uint8_t v) { t.BACKUP_OPTIONS.BACKUP_TYPE = v; },
         {{BackupType::OneFixedFile, "1"}, {BackupType::NewFiles, "2"}}},
        {{"BACKUP_OPTIONS", "COMPRESSION"},
         [](CTaskItem& t, std::uint8_t v) { t.BACKUP_OPTIONS.COMPRESSION = v; },
         {{Compression::None, "0"}, {Compression::Gzip, "1"}, {Compression::Archive, "2"}}},
        {{"BACKUP_OPTIONS", "COMPRESSION_FORMAT"},
         [](CTaskItem& t, std::uint8_t v) { t.BACKUP_OPTIONS.COMPRESSION_FORMAT = v; },
         {{ArchiveFormat::SevenZip, "1"}, {ArchiveFormat::Zip, "2"}}},
        {{"BACKUP_OPTIONS", "KEEP_TYPE"},
         [](CTaskItem& t, std::uint8_t v) { t.BACKUP_OPTIONS.KEEP_TYPE = v; },
         {{KeepType::KeepAll, "0"}, {KeepType::YoungerThanDays, "1"}, {KeepType::NewestCopies, "2"}}},
        {{"EXPORT_OPTIONS", "EXPORT_FILE_TYPE"},
         [](CTaskItem& t, std::uint8_t v) { t.EXPORT_OPTIONS.EXPORT_FILE_TYPE = v; },
         {{ExportFileType::Csv, "1"},
          {ExportFileType::Xml, "2"},
          {ExportFileType::Html, "3"},
          {ExportFileType::Text, "4"}}},
        {{"EXPORT_TABLES", "ARRAY_EXPORT_TABLES", "TABLE_INFO", "SELECTED"},
         [&table](CTaskItem& t, std::uint8_t v) { table(t).SELECTED = v; },
         {{Selected::NotChosen, "0"}, {Selected::Whole, "2"}}},
        {{"EXPORT_TABLES", "ARRAY_EXPORT_TABLES", "TABLE_INFO", "TABLE_TYPE"},
         [&table](CTaskItem& t, std::uint8_t v) { table(t).TABLE_TYPE = v; },
         {{TableType::Unknown, "0"}, {TableType::Table, "1"}, {TableType::View, "2"}}},
        {{"BACKUP_DATABASES", "ARRAY_DATABASES_INFO", "DATABASE_INFO", "SELECTED"},
         [](CTaskItem& t, std::uint8_t v) {
             // A new task has no databases, so this entry becomes the first and only DATABASE_INFO
             // the path reaches.
             t.BACKUP_DATABASES.ARRAY_DATABASES_INFO.emplace_back().SELECTED = v;
         },
         {{Selected::NotChosen, "0"}, {Selected::SomeTables, "1"}, {Selected::Whole, "2"}}},
        {{"RESTORE_FILES", "ARRAY_RESTORE_FILES", "FILE_INFO", "FILE_TYPE"},
         [](CTaskItem& t, std::uint8_t v) {
             // As with databases, the single appended restore file is the FILE_INFO the path
             // reaches.
             t.RESTORE_FILES.ARRAY_RESTORE_FILES.emplace_back().FILE_TYPE = v;
         },
         {{RestoreFileType::Sql, "0"},
          {RestoreFileType::Gzip, "1"},
          {RestoreFileType::SevenZip, "2"},
          {RestoreFileType::Zip, "3"},
          {RestoreFileType::FromHistory, "101"}}},
    };
    // For every code, one task is written over the previous file, the decoded text is parsed, and
    // the path is walked below the first TASK_ITEM. For example, TaskStatus::RunByService follows
    // {"TASK_STATUS"} and must read "100".
    for (const Case& c : cases) {
        for (const auto& [code, stored] : c.codes) {
            // The trace names the last path element and the expected text, so a failure points to
            // the exact field and code.
            SCOPED_TRACE(testing::Message() << c.path.back() << " " << stored);
            CTaskItem task;
            c.set(task, code);
            ASSERT_TRUE(WriteTaskListFile(Path(), {task}));
            pugi::xml_document document;
            ASSERT_TRUE(document.load_string(testsupport::ReadDataFileText(Path(), kTaskListKey).c_str()));
            pugi::xml_node node = document.child("VANTOREL_DVN_TASK_LIST").child("TASK_ITEM");
            // pugixml returns an empty node for a missing child and its child_value is "", so a
            // wrong path fails the comparison instead of crashing.
            for (const char* name : c.path)
                node = node.child(name);
            EXPECT_STREQ(node.child_value(), stored);
        }
    }
}

// Checks the exact element names and their order for a sample task, level by level, from the root
// down to the array entries.
TEST_F(TaskListFile, ElementNamesAndOrder) {
    ASSERT_TRUE(WriteTaskListFile(Path(), {testsupport::SampleTask("t")}));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(testsupport::ReadDataFileText(Path(), kTaskListKey).c_str()));
    pugi::xml_node root = document.child("VANTOREL_DVN_TASK_LIST");
    // The root holds VERSION first and then one TASK_ITEM per task; one task gives exactly these
    // two children.
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"VERSION", "TASK_ITEM"}));
    pugi::xml_node item = root.child("TASK_ITEM");
    EXPECT_EQ(ChildNames(item), (std::vector<std::string>{"TASK_ID",
                                                          "RUN_NOW",
                                                          "TASK_PERCENTAGE",
                                                          "TASK_NAME",
                                                          "TASK_DESCRIPTION",
                                                          "TASK_TYPE",
                                                          "TASK_STATUS",
                                                          "LOG_LIST_FILE",
                                                          "BACKUP_HISTORY_FILE",
                                                          "CREATE_TIME",
                                                          "STARTUP_TIME",
                                                          "LAST_RUN_TIME",
                                                          "NEXT_RUN_TIME",
                                                          "SOURCE_MYSQL_SERVER",
                                                          "DEST_MYSQL_SERVER",
                                                          "EXPORT_OPTIONS",
                                                          "BACKUP_OPTIONS",
                                                          "RESTORE_OPTIONS",
                                                          "AUTO_RUN_OPTIONS",
                                                          "BUFFER_OPTIONS",
                                                          "EXPORT_TABLES",
                                                          "BACKUP_DATABASES",
                                                          "RESTORE_FILES",
                                                          "SQL_SCRIPT_ARRAY"}));
    // A time is written as seven separate children, ending with DAY_OF_WEEK.
    EXPECT_EQ(ChildNames(item.child("CREATE_TIME")),
              (std::vector<std::string>{"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND", "DAY_OF_WEEK"}));
    EXPECT_EQ(ChildNames(item.child("DEST_MYSQL_SERVER")),
              (std::vector<std::string>{"CONNECTION_NAME", "SERVER", "PORT", "USERNAME", "PASSWORD",
                                        "DATABASE", "COMMENT", "SAVE_PWD", "COMPRESSION", "SSL",
                                        "NEW_DATABASE", "CHAR_SET", "SSL_OPTIONS"}));
    EXPECT_EQ(ChildNames(item.child("DEST_MYSQL_SERVER").child("SSL_OPTIONS")),
              (std::vector<std::string>{"KEY_FILE", "CERT_FILE", "CA_FILE", "CA_PATH", "CIPHER"}));
    EXPECT_EQ(ChildNames(item.child("EXPORT_OPTIONS")),
              (std::vector<std::string>{"EXPORT_FILE_TYPE", "EXPORT_DIRECTORY", "FIELDS_TERMINATED",
                                        "FIELDS_ENCLOSED", "FIELDS_ESCAPED", "LINES_TERMINATED",
                                        "ADD_COLUMN_NAMES"}));
    EXPECT_EQ(ChildNames(item.child("BACKUP_OPTIONS")),
              (std::vector<std::string>{"STRUCTURE",
                                        "RECORDS",
                                        "PROCEDURES",
                                        "TRIGGERS",
                                        "FUNCTIONS",
                                        "EVENTS",
                                        "LOCK_TABLES",
                                        "FLUSH_TABLES",
                                        "QUOTE_NAMES",
                                        "SET_NAMES",
                                        "NEWLY_CREATED_TABLES",
                                        "NEWLY_CREATED_DATABASES",
                                        "FLUSH_LOGS",
                                        "CONTINUE_SQL_ERROR",
                                        "ADD_CREATE_DATABASE",
                                        "ADD_LOCK_TABLES",
                                        "ADD_DROP_TABLE",
                                        "ADD_DELETE_ALL",
                                        "ADD_SET_NAMES",
                                        "USE_FULL_INSERT",
                                        "USE_INSERT_DELAYED",
                                        "USE_INSERT_ROWS",
                                        "USE_REPLACE",
                                        "USE_INSERT_IGNORE",
                                        "SET_AUTOCOMMIT_ZERO",
                                        "SET_FOREIGN_KEY_CHECKS_ZERO",
                                        "SET_UNIQUE_CHECKS_ZERO",
                                        "SET_SQL_NOTES_ZERO",
                                        "COL_NAMES_KEYWORDS",
                                        "DISABLE_KEYS",
                                        "FILE_TYPE",
                                        "BACKUP_TYPE",
                                        "FILE_MODE",
                                        "BACKUP_FILE",
                                        "DIRECTORY",
                                        "FILE_NAME_FORMAT",
                                        "KEEP_TYPE",
                                        "KEEP_TIME",
                                        "NEW_SUB_DIR",
                                        "USE_LINE_RETURN",
                                        "CONTINUE_FILE_ERROR",
                                        "NEW_DEST_DATABASE",
                                        "DEST_DATABASE",
                                        "COMPRESSION",
                                        "COMPRESSION_LEVEL",
                                        "COMPRESSION_FORMAT",
                                        "ZIP_PASSWORD",
                                        "COMPRESSION_SINGLE_ARCHIVE",
                                        "NUMBER_OF_INSERT_ROWS",
                                        "CASE_SENSITIVE_TABLE_NAMES",
                                        "BLOB_TO_HEX_CODE",
                                        "TABLESPACES"}));
    EXPECT_EQ(ChildNames(item.child("RESTORE_OPTIONS")),
              (std::vector<std::string>{"CONTINUE_SQL_ERROR", "CONTINUE_FILE_ERROR"}));
    EXPECT_EQ(ChildNames(item.child("AUTO_RUN_OPTIONS")),
              (std::vector<std::string>{"RUN_TYPE", "RUN_HOUR", "RUN_MINUTE", "DAYS_OF_WEEK", "DAYS_OF_MONTH",
                                        "RUN_SPECIAL_YEAR", "RUN_SPECIAL_MONTH", "RUN_SPECIAL_DAY",
                                        "RUN_SPEND_DAYS", "RUN_SPEND_MINUTES"}));
    // Day flags are written as one digit per day, seven for the week and thirty-one for the month,
    // with 1 for each day that is set in the sample task.
    EXPECT_STREQ(item.child("AUTO_RUN_OPTIONS").child_value("DAYS_OF_WEEK"), "0100010");
    EXPECT_STREQ(item.child("AUTO_RUN_OPTIONS").child_value("DAYS_OF_MONTH"),
                 "1001001001001001001001001001001");
    EXPECT_EQ(ChildNames(item.child("BUFFER_OPTIONS")),
              (std::vector<std::string>{"BUFFER_MODE", "BUFFER_SIZE"}));
    EXPECT_EQ(ChildNames(item.child("EXPORT_TABLES")),
              (std::vector<std::string>{"SUM_TABLES", "ARRAY_EXPORT_TABLES"}));
    // SUM_TABLES reads 5 while only two TABLE_INFO entries follow, so counts are written as the
    // task holds them rather than taken from the array length.
    EXPECT_STREQ(item.child("EXPORT_TABLES").child_value("SUM_TABLES"), "5");
    EXPECT_EQ(ChildNames(item.child("EXPORT_TABLES").child("ARRAY_EXPORT_TABLES")),
              (std::vector<std::string>{"TABLE_INFO", "TABLE_INFO"}));
    EXPECT_EQ(ChildNames(item.child("EXPORT_TABLES").child("ARRAY_EXPORT_TABLES").child("TABLE_INFO")),
              (std::vector<std::string>{"SELECTED", "TABLE_TYPE", "DATABASE", "TABLE_NAME"}));
    pugi::xml_node databases = item.child("BACKUP_DATABASES");
    EXPECT_EQ(ChildNames(databases), (std::vector<std::string>{"SUM_DATABASES", "ARRAY_DATABASES_INFO"}));
    pugi::xml_node database = databases.child("ARRAY_DATABASES_INFO").child("DATABASE_INFO");
    EXPECT_EQ(ChildNames(database), (std::vector<std::string>{"SELECTED", "DATABASE", "TABLES"}));
    // A database entry nests its chosen tables under TABLES as TABLE_INFO elements, two for the
    // sample task.
    EXPECT_EQ(ChildNames(database.child("TABLES")), (std::vector<std::string>{"TABLE_INFO", "TABLE_INFO"}));
    pugi::xml_node files = item.child("RESTORE_FILES");
    EXPECT_EQ(ChildNames(files),
              (std::vector<std::string>{"SUM_FILES", "RESTORE_ZIP_PASSWORD", "ARRAY_RESTORE_FILES"}));
    EXPECT_EQ(ChildNames(files.child("ARRAY_RESTORE_FILES").child("FILE_INFO")),
              (std::vector<std::string>{"FILE_TYPE", "FILE_NAME", "FILE_PATH", "FILE_SIZE", "YEAR", "MONTH",
                                        "DAY", "HOUR", "MINUTE", "SECOND", "DAY_OF_WEEK"}));
    EXPECT_EQ(ChildNames(item.child("SQL_SCRIPT_ARRAY")),
              (std::vector<std::string>{"SUM_SQL_SCRIPT", "ARRAY_SQL_SCRIPT"}));
    EXPECT_EQ(ChildNames(item.child("SQL_SCRIPT_ARRAY").child("ARRAY_SQL_SCRIPT")),
              (std::vector<std::string>{"SQL_STATEMENT", "SQL_STATEMENT", "SQL_STATEMENT"}));
}

// The empty forms: an array without entries is an empty element, an empty text has both tags.
TEST_F(TaskListFile, EmptyArraysAndTextsOfADefaultTask) {
    // A default task is written and its decoded text is searched for exact fragments, tabs and
    // newlines included, so the indentation and the choice between a self-closing tag and a pair
    // of tags are both fixed.
    ASSERT_TRUE(WriteTaskListFile(Path(), {CTaskItem()}));
    std::string text = testsupport::ReadDataFileText(Path(), kTaskListKey);
    // In these fragments an empty TASK_ID or RESTORE_ZIP_PASSWORD keeps both tags, while an array
    // with no entries is written as a self-closing element after a zero count.
    for (const char* form : {"\n\t\t<TASK_ID></TASK_ID>\n",
                             "\n\t\t\t<SUM_TABLES>0</SUM_TABLES>\n\t\t\t<ARRAY_EXPORT_TABLES />\n",
                             "\n\t\t\t<ARRAY_DATABASES_INFO />\n",
                             "\n\t\t\t<RESTORE_ZIP_PASSWORD></RESTORE_ZIP_PASSWORD>\n"
                             "\t\t\t<ARRAY_RESTORE_FILES />\n",
                             "\n\t\t\t<ARRAY_SQL_SCRIPT />\n", "<DAYS_OF_WEEK>0000000</DAYS_OF_WEEK>",
                             "<FILE_NAME_FORMAT>%HOST%_%DATE%_%TIME%</FILE_NAME_FORMAT>",
                             "<TASK_PERCENTAGE>-1</TASK_PERCENTAGE>"})
        EXPECT_NE(text.find(form), std::string::npos) << form;
}

TEST_F(TaskListFile, ItemWithOnlyANameGetsEveryDefault) {
    // An item with only a name reads as a default task with that name, so every element left out
    // takes the value a new CTaskItem holds, compared field by field through ElementsText.
    std::vector<CTaskItem> tasks = ReadOne("<TASK_NAME>only</TASK_NAME>");
    ASSERT_EQ(tasks.size(), 1u);
    CTaskItem expected;
    expected.TASK_NAME = "only";
    EXPECT_EQ(ElementsText(tasks[0]), ElementsText(expected));
}

TEST_F(TaskListFile, FlagTextsSetOnlyTheFlagsTheySpellOut) {
    struct Case {
        const char* text;
        // Expected week flags, one per day, for each stored text.
        std::array<std::uint8_t, 7> week;
    } cases[] = {
        {"1x1", {1, 0, 1, 0, 0, 0, 0}},         {"0100010", {0, 1, 0, 0, 0, 1, 0}},
        {"11111111111", {1, 1, 1, 1, 1, 1, 1}}, // only the first seven count
        {"2", {0, 0, 0, 0, 0, 0, 0}},           {"", {0, 0, 0, 0, 0, 0, 0}},
    };
    // A flag is set only where the text has the character 1; any other character, such as x or 2,
    // leaves it 0. A short text leaves the remaining days 0, so "1x1" sets days 0 and 2 only.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<CTaskItem> tasks = ReadOne(std::string("<AUTO_RUN_OPTIONS><DAYS_OF_WEEK>") + c.text +
                                               "</DAYS_OF_WEEK></AUTO_RUN_OPTIONS>");
        ASSERT_EQ(tasks.size(), 1u);
        EXPECT_EQ(tasks[0].AUTO_RUN_OPTIONS.DAYS_OF_WEEK, c.week);
    }
    // The month flags follow the same rule: "01" sets only index 1, and every other day stays 0.
    std::vector<CTaskItem> tasks =
        ReadOne("<AUTO_RUN_OPTIONS><DAYS_OF_MONTH>01</DAYS_OF_MONTH></AUTO_RUN_OPTIONS>");
    ASSERT_EQ(tasks.size(), 1u);
    std::array<std::uint8_t, 31> month{};
    month[1] = 1;
    EXPECT_EQ(tasks[0].AUTO_RUN_OPTIONS.DAYS_OF_MONTH, month);
}

TEST_F(TaskListFile, CountsAreKeptAsStoredAndItemsAsFound) {
    // SUM_TABLES is kept as stored, 5, while only the two TABLE_INFO children become entries; the
    // OTHER element between them is skipped.
    std::vector<CTaskItem> tasks = ReadOne("<EXPORT_TABLES><SUM_TABLES>5</SUM_TABLES><ARRAY_EXPORT_TABLES>"
                                           "<TABLE_INFO><TABLE_NAME>a</TABLE_NAME></TABLE_INFO><OTHER />"
                                           "<TABLE_INFO><TABLE_NAME>b</TABLE_NAME></TABLE_INFO>"
                                           "</ARRAY_EXPORT_TABLES></EXPORT_TABLES>");
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].EXPORT_TABLES.SUM_TABLES, 5);
    ASSERT_EQ(tasks[0].EXPORT_TABLES.ARRAY_EXPORT_TABLES.size(), 2u);
    // The second entry is b, which shows entries keep the order they were found in, even with the
    // skipped element between them.
    EXPECT_EQ(tasks[0].EXPORT_TABLES.ARRAY_EXPORT_TABLES[1].TABLE_NAME, "b");
}

// A task list file names its history and log list files; those names stay inside their folders.
TEST_F(TaskListFile, FileNamesOfATaskAreReducedToBareNames) {
    // Both forward and backslash separators are removed, so a relative path climbing up and an
    // absolute Windows path each reduce to their last part.
    std::vector<CTaskItem> tasks =
        ReadOne("<LOG_LIST_FILE>../../x.log.list</LOG_LIST_FILE>"
                "<BACKUP_HISTORY_FILE>C:\\Data\\History\\x.his</BACKUP_HISTORY_FILE>");
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].LOG_LIST_FILE, "x.log.list");
    EXPECT_EQ(tasks[0].BACKUP_HISTORY_FILE, "x.his");
}

TEST_F(TaskListFile, NoTaskItemReadsAsAnEmptyList) {
    // A list with only its VERSION holds no items at all.
    testsupport::WriteDataFileText(Path(), TaskListText(""), kTaskListKey);
    // The vector starts with two tasks, so the empty result shows the reader replaces its output
    // rather than appending to it.
    std::vector<CTaskItem> tasks(2);
    ASSERT_TRUE(ReadTaskListFile(Path(), tasks));
    EXPECT_TRUE(tasks.empty());
}

// A history or log list that exists but cannot be read (cut short, emptied) is not replaced by the
// next save without a copy: its bytes are kept as "<file>.bak", and the task's log says so when the
// list is used.
TEST_F(TaskListFile, AnUnreadableHistoryOrLogListIsKeptAsideAndTheTaskLogSaysSo) {
    // Each case damages one list file after a good save, either emptying it or cutting it to half
    // its length.
    const struct {
        const char* file;
        const char* logged;
        bool emptied; // else cut to half its length
    } cases[] = {
        {"History/t.his", "Failed to read the backup history file History/t.his!", false},
        {"History/t.his", "Failed to read the backup history file History/t.his!", true},
        {"Logs/t.log.list", "Failed to read the log list file Logs/t.log.list!", false},
        {"Logs/t.log.list", "Failed to read the log list file Logs/t.log.list!", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << (c.emptied ? " emptied" : " cut short"));
        const std::filesystem::path damaged = m_dir.Path() / c.file;
        // Both folders are removed first so each case starts from freshly written files and no
        // earlier .bak copy exists.
        std::filesystem::remove_all(m_dir.Path() / "History");
        std::filesystem::remove_all(m_dir.Path() / "Logs");
        std::vector<CTaskItem> tasks(1);
        tasks[0] = testsupport::SampleTask("t");
        // The save writes the sample task's history and log list, giving the file that is damaged
        // next.
        ASSERT_TRUE(WriteTaskListFile(Path(), tasks));
        std::filesystem::resize_file(damaged, c.emptied ? 0 : std::filesystem::file_size(damaged) / 2);
        // The damaged bytes are kept here so the .bak copy can be compared with them byte for
        // byte.
        const std::string damagedBytes = FileBytes(damaged.string());

        // Reading the task list still succeeds with one task although a list file is damaged; the
        // list files are only read later, when a list is used.
        ASSERT_TRUE(ReadTaskListFile(Path(), tasks));
        ASSERT_EQ(tasks.size(), 1u);
        const bool history = c.file == std::string("History/t.his");
        const ETaskFileList kind = history ? ETaskFileList::BackupHistory : ETaskFileList::LogList;
        {
            // A run's change starts from an empty list, and its save keeps the damaged bytes aside first.
            CTaskFileListInUse inUse(tasks[0], kind);
            // Opening the list for use reads the damaged file. The failure leaves exactly one
            // pending Warning whose text names the file and says it will be moved aside, and the
            // list starts out empty.
            ASSERT_EQ(tasks[0].m_PendingLog.size(), 1u);
            EXPECT_EQ(tasks[0].m_PendingLog[0].TYPE, LogType::Warning);
            EXPECT_EQ(tasks[0].m_PendingLog[0].INFORMATION,
                      std::string(c.logged) +
                          " It is moved aside as a .bak file beside it before it is written again.");
            EXPECT_TRUE(tasks[0].m_History.ARRAY_BACKUP_HISTORY.empty());
            EXPECT_TRUE(tasks[0].m_LogList.empty());
            // One entry is added so the save writes a readable list, which the reread below
            // counts.
            if (history)
                tasks[0].m_History.ARRAY_BACKUP_HISTORY.emplace_back();
            else
                tasks[0].m_LogList.push_back(
                    STaskLogListItem{"t-20310304100100.log", 10, 2031, 3, 4, 10, 1, 0, 3});
            // The save happens inside the scope while the list is in use; the .bak copy checked
            // next must already exist afterwards.
            ASSERT_TRUE(inUse.Save());
        }
        // The copy sits beside the damaged file, named by adding .bak to its full name, e.g.
        // History/t.his.bak.
        const std::string copy = damaged.string() + ".bak";
        ASSERT_TRUE(std::filesystem::exists(copy));
        EXPECT_EQ(FileBytes(copy), damagedBytes);
        std::vector<CTaskItem> reread;
        ASSERT_TRUE(ReadTaskListFile(Path(), reread));
        {
            // Using the list again reads the file saved over the damaged one; no warning is queued
            // and the single added entry is found.
            CTaskFileListInUse inUse(reread[0], kind);
            EXPECT_TRUE(reread[0].m_PendingLog.empty()) << "the file saved over it is read again";
            EXPECT_EQ(history ? reread[0].m_History.ARRAY_BACKUP_HISTORY.size() : reread[0].m_LogList.size(),
                      1u);
        }
    }
}

// A task's history and log list files are the truth unless the task holds its lists (an older task
// list carried them): a save of the list writes only those, never what a task that did not read its
// files has in memory (nothing, or entries older than the file's) over them.
TEST_F(TaskListFile, ASaveWritesOnlyTheListsATaskHoldsOverItsFiles) {
    // The files start with three history entries and two log list entries, while the task in
    // memory holds one of each, so the counts after the save show which side was written.
    SBackupHistory inFile;
    inFile.ARRAY_BACKUP_HISTORY.resize(3);
    inFile.SUM_HISTORY = 3;
    const std::vector<STaskLogListItem> listed = {STaskLogListItem{"t-1.log"}, STaskLogListItem{"t-2.log"}};
    const struct {
        const char* what;
        bool held;
        std::size_t historyAfter;
        std::size_t logListAfter;
    } cases[] = {
        {"read when used: the files stay", false, 3, 2},
        {"held from an older task list: written", true, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are written again for each case, because the held case overwrites them with
        // the task's single entries.
        ASSERT_EQ(SaveBackupHistory("t.his", inFile), 1);
        ASSERT_EQ(SaveTaskLogList("t.log.list", listed), 1);
        CTaskItem task;
        task.TASK_NAME = "t";
        task.BACKUP_HISTORY_FILE = "t.his";
        task.LOG_LIST_FILE = "t.log.list";
        task.m_History.ARRAY_BACKUP_HISTORY.resize(1);
        task.m_History.SUM_HISTORY = 1;
        task.m_LogList = {STaskLogListItem{"t-0.log"}};
        // The held flags alone choose the outcome: not held leaves the files at 3 and 2 entries,
        // held writes the task's 1 and 1.
        task.m_HistoryHeld = task.m_LogListHeld = c.held;
        ASSERT_TRUE(WriteTaskListFile(Path(), {task}));
        SBackupHistory history;
        // The files are loaded back by bare name, and a return of 1 means the load succeeded.
        ASSERT_EQ(LoadBackupHistory("t.his", history), 1);
        EXPECT_EQ(history.ARRAY_BACKUP_HISTORY.size(), c.historyAfter);
        std::vector<STaskLogListItem> logList;
        ASSERT_EQ(LoadTaskLogList("t.log.list", logList), 1);
        EXPECT_EQ(logList.size(), c.logListAfter);
    }
}

// A held history that cannot be written (another member put a folder at its name) keeps no save of
// the task list from happening: the older list's original, kept aside before, still carries it.
TEST_F(TaskListFile, AHeldListThatCannotBeWrittenKeepsNoSaveOfTheListFromHappening) {
    // A folder at the history file's name makes that file impossible to write as a file.
    std::filesystem::create_directories(m_dir.Path() / "History" / "t.his");
    CTaskItem task;
    task.TASK_NAME = "t";
    task.BACKUP_HISTORY_FILE = "t.his";
    task.m_History.ARRAY_BACKUP_HISTORY.resize(1);
    task.m_History.SUM_HISTORY = 1;
    task.m_HistoryHeld = true;
    // The task list save still reports success even though the held history could not be written.
    EXPECT_TRUE(WriteTaskListFile(Path(), {task}));
    std::vector<CTaskItem> reread;
    // The list written despite the failing history reads back with its one task and its name.
    ASSERT_TRUE(ReadTaskListFile(Path(), reread));
    ASSERT_EQ(reread.size(), 1u);
    EXPECT_EQ(reread[0].TASK_NAME, "t");
}

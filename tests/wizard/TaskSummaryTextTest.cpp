// The summary of the wizard's last page for tasks of each type.

#include "wizard/sheets/TaskSummaryText.h"
#include "wizard/sheets/TaskTypeText.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds a database entry with the given selection value and name. Each value in tables adds one
// table, with that value as its selection and the fixed fields 1, "db" and "t".
SDatabaseInfo Database(std::uint8_t selected, std::initializer_list<std::uint8_t> tables,
                       const char* name = "db") {
    SDatabaseInfo database;
    database.SELECTED = selected;
    database.DATABASE = name;
    for (std::uint8_t table : tables)
        database.TABLES.push_back({table, 1, "db", "t"});
    return database;
}

// prepare fills a default CTaskItem, and expected is the whole summary. Each section is a heading
// line followed by a value line indented by four spaces, sections are parted by an empty line, and
// every line ends in CRLF.
struct SummaryCase {
    const char* name;
    int type;
    std::function<void(CTaskItem&)> prepare;
    const char* expected;
};

const SummaryCase kCases[] = {
    {"ScriptTask", 5,
     [](CTaskItem& t) {
         t.TASK_NAME = "Nightly cleanup";
         // The script section counts the statements, so three give "3 statement(s)"; the server,
         // never set, shows as localhost:3306.
         t.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT = {"A;", "B;", "C;"};
         t.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::EveryDay;
     },
     "Task name:\r\n    Nightly cleanup\r\n\r\nTask type:\r\n    Execute SQL script\r\n\r\n"
     "MySQL server:\r\n    localhost:3306\r\n\r\nSQL script:\r\n    3 statement(s)\r\n\r\n"
     "Task scheduler:\r\n    Every Day\r\n"},
    {"BackupToOneFileCountsOnlyChosenDatabases", 1,
     [](CTaskItem& t) {
         t.TASK_NAME = "Shop";
         t.SOURCE_MYSQL_SERVER.SERVER = "db1.example";
         // The first and third databases are chosen, which gives 2 databases. The 2 tables are the
         // first database's two tables with value 2; the second database is not chosen, so its
         // tables are left out.
         t.BACKUP_DATABASES.ARRAY_DATABASES_INFO = {Database(1, {2, 0, 2}), Database(0, {2, 2}),
                                                    Database(2, {})};
         // With OneFixedFile the summary shows "To file:" and BACKUP_FILE, and DIRECTORY is left
         // out.
         t.BACKUP_OPTIONS.BACKUP_TYPE = BackupType::OneFixedFile;
         t.BACKUP_OPTIONS.BACKUP_FILE = "/srv/shop.sql";
         t.BACKUP_OPTIONS.DIRECTORY = "/srv/unused/";
         t.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::Minutes;
     },
     "Task name:\r\n    Shop\r\n\r\nTask type:\r\n    Back up MySQL databases to SQL files\r\n\r\n"
     "Source MySQL server:\r\n    db1.example:3306\r\n\r\nBackup information:\r\n    2 database(s), 2 "
     "table(s)\r\n\r\n"
     "To file:\r\n    /srv/shop.sql\r\n\r\nTask scheduler:\r\n    Minutes\r\n"},
    {"BackupToFolder", 1,
     [](CTaskItem& t) {
         t.TASK_NAME = "Shop";
         // With NewFiles it shows "To folder:" and DIRECTORY instead of the file, and a schedule
         // left unset reads "Manual".
         t.BACKUP_OPTIONS.BACKUP_TYPE = BackupType::NewFiles;
         t.BACKUP_OPTIONS.BACKUP_FILE = "/srv/unused.sql";
         t.BACKUP_OPTIONS.DIRECTORY = "/srv/backups/";
     },
     "Task name:\r\n    Shop\r\n\r\nTask type:\r\n    Back up MySQL databases to SQL files\r\n\r\n"
     "Source MySQL server:\r\n    localhost:3306\r\n\r\nBackup information:\r\n    0 database(s), 0 "
     "table(s)\r\n\r\n"
     "To folder:\r\n    /srv/backups/\r\n\r\nTask scheduler:\r\n    Manual\r\n"},
    {"ExportWithoutTypeWord", 4,
     [](CTaskItem& t) {
         t.TASK_NAME = "Sheets";
         // Both entries count, the NotChosen one too, which gives "2 table(s)".
         t.EXPORT_TABLES.ARRAY_EXPORT_TABLES = {{Selected::NotChosen, TableType::Table, "a", "x"},
                                                {Selected::Whole, TableType::View, "a", "y"}};
         // File type 0 has no word, so the line that would name the type holds only its four
         // spaces, ahead of the directory line.
         t.EXPORT_OPTIONS.EXPORT_FILE_TYPE = 0;
         t.EXPORT_OPTIONS.EXPORT_DIRECTORY = "/srv/export/";
         t.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::EveryMonth;
     },
     "Task name:\r\n    Sheets\r\n\r\nTask type:\r\n    Export MySQL tables and views to CSV/XML/HTML/TEXT "
     "files\r\n\r\n"
     "Source MySQL server:\r\n    localhost:3306\r\n\r\nExport information:\r\n    2 table(s)\r\n\r\n"
     "To file ( type and directory ):\r\n    \r\n    /srv/export/\r\n\r\nTask scheduler:\r\n    Every "
     "Month\r\n"},
    {"RestoreFilesNamesTheDestinationAfterTheFiles", 6,
     [](CTaskItem& t) {
         t.TASK_NAME = "Back";
         // For type 6 the source server is not shown. The files are counted, and the destination
         // server follows under "MySQL server".
         t.SOURCE_MYSQL_SERVER.SERVER = "not-shown";
         t.DEST_MYSQL_SERVER.SERVER = "db2";
         t.RESTORE_FILES.ARRAY_RESTORE_FILES.resize(2);
         t.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::SpecialDate;
     },
     "Task name:\r\n    Back\r\n\r\nTask type:\r\n    Restore MySQL databases from SQL files (.sql, .7z, "
     ".zip, .gz)\r\n\r\n"
     "Backup Files:\r\n    2 file(s)\r\n\r\nMySQL server:\r\n    db2:3306\r\n\r\nTask scheduler:\r\n    "
     "Special "
     "Date\r\n"},
    {"RestoreFromDatabaseWithAnUnknownSchedule", 8,
     [](CTaskItem& t) {
         t.TASK_NAME = "Copy back";
         t.SOURCE_MYSQL_SERVER.SERVER = "a";
         t.DEST_MYSQL_SERVER.SERVER = "b";
         // The source database is "shop", the entry with a non-zero selection, not the first entry
         // "other". The counts come to 1 database and 1 table.
         t.BACKUP_DATABASES.ARRAY_DATABASES_INFO = {Database(0, {}, "other"), Database(2, {2}, "shop")};
         t.BACKUP_OPTIONS.DEST_DATABASE = "shop_old";
         // 9 names no schedule, so the scheduler value line is empty.
         t.AUTO_RUN_OPTIONS.RUN_TYPE = 9;
     },
     "Task name:\r\n    Copy back\r\n\r\nTask type:\r\n    Restore a MySQL database from another "
     "database\r\n\r\n"
     "Source MySQL server:\r\n    a:3306\r\n\r\nSource database:\r\n    shop\r\n\r\n"
     "Restore information:\r\n    1 database(s), 1 table(s)\r\n\r\n"
     "Destination MySQL server:\r\n    b:3306\r\n\r\nDestination database:\r\n    shop_old\r\n\r\n"
     "Task scheduler:\r\n    \r\n"},
    {"CopyToANewDatabaseNamesBoth", 3,
     [](CTaskItem& t) {
         t.TASK_NAME = "Copy";
         t.BACKUP_DATABASES.ARRAY_DATABASES_INFO = {Database(1, {2, 0}, "sakila")};
         // A NEW_DEST_DATABASE of 1 appends " (a new database)" to the destination name, which is
         // shown as set, placeholders included.
         t.BACKUP_OPTIONS.NEW_DEST_DATABASE = 1;
         t.BACKUP_OPTIONS.DEST_DATABASE = "%DATABASE%_%DATE%";
         t.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::EveryDay;
     },
     "Task name:\r\n    Copy\r\n\r\nTask type:\r\n    Back up a MySQL database to another database\r\n\r\n"
     "Source MySQL server:\r\n    localhost:3306\r\n\r\nSource database:\r\n    sakila\r\n\r\n"
     "Backup information:\r\n    1 database(s), 1 table(s)\r\n\r\n"
     "Destination MySQL server:\r\n    localhost:3306\r\n\r\n"
     "Destination database:\r\n    %DATABASE%_%DATE% (a new database)\r\n\r\n"
     "Task scheduler:\r\n    Every Day\r\n"},
    {"ServerCopy", 2,
     [](CTaskItem& t) {
         t.TASK_NAME = "Mirror";
         t.SOURCE_MYSQL_SERVER.SERVER = "127.0.0.1";
         t.DEST_MYSQL_SERVER.SERVER = "127.0.0.1";
         // Each server shows its own port: the source keeps the default 3306 and the destination
         // shows 3307.
         t.DEST_MYSQL_SERVER.PORT = 3307;
         t.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::EveryWeek;
     },
     "Task name:\r\n    Mirror\r\n\r\nTask type:\r\n    Back up MySQL databases to another server\r\n\r\n"
     "Source MySQL server:\r\n    127.0.0.1:3306\r\n\r\nBackup information:\r\n    0 database(s), 0 "
     "table(s)\r\n\r\n"
     "Destination MySQL server:\r\n    127.0.0.1:3307\r\n\r\nTask scheduler:\r\n    Every Week\r\n"},
};

class TaskSummaryTextTest : public testing::TestWithParam<SummaryCase> {};

TEST_P(TaskSummaryTextTest, TheSummaryListsTheSectionsOfTheType) {
    CTaskItem task;
    // Only the prepared fields differ from a default task; the type and its text come from the
    // case, not from the task.
    GetParam().prepare(task);
    EXPECT_EQ(TaskSummaryText(task, GetParam().type, TaskTypeText(GetParam().type)).toStdString(),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Types, TaskSummaryTextTest, testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(TaskSummaryText, AValueOutsideTheTablesIndexesNothing) {
    CTaskItem task;
    task.TASK_NAME = "x";
    // Type None and type 9 give an empty summary even with a name set.
    EXPECT_EQ(TaskSummaryText(task, TaskType::None, "").toStdString(), "");
    EXPECT_EQ(TaskSummaryText(task, 9, "whatever").toStdString(), "");
    // Values past either end of the schedules, 6 and -1, give an empty text, as does export type
    // 5.
    EXPECT_EQ(ScheduleName(6).toStdString(), "");
    EXPECT_EQ(ScheduleName(-1).toStdString(), "");
    EXPECT_EQ(ScheduleName(RunType::Manual).toStdString(), "Manual");
    EXPECT_EQ(ExportTypeWord(ExportFileType::Text), "TEXT");
    EXPECT_EQ(ExportTypeWord(5), "");
    // The type text is the sheet's, not derived from the task's own type.
    task.TASK_TYPE = TaskType::BackupToSqlFiles;
    EXPECT_NE(
        TaskSummaryText(task, TaskType::ExecuteScript, "Given text").toStdString().find("    Given text\r\n"),
        std::string::npos);
}

} // namespace

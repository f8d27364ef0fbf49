// The oldest task-list layout: a kind, four option bytes and a flat table list, converted into the
// current task type and option groups.

#include "LegacyTestFiles.h"
#include "model/TaskCodes.h"
#include "model/TaskElements.h"

#include <climits>

using namespace legacytest;
using testsupport::ElementsText;

namespace {

// The form every table of the oldest layout takes after conversion: chosen whole, with an unknown
// table type.
STableInfo Chosen(const std::string& database, const std::string& table) {
    return STableInfo{Selected::Whole, TableType::Unknown, database, table};
}

// Lists db1 both before and after db2, so the grouping has to gather t1 and t3 under one database.
const std::vector<std::pair<std::string, std::string>> kThreeTables = {
    {"db1", "t1"}, {"db2", "t2"}, {"db1", "t3"}};

// Expects db1 first because its first table comes first, holding t1 then t3 in list order, and db2
// second; the count is 2.
SBackupDatabases GroupedThreeTables() {
    return {2,
            {SDatabaseInfo{Selected::Whole, "db1", {Chosen("db1", "t1"), Chosen("db1", "t3")}},
             SDatabaseInfo{Selected::Whole, "db2", {Chosen("db2", "t2")}}}};
}

// The backup options of a backup to files (kind 1, output 1 or 2) from the option bytes 1, 0, 1.
SBackupOptions BackupToFiles(std::uint8_t fileType) {
    // Records 1 and structure 0 come from the option bytes set in the test; BACKUP_FILE and
    // DIRECTORY repeat the task's backupFile and folder; the name format is fixed by the
    // conversion.
    SBackupOptions b;
    b.STRUCTURE = 0;
    b.RECORDS = 1;
    b.BACKUP_TYPE = BackupType::OneFixedFile;
    b.FILE_TYPE = fileType;
    b.FILE_MODE = FileMode::OneFile;
    b.BACKUP_FILE = "C:\\b\\all.sql";
    b.DIRECTORY = "C:\\b\\";
    b.ADD_DROP_TABLE = 1;
    b.ADD_DELETE_ALL = 1;
    b.FILE_NAME_FORMAT = "%HOST%_%DATE%_%TIME%";
    return b;
}

// A copy to another server keeps only the records and structure bits and the two table flags, with
// no file fields.
SBackupOptions CopyToServer() {
    SBackupOptions b;
    b.STRUCTURE = 0;
    b.RECORDS = 1;
    b.ADD_DROP_TABLE = 1;
    b.ADD_DELETE_ALL = 1;
    return b;
}

// In the cases below, the export type is the output less two: 3 gives 1, 5 gives 3, 6 gives 4, and
// 0 wraps to 254 in a byte.
SExportOptions ExportTo(std::uint8_t type) {
    SExportOptions e;
    e.EXPORT_FILE_TYPE = type;
    e.EXPORT_DIRECTORY = "C:\\b\\";
    return e;
}

// Exports keep the flat list in file order with a count of 3, unlike backups, which are grouped by
// database.
const SExportTables kThreeExportTables = {3, {Chosen("db1", "t1"), Chosen("db2", "t2"), Chosen("db1", "t3")}};

// Kind, output and tables go into the file; type and the four groups are the expected result, and
// a group left as {} in a case is expected at its default.
struct ConversionCase {
    const char* what;
    std::uint8_t kind;
    std::uint8_t output;
    std::vector<std::pair<std::string, std::string>> tables;
    std::uint8_t type;
    SBackupOptions backup;
    SBackupDatabases databases;
    SExportOptions exportOptions;
    SExportTables exportTables;
};

// Built on LegacyFilesTest so that each case can write its file into the test's data folder.
class OldestConversion : public LegacyFilesTest, public testing::WithParamInterface<ConversionCase> {};

} // namespace

// Every case stores the same option bytes and scripts; only the kind, the output and the table
// list change.
TEST_P(OldestConversion, KindAndOutputMakeTheTask) {
    const ConversionCase& c = GetParam();
    OldestTask old;
    old.task = SmallTask("old");
    old.task.SQL_SCRIPT_ARRAY = {2, {"A;", "B;"}};
    old.kind = c.kind;
    old.records = 1;
    old.structure = 0;
    old.backupType = 1;
    old.output = c.output;
    old.backupFile = "C:\\b\\all.sql";
    old.folder = "C:\\b\\";
    old.tables = c.tables;
    std::vector<CTaskItem> tasks;
    // ReadTaskListV1 returns 1 when it has read the file.
    ASSERT_EQ(
        ReadTaskListV1(Write("v1.tsk", TaskListFile(LayoutSignature(1), {OldestTaskRecord(old)})), tasks), 1);
    ASSERT_EQ(tasks.size(), 1u);
    const CTaskItem& t = tasks[0];
    EXPECT_EQ(t.TASK_TYPE, c.type);
    EXPECT_EQ(ElementsText(t.BACKUP_OPTIONS), ElementsText(c.backup));
    EXPECT_EQ(ElementsText(t.BACKUP_DATABASES), ElementsText(c.databases));
    EXPECT_EQ(ElementsText(t.EXPORT_OPTIONS), ElementsText(c.exportOptions));
    EXPECT_EQ(ElementsText(t.EXPORT_TABLES), ElementsText(c.exportTables));
    // The two scripts come through unchanged whatever the kind, including the unknown kinds.
    EXPECT_EQ(t.SQL_SCRIPT_ARRAY.SUM_SQL_SCRIPT, 2);
    EXPECT_EQ(t.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT, (std::vector<std::string>{"A;", "B;"}));
}

// Kind 1 gives type 1 for outputs 1 and 2 and type 4 otherwise, kind 2 gives 2, kind 3 gives 5,
// and any other kind gives 0 with every group empty; cases are named by index.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OldestConversion,
    testing::Values(
        ConversionCase{
            "backup to .sql files", 1, 1, kThreeTables, 1, BackupToFiles(1), GroupedThreeTables(), {}, {}},
        ConversionCase{"backup to .php files, no table", 1, 2, {}, 1, BackupToFiles(2), {}, {}, {}},
        ConversionCase{"export to CSV", 1, 3, kThreeTables, 4, {}, {}, ExportTo(1), kThreeExportTables},
        ConversionCase{"export to HTML", 1, 5, kThreeTables, 4, {}, {}, ExportTo(3), kThreeExportTables},
        ConversionCase{"export to TEXT, no table", 1, 6, {}, 4, {}, {}, ExportTo(4), {}},
        // An export type outside 1 to 4 is kept as it comes out; the export writes text for it.
        ConversionCase{"output 0", 1, 0, {}, 4, {}, {}, ExportTo(254), {}},
        ConversionCase{
            "copy to another server", 2, 1, kThreeTables, 2, CopyToServer(), GroupedThreeTables(), {}, {}},
        ConversionCase{"copy to another server, no table", 2, 1, {}, 2, CopyToServer(), {}, {}, {}},
        ConversionCase{"script", 3, 1, kThreeTables, 5, {}, {}, {}, {}},
        ConversionCase{"unknown kind 7", 7, 1, kThreeTables, 0, {}, {}, {}, {}},
        ConversionCase{"unknown kind 0", 0, 2, kThreeTables, 0, {}, {}, {}, {}}),
    [](const testing::TestParamInfo<ConversionCase>& test) { return "case" + std::to_string(test.index); });

// The servers hold five fields scrambled with key A; the rest of the task is read as in the later
// layouts, with the fix-ups.
TEST_F(LegacyFilesTest, OldestTaskHeadAndServers) {
    OldestTask old;
    CTaskItem& stored = old.task;
    stored = SmallTask("nightly");
    stored.RUN_NOW = 1;
    stored.TASK_STATUS = TaskStatus::Running;
    stored.STARTUP_TIME = {2019, 6, 2, 0, 0, 0, 1};
    stored.NEXT_RUN_TIME = {2019, 6, 3, 0, 0, 0, 2};
    stored.LAST_RUN_TIME = {2019, 6, 1, 9, 0, 0, 7};
    // Of these fields only server, port, user, password and database are expected back; the two
    // "ignored" names and the other values return at their defaults. The password holds bytes
    // above 0x7F.
    stored.SOURCE_MYSQL_SERVER = {"ignored",
                                  "db.example",
                                  3310,
                                  "admin",
                                  "s\xC3\xA9"
                                  "cret",
                                  "shop",
                                  "ignored",
                                  1,
                                  1,
                                  1,
                                  1,
                                  "latin1",
                                  {}};
    // An empty destination server comes back empty.
    stored.DEST_MYSQL_SERVER.SERVER = "";
    stored.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::EveryWeek;
    stored.AUTO_RUN_OPTIONS.RUN_HOUR = 4;
    stored.AUTO_RUN_OPTIONS.RUN_MINUTE = 15;
    stored.AUTO_RUN_OPTIONS.RUN_SPECIAL_YEAR = 2020;
    stored.AUTO_RUN_OPTIONS.RUN_SPEND_MINUTES = 45;
    // Weekday 3 and month day 15 are one-based, so they set DAYS_OF_WEEK[2] and DAYS_OF_MONTH[14]
    // below.
    old.kind = 3;
    old.weekday = 3;
    old.monthDay = 15;
    std::vector<CTaskItem> tasks;
    ASSERT_EQ(
        ReadTaskListV1(Write("v1.tsk", TaskListFile(LayoutSignature(1), {OldestTaskRecord(old)})), tasks), 1);
    const CTaskItem& t = tasks.at(0);
    EXPECT_EQ(t.TASK_ID, "id-nightly");
    // The running state is reset here as it is in the later layouts.
    EXPECT_EQ(t.RUN_NOW, 0);
    EXPECT_EQ(t.TASK_STATUS, TaskStatus::Stopped);
    EXPECT_EQ(ElementsText(t.CREATE_TIME), ElementsText(stored.CREATE_TIME));
    EXPECT_EQ(ElementsText(t.LAST_RUN_TIME), ElementsText(stored.LAST_RUN_TIME));
    EXPECT_EQ(ElementsText(t.STARTUP_TIME), ElementsText(STaskTime{}));
    EXPECT_EQ(ElementsText(t.NEXT_RUN_TIME), ElementsText(STaskTime{}));
    EXPECT_EQ(t.LOG_LIST_FILE, "nightly.log.list");
    // Built from the task name and the creation time 2019-06-01 08:30:00: "nightly" plus
    // "_20190601083000.his".
    EXPECT_EQ(t.BACKUP_HISTORY_FILE, "nightly_20190601083000.his");

    SMySQLServer source;
    source.SERVER = "db.example";
    source.PORT = 3310;
    source.USERNAME = "admin";
    source.PASSWORD = "s\xC3\xA9"
                      "cret";
    source.DATABASE = "shop";
    EXPECT_EQ(ElementsText(t.SOURCE_MYSQL_SERVER), ElementsText(source));
    SMySQLServer dest;
    dest.SERVER = "";
    EXPECT_EQ(ElementsText(t.DEST_MYSQL_SERVER), ElementsText(dest));

    // Expects the stored schedule unchanged except for the two day flags.
    SAutoRunOptions schedule = stored.AUTO_RUN_OPTIONS;
    schedule.DAYS_OF_WEEK[2] = 1;
    schedule.DAYS_OF_MONTH[14] = 1;
    EXPECT_EQ(ElementsText(t.AUTO_RUN_OPTIONS), ElementsText(schedule));
}

// The weekday (1 Sunday to 7 Saturday) and the day of the month (1 to 31) set their one flag; a
// number outside its range sets none and changes nothing else.
TEST_F(LegacyFilesTest, OldestScheduleDays) {
    // weekFlag and monthFlag are the zero-based indexes expected to be set; 1 and 7 map to 0 and
    // 6, and 31 and 1 map to 30 and 0.
    struct Case {
        std::int32_t weekday;
        std::int32_t monthDay;
        int weekFlag; // -1: none
        int monthFlag;
    } cases[] = {{1, 31, 0, 30},  {7, 1, 6, 0},          {0, 0, -1, -1},
                 {8, 32, -1, -1}, {-1, INT_MIN, -1, -1}, {INT_MAX, -31, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weekday << " " << c.monthDay);
        OldestTask old;
        old.task = SmallTask("days");
        // A non-default year that must pass through, showing that the day fields change nothing
        // else.
        old.task.AUTO_RUN_OPTIONS.RUN_SPECIAL_YEAR = 2030;
        old.weekday = c.weekday;
        old.monthDay = c.monthDay;
        std::vector<CTaskItem> tasks;
        ASSERT_EQ(
            ReadTaskListV1(Write("v1.tsk", TaskListFile(LayoutSignature(1), {OldestTaskRecord(old)})), tasks),
            1);
        SAutoRunOptions expected = old.task.AUTO_RUN_OPTIONS;
        if (c.weekFlag >= 0)
            expected.DAYS_OF_WEEK[static_cast<std::size_t>(c.weekFlag)] = 1;
        if (c.monthFlag >= 0)
            expected.DAYS_OF_MONTH[static_cast<std::size_t>(c.monthFlag)] = 1;
        EXPECT_EQ(ElementsText(tasks.at(0).AUTO_RUN_OPTIONS), ElementsText(expected));
    }
}

// A flat table list grouped into databases; names compare byte for byte.
TEST(GroupTablesByDatabase, DatabasesInTheOrderOfTheirFirstTable) {
    // The starting count of 7 and the "old" entry are thrown away whole; the count is recomputed
    // from the groups.
    SBackupDatabases databases{7, {SDatabaseInfo{Selected::SomeTables, "old", {}}}};
    // A table that is not chosen and a view are copied as they are, while each database they form
    // is marked Whole.
    const STableInfo t1{Selected::NotChosen, TableType::Table, "db1", "t1"};
    const STableInfo t2{Selected::Whole, TableType::View, "db2", "t2"};
    const STableInfo t3{Selected::Whole, TableType::Unknown, "db1", "t3"};
    GroupTablesByDatabase(databases, {t1, t2, t3});
    const SBackupDatabases expected{
        2, {SDatabaseInfo{Selected::Whole, "db1", {t1, t3}}, SDatabaseInfo{Selected::Whole, "db2", {t2}}}};
    EXPECT_EQ(ElementsText(databases), ElementsText(expected))
        << "tables copied unchanged, the old list replaced";

    // Returns the position of the first database whose name matches exactly, or -1; neither
    // another case nor a prefix matches, and an empty list gives -1.
    EXPECT_EQ(FindDatabaseIndex(databases, "db2"), 1);
    EXPECT_EQ(FindDatabaseIndex(databases, "db1"), 0);
    EXPECT_EQ(FindDatabaseIndex(databases, "DB1"), -1);
    EXPECT_EQ(FindDatabaseIndex(databases, "db"), -1);
    EXPECT_EQ(FindDatabaseIndex(SBackupDatabases{}, ""), -1);
}

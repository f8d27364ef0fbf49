/*
 * Checks CTaskItem's copy and assignment rules, its accessors, status reset, pending log and
 * list-row text. FilledTask gives many fields, nested containers included, distinct values, and
 * ExpectFilledFields reads them back, so one pair of helpers shows whether a copy or assignment
 * carried them. DisplaySettings swaps in date and time formats and a data-folder use for one
 * test's scope, because GetListRow reads those globals. Clock::Override gives AddLog a fixed time
 * so its stamps can be compared exactly.
 */
#include "model/CTaskItem.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/TaskCodes.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using platform::Clock;
using platform::DateTime;

namespace {

// Takes the date and clock parts first and the day of week last, matching the brace order of
// STaskTime's members.
STaskTime Time(int year, int month, int day, int hour, int minute, int second, int dayOfWeek) {
    return STaskTime{year, month, day, hour, minute, second, dayOfWeek};
}

// A task with a distinct value in every field.
CTaskItem FilledTask() {
    CTaskItem task;
    task.TASK_ID = "id7";
    task.RUN_NOW = 1;
    task.m_History.SUM_HISTORY = 1;
    task.m_History.ARRAY_BACKUP_HISTORY.resize(1);
    task.m_History.ARRAY_BACKUP_HISTORY[0].BACKUP_FILES = {"/b/1.sql"};
    // 40 differs from the -1 a copy starts with and from the 25 an assignment target keeps, so the
    // progress rules are visible.
    task.TASK_PERCENTAGE = 40;
    task.TASK_NAME = "nightly";
    task.TASK_DESCRIPTION = "description";
    task.TASK_TYPE = TaskType::ExportTables;
    task.TASK_STATUS = TaskStatus::Running;
    task.CREATE_TIME = Time(2020, 1, 2, 3, 4, 5, 5);
    task.STARTUP_TIME = Time(2021, 1, 2, 3, 4, 5, 6);
    task.LAST_RUN_TIME = Time(2022, 1, 2, 3, 4, 5, 1);
    task.NEXT_RUN_TIME = Time(2023, 1, 2, 3, 4, 5, 2);
    task.LOG_LIST_FILE = "nightly.log.list";
    task.BACKUP_HISTORY_FILE = "nightly.his";
    task.SOURCE_MYSQL_SERVER.SERVER = "source";
    task.SOURCE_MYSQL_SERVER.SSL_OPTIONS.CA_FILE = "ca.pem";
    task.DEST_MYSQL_SERVER.SERVER = "dest";
    task.EXPORT_OPTIONS.FIELDS_TERMINATED = ",";
    task.EXPORT_TABLES.ARRAY_EXPORT_TABLES = {STableInfo{Selected::NotChosen, TableType::View, "db", "v"}};
    task.BACKUP_OPTIONS.FILE_NAME_FORMAT = "%TASKNAME%";
    task.BACKUP_DATABASES.ARRAY_DATABASES_INFO.resize(1);
    task.BACKUP_DATABASES.ARRAY_DATABASES_INFO[0].TABLES = {
        STableInfo{Selected::Whole, TableType::Table, "db", "t"}};
    task.RESTORE_OPTIONS.CONTINUE_SQL_ERROR = 0;
    task.RESTORE_FILES.ARRAY_RESTORE_FILES.resize(1);
    task.RESTORE_FILES.ARRAY_RESTORE_FILES[0].FILE_PATH = "/r/1.sql";
    task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::Minutes;
    task.AUTO_RUN_OPTIONS.DAYS_OF_MONTH[30] = 1;
    task.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT = {"SELECT 1"};
    task.BUFFER_OPTIONS.BUFFER_MODE = BufferMode::WholeTable;
    task.m_LogList.resize(1);
    task.m_LogList[0].FILE_NAME = "nightly-1.log";
    task.m_PendingLog.resize(1);
    task.m_PendingLog[0].INFORMATION = "pending";
    // Held by the task (as one read from an older task list holds them): copies take them.
    task.m_HistoryHeld = true;
    task.m_LogListHeld = true;
    return task;
}

// Every field of FilledTask but TASK_PERCENTAGE.
void ExpectFilledFields(const CTaskItem& task) {
    EXPECT_EQ(task.TASK_ID, "id7");
    EXPECT_EQ(task.RUN_NOW, 1);
    // ASSERT before indexing: a size mismatch ends the helper instead of reading past the end of
    // the vector.
    ASSERT_EQ(task.m_History.ARRAY_BACKUP_HISTORY.size(), 1u);
    EXPECT_EQ(task.m_History.ARRAY_BACKUP_HISTORY[0].BACKUP_FILES, std::vector<std::string>{"/b/1.sql"});
    EXPECT_EQ(task.m_History.SUM_HISTORY, 1);
    EXPECT_EQ(task.TASK_NAME, "nightly");
    EXPECT_EQ(task.TASK_DESCRIPTION, "description");
    EXPECT_EQ(task.TASK_TYPE, TaskType::ExportTables);
    EXPECT_EQ(task.TASK_STATUS, TaskStatus::Running);
    EXPECT_EQ(task.CREATE_TIME.YEAR, 2020);
    EXPECT_EQ(task.STARTUP_TIME.YEAR, 2021);
    EXPECT_EQ(task.LAST_RUN_TIME.YEAR, 2022);
    EXPECT_EQ(task.NEXT_RUN_TIME.YEAR, 2023);
    EXPECT_EQ(task.NEXT_RUN_TIME.DAY_OF_WEEK, 2);
    EXPECT_EQ(task.LOG_LIST_FILE, "nightly.log.list");
    EXPECT_EQ(task.BACKUP_HISTORY_FILE, "nightly.his");
    EXPECT_EQ(task.SOURCE_MYSQL_SERVER.SERVER, "source");
    EXPECT_EQ(task.SOURCE_MYSQL_SERVER.SSL_OPTIONS.CA_FILE, "ca.pem");
    EXPECT_EQ(task.DEST_MYSQL_SERVER.SERVER, "dest");
    EXPECT_EQ(task.EXPORT_OPTIONS.FIELDS_TERMINATED, ",");
    ASSERT_EQ(task.EXPORT_TABLES.ARRAY_EXPORT_TABLES.size(), 1u);
    EXPECT_EQ(task.EXPORT_TABLES.ARRAY_EXPORT_TABLES[0].TABLE_TYPE, TableType::View);
    EXPECT_EQ(task.BACKUP_OPTIONS.FILE_NAME_FORMAT, "%TASKNAME%");
    ASSERT_EQ(task.BACKUP_DATABASES.ARRAY_DATABASES_INFO.size(), 1u);
    ASSERT_EQ(task.BACKUP_DATABASES.ARRAY_DATABASES_INFO[0].TABLES.size(), 1u);
    EXPECT_EQ(task.BACKUP_DATABASES.ARRAY_DATABASES_INFO[0].TABLES[0].TABLE_NAME, "t");
    EXPECT_EQ(task.RESTORE_OPTIONS.CONTINUE_SQL_ERROR, 0);
    ASSERT_EQ(task.RESTORE_FILES.ARRAY_RESTORE_FILES.size(), 1u);
    EXPECT_EQ(task.RESTORE_FILES.ARRAY_RESTORE_FILES[0].FILE_PATH, "/r/1.sql");
    EXPECT_EQ(task.AUTO_RUN_OPTIONS.RUN_TYPE, RunType::Minutes);
    EXPECT_EQ(task.AUTO_RUN_OPTIONS.DAYS_OF_MONTH[30], 1);
    EXPECT_EQ(task.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT, std::vector<std::string>{"SELECT 1"});
    EXPECT_EQ(task.BUFFER_OPTIONS.BUFFER_MODE, BufferMode::WholeTable);
    ASSERT_EQ(task.m_LogList.size(), 1u);
    EXPECT_EQ(task.m_LogList[0].FILE_NAME, "nightly-1.log");
    ASSERT_EQ(task.m_PendingLog.size(), 1u);
    EXPECT_EQ(task.m_PendingLog[0].INFORMATION, "pending");
    EXPECT_TRUE(task.m_HistoryHeld);
    EXPECT_TRUE(task.m_LogListHeld);
}

// Sets the display options and the program's use of its data folder for one test and restores
// them afterwards.
class DisplaySettings {
public:
    DisplaySettings(std::uint8_t dateFormat, std::uint8_t timeFormat, FolderUse use)
        : m_options(GetSystemOptions()), m_use(CurrentFolderUse()) {
        // Only the two formats are overwritten; every other system option keeps its saved value.
        SSystemOptions options = m_options;
        options.DATE_FORMAT = dateFormat;
        options.TIME_FORMAT = timeFormat;
        SetSystemOptions(options);
        DecideFolderUse(use);
    }
    // Runs even when an expectation fails or an ASSERT returns early, so later tests never see
    // this test's formats or folder use.
    ~DisplaySettings() {
        SetSystemOptions(m_options);
        DecideFolderUse(m_use);
    }

private:
    SSystemOptions m_options;
    FolderUse m_use;
};

} // namespace

TEST(CTaskItem, CopyIsDeepAndStartsWithoutProgress) {
    const CTaskItem source = FilledTask();
    CTaskItem copy(source);
    ExpectFilledFields(copy);
    // The source is at 40, yet a fresh copy starts at -1: progress is not copied.
    EXPECT_EQ(copy.TASK_PERCENTAGE, -1);

    // Changing nested data in the copy, down to a table's selection and an SSL file name, must
    // leave the source as filled; this shows the copy owns its containers rather than sharing
    // them.
    copy.BACKUP_DATABASES.ARRAY_DATABASES_INFO[0].TABLES[0].SELECTED = Selected::NotChosen;
    copy.m_History.ARRAY_BACKUP_HISTORY[0].BACKUP_FILES.clear();
    copy.SOURCE_MYSQL_SERVER.SSL_OPTIONS.CA_FILE.clear();
    copy.m_PendingLog.clear();
    ExpectFilledFields(source);
    EXPECT_EQ(source.BACKUP_DATABASES.ARRAY_DATABASES_INFO[0].TABLES[0].SELECTED, Selected::Whole);
}

TEST(CTaskItem, AssignmentCopiesEverythingButKeepsTheTargetsProgress) {
    const CTaskItem source = FilledTask();
    CTaskItem target;
    target.TASK_PERCENTAGE = 25;
    // The target's five pending lines and four log entries must be replaced by the source's single
    // ones, which ExpectFilledFields checks as size 1.
    target.m_PendingLog.resize(5);
    target.m_LogList.resize(4);
    target = source;
    ExpectFilledFields(target);
    // Only the progress survives the assignment: the target keeps 25 while the source stays at 40.
    EXPECT_EQ(target.TASK_PERCENTAGE, 25);
    EXPECT_EQ(source.TASK_PERCENTAGE, 40);
}

TEST(CTaskItem, SelfAssignmentLeavesTheTaskUnchanged) {
    CTaskItem task = FilledTask();
    task.TASK_PERCENTAGE = 40;
    CTaskItem& alias = task;
    // Assigning through a reference to itself must not clear fields before copying them, or the
    // vectors would come back empty.
    task = alias;
    ExpectFilledFields(task);
    EXPECT_EQ(task.TASK_PERCENTAGE, 40);
}

TEST(CTaskItem, EqualityComparesNamesExactly) {
    // a has many fields set and b only its name, yet they compare equal; changing only the case of
    // the name makes them unequal.
    CTaskItem a = FilledTask();
    CTaskItem b;
    b.TASK_NAME = "nightly";
    EXPECT_TRUE(a == b);
    b.TASK_NAME = "Nightly";
    EXPECT_FALSE(a == b);
}

TEST(CTaskItem, AccessorsGiveAndTakeCopies) {
    CTaskItem task;
    SBackupDatabases databases;
    databases.ARRAY_DATABASES_INFO.resize(2);
    // The setter takes a copy: clearing the local afterwards leaves the task with its two entries.
    task.SetBackupDatabases(databases);
    databases.ARRAY_DATABASES_INFO.clear();
    EXPECT_EQ(task.GetBackupDatabases().ARRAY_DATABASES_INFO.size(), 2u);

    // The getter hands out a copy, so clearing it leaves the task's own BACKUP_DATABASES intact.
    SBackupDatabases given = task.GetBackupDatabases();
    given.ARRAY_DATABASES_INFO.clear();
    EXPECT_EQ(task.BACKUP_DATABASES.ARRAY_DATABASES_INFO.size(), 2u);

    task.SetTaskName("n");
    task.SetTaskType(TaskType::RestoreFromDatabase);
    task.SetTaskStatus(TaskStatus::RunByService);
    task.SetLastRunTime(Time(2024, 3, 5, 1, 2, 3, 3));
    EXPECT_EQ(task.GetTaskName(), "n");
    EXPECT_EQ(task.GetTaskType(), TaskType::RestoreFromDatabase);
    EXPECT_EQ(task.GetTaskStatus(), TaskStatus::RunByService);
    EXPECT_EQ(task.GetLastRunTime().SECOND, 3);
}

TEST(CTaskItem, ResetStatusStopsManualTasksAndLetsScheduledOnesWait) {
    // Walks every run type from Manual to Last. The unary plus prints runType as a number rather
    // than as a character.
    for (std::uint8_t runType = RunType::Manual; runType <= RunType::Last; ++runType) {
        CTaskItem task;
        task.TASK_STATUS = TaskStatus::Running;
        task.AUTO_RUN_OPTIONS.RUN_TYPE = runType;
        // Only a manual task goes to Stopped; every scheduled run type goes to Waiting. The return
        // value must equal the status stored.
        const std::uint8_t expected = runType == RunType::Manual ? TaskStatus::Stopped : TaskStatus::Waiting;
        EXPECT_EQ(task.ResetStatus(), expected) << +runType;
        EXPECT_EQ(task.TASK_STATUS, expected) << +runType;
    }
}

TEST(CTaskItem, AddLogStampsEachLineWithTheClock) {
    const struct {
        const char* name;
        DateTime now;
        std::vector<int> expectedTime;
    } cases[] = {
        {"valid clock", DateTime::FromParts(2024, 3, 5, 19, 8, 9), {2024, 3, 5, 19, 8, 9, 3}},
        {"invalid clock", DateTime(), std::vector<int>(7, -1)},
    };
    for (const auto& c : cases) {
        // The override lives for one loop pass, so each case's task reads only that case's time.
        Clock::Override clock([&c] { return c.now; });
        CTaskItem task;
        EXPECT_TRUE(task.AddLog(LogType::Information, "first"));
        EXPECT_TRUE(task.AddLog(LogType::Error, "second"));
        ASSERT_EQ(task.m_PendingLog.size(), 2u) << c.name;
        // Lines are appended in call order: index 1 holds the second call and index 0 the first.
        const STaskLogItem& line = task.m_PendingLog[1];
        EXPECT_EQ(line.TYPE, LogType::Error) << c.name;
        EXPECT_EQ(line.INFORMATION, "second") << c.name;
        EXPECT_EQ((std::vector<int>{line.YEAR, line.MONTH, line.DAY, line.HOUR, line.MINUTE, line.SECOND,
                                    line.DAY_OF_WEEK}),
                  c.expectedTime)
            << c.name;
        EXPECT_EQ(task.m_PendingLog[0].INFORMATION, "first") << c.name;
    }
}

TEST(CTaskItem, TakePendingLogEmptiesTheLines) {
    CTaskItem task;
    task.AddLog(LogType::Information, "a");
    task.AddLog(LogType::Information, "b");
    // The lines come back in the order they were added, and the task's pending list is left empty.
    const auto lines = task.TakePendingLog();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].INFORMATION, "b");
    EXPECT_TRUE(task.GetPendingLog().empty());
}

TEST(CTaskItem, AddLogFromTwoThreadsWhileAnotherCopiesTheTask) {
    CTaskItem task;
    constexpr int kLinesPerThread = 2000;
    std::atomic<bool> done{false};
    auto writer = [&task](const char* text) {
        for (int i = 0; i < kLinesPerThread; ++i)
            task.AddLog(LogType::Information, text);
    };
    // Copies, assigns and builds list rows while both writers append, so these paths run against
    // concurrent AddLog calls.
    std::thread reader([&] {
        std::size_t seen = 0;
        while (!done) {
            CTaskItem copy(task);
            // Writers only append, so each later copy must see at least as many lines as the one
            // before.
            EXPECT_GE(copy.m_PendingLog.size(), seen);
            seen = copy.m_PendingLog.size();
            CTaskItem assigned;
            assigned = task;
            (void)task.GetListRow();
        }
    });
    std::thread first(writer, "first");
    std::thread second(writer, "second");
    first.join();
    second.join();
    // Set only after both writers have joined, so the reader keeps working for the whole time
    // lines are being added.
    done = true;
    reader.join();

    const auto lines = task.GetPendingLog();
    // 2 × 2000 = 4000 lines, with exactly 2000 from the first writer, means no line was lost or
    // duplicated.
    ASSERT_EQ(lines.size(), 2u * kLinesPerThread);
    std::size_t firstCount = 0;
    for (const auto& line : lines)
        firstCount += line.INFORMATION == "first";
    EXPECT_EQ(firstCount, static_cast<std::size_t>(kLinesPerThread));
}

TEST(CTaskItem, ListRowShowsNameStateAndRunTimes) {
    // Under date format 3 and time format 2 the 19:08 last run reads "Tue, 2024-03-05 07:08 P.M",
    // and the 07:00 next run reads "A.M".
    DisplaySettings settings(3, 2, FolderUse::RunsTasks);
    CTaskItem task = FilledTask();
    task.TASK_PERCENTAGE = 40;
    task.LAST_RUN_TIME = Time(2024, 3, 5, 19, 8, 9, 3);
    task.NEXT_RUN_TIME = Time(2024, 3, 6, 7, 0, 0, 4);
    const STaskListRow row = task.GetListRow();
    EXPECT_EQ(row.strName, "nightly");
    EXPECT_EQ(row.nTaskType, TaskType::ExportTables);
    EXPECT_EQ(row.nRunType, RunType::Minutes);
    EXPECT_EQ(row.nStatus, TaskStatus::Running);
    // The row carries TASK_PERCENTAGE as it stands, here 40.
    EXPECT_EQ(row.nPercentage, 40);
    EXPECT_EQ(row.strLastRun, "Tue, 2024-03-05 07:08 P.M");
    EXPECT_EQ(row.strNextRun, "Wed, 2024-03-06 07:00 A.M");
}

TEST(CTaskItem, ListRowLeavesUnsetAndInvalidTimesEmpty) {
    DisplaySettings settings(1, 1, FolderUse::RunsTasks);
    CTaskItem fresh;
    // A default task shows progress -1, status Stopped and no run times.
    STaskListRow row = fresh.GetListRow();
    EXPECT_EQ(row.strLastRun, "");
    EXPECT_EQ(row.strNextRun, "");
    EXPECT_EQ(row.nPercentage, -1);
    EXPECT_EQ(row.nStatus, TaskStatus::Stopped);

    CTaskItem invalid;
    invalid.TASK_STATUS = TaskStatus::Waiting;
    // A time of all -1 fields is shown as empty, while the valid next run of a Waiting task is
    // still formatted.
    invalid.LAST_RUN_TIME = Time(-1, -1, -1, -1, -1, -1, -1);
    invalid.NEXT_RUN_TIME = Time(2024, 3, 6, 7, 0, 0, 4);
    row = invalid.GetListRow();
    EXPECT_EQ(row.strLastRun, "");
    EXPECT_EQ(row.strNextRun, "Wed, Mar 06, 2024 07:00");
}

TEST(CTaskItem, ListRowShowsTheNextRunOfATaskThatIsNotStopped) {
    DisplaySettings settings(1, 1, FolderUse::RunsTasks);
    const struct {
        std::uint8_t status;
        const char* nextRun;
    } cases[] = {
        {TaskStatus::Stopped, ""},
        {TaskStatus::Waiting, "Wed, Mar 06, 2024 07:00"},
        {TaskStatus::Running, "Wed, Mar 06, 2024 07:00"},
        {TaskStatus::RunByService, "Wed, Mar 06, 2024 07:00"},
    };
    // Each case uses the same times and run type, so only the status decides whether the next run
    // appears.
    for (const auto& c : cases) {
        CTaskItem task;
        task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::EveryDay;
        task.TASK_STATUS = c.status;
        task.LAST_RUN_TIME = Time(2024, 3, 5, 19, 8, 9, 3);
        task.NEXT_RUN_TIME = Time(2024, 3, 6, 7, 0, 0, 4);
        const STaskListRow row = task.GetListRow();
        EXPECT_EQ(row.strNextRun, c.nextRun) << static_cast<int>(c.status);
        EXPECT_EQ(row.strLastRun, "Tue, Mar 05, 2024 19:08") << static_cast<int>(c.status);
    }
}

TEST(CTaskItem, ListRowShownAsTheServiceRunsThemHidesTheTimesOfScheduledTasks) {
    // Under this folder use, a scheduled task that is not stopped shows "Service is running..." in
    // place of both times; the run type is still reported.
    DisplaySettings settings(1, 1, FolderUse::ShowsServicesTasks);
    CTaskItem task;
    task.TASK_STATUS = TaskStatus::Running;
    task.LAST_RUN_TIME = Time(2024, 3, 5, 19, 8, 9, 3);
    task.NEXT_RUN_TIME = Time(2024, 3, 6, 7, 0, 0, 4);

    task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::EveryDay;
    STaskListRow row = task.GetListRow();
    EXPECT_EQ(row.strLastRun, "Service is running...");
    EXPECT_EQ(row.strNextRun, "Service is running...");
    EXPECT_EQ(row.nRunType, RunType::EveryDay);

    // A manual task shows its real times under the same folder use.
    task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::Manual;
    row = task.GetListRow();
    EXPECT_EQ(row.strLastRun, "Tue, Mar 05, 2024 19:08");
    EXPECT_EQ(row.strNextRun, "Wed, Mar 06, 2024 07:00");
}

// A task that names its history and log list files holds neither: a copy of it takes none, also
// while a run has one in use, and an assignment from it (edited settings) leaves the list a run
// has in use as it is. A task that holds its lists gives them to its copies.
TEST(CTaskItem, CopiesTakeOnlyTheListsATaskHolds) {
    CTaskItem live;
    live.TASK_NAME = "nightly";
    live.BACKUP_HISTORY_FILE = "nightly.his";
    live.LOG_LIST_FILE = "nightly.log.list";
    // Naming both files makes the task hold neither list.
    EXPECT_FALSE(live.HoldsBackupHistory());
    EXPECT_FALSE(live.HoldsLogList());
    // The lists a run has in use.
    live.m_History.ARRAY_BACKUP_HISTORY.resize(2);
    live.m_LogList.resize(3);

    // The copy takes neither list, even though the source has entries in both.
    const CTaskItem copy(live);
    EXPECT_TRUE(copy.m_History.ARRAY_BACKUP_HISTORY.empty());
    EXPECT_TRUE(copy.m_LogList.empty());
    CTaskItem edited = copy;
    edited.TASK_DESCRIPTION = "edited";
    // Assigning the edited settings changes the description but leaves the two history entries and
    // three log entries of the live lists in place.
    live = edited;
    EXPECT_EQ(live.TASK_DESCRIPTION, "edited");
    EXPECT_EQ(live.m_History.ARRAY_BACKUP_HISTORY.size(), 2u);
    EXPECT_EQ(live.m_LogList.size(), 3u);

    CTaskItem unnamed; // no file: its lists are its own
    unnamed.m_History.ARRAY_BACKUP_HISTORY.resize(1);
    unnamed.m_LogList.resize(1);
    CTaskItem held = live;
    // Only the flags make held a holder: as a copy of live it took no lists of its own.
    held.m_HistoryHeld = held.m_LogListHeld = true;
    // Four entries differ from live's two, so a matching size shows the lists came from held.
    held.m_History.ARRAY_BACKUP_HISTORY.resize(4);
    for (const CTaskItem* holder : {&unnamed, &held}) {
        const CTaskItem taken(*holder);
        EXPECT_EQ(taken.m_History.ARRAY_BACKUP_HISTORY.size(), holder->m_History.ARRAY_BACKUP_HISTORY.size());
        EXPECT_EQ(taken.m_LogList.size(), holder->m_LogList.size());
        // A default target that is assigned from a holder must end with the holder's list sizes,
        // just as a copy does.
        CTaskItem assigned;
        assigned = *holder;
        EXPECT_EQ(assigned.m_History.ARRAY_BACKUP_HISTORY.size(),
                  holder->m_History.ARRAY_BACKUP_HISTORY.size());
        EXPECT_EQ(assigned.m_LogList.size(), holder->m_LogList.size());
    }
}

// The frame of the older task lists: file signature, task count, task records between two task
// signatures. A damaged file is refused whole, whatever the damage, and nothing changes: neither the
// list read into, nor the task server's tasks, nor the file. A count of 0 or less is no damage: no
// entry follows it.

#include "LegacyTestFiles.h"
#include "engine/TaskServerTaskList.h"
#include "legacy/LegacyFormats.h"
#include "model/TaskCodes.h"
#include "model/TaskElements.h"

#include <climits>

using namespace legacytest;

namespace {

class TaskListFrame : public TaskServerFilesTest {
protected:
    // The reader and LoadTaskList both refuse the file and change nothing.
    void ExpectRefused(int layout, const std::string& bytes) {
        const std::string path = Write("damaged.tsk", bytes);
        std::vector<CTaskItem> tasks(1);
        tasks[0].TASK_NAME = "before";
        EXPECT_EQ(ReaderOf(layout)(path, tasks), 0);
        ASSERT_EQ(tasks.size(), 1u);
        EXPECT_EQ(tasks[0].TASK_NAME, "before");

        ClearServer();
        CTaskItem kept;
        kept.TASK_NAME = "kept";
        g_TaskServer.AddTask(kept);
        std::uint32_t signature = 0;
        EXPECT_EQ(LoadTaskList(path, signature), 0);
        EXPECT_EQ(ServerTaskNames(), std::vector<std::string>{"kept"});
        EXPECT_EQ(SaveTaskList(path), 0) << "a file that failed to load is kept";
        EXPECT_EQ(testsupport::ReadWholeFile(path), bytes);
    }
};

// A small file of the latest layout: one task with an entry in every list.
std::string SmallLatestFile() {
    return TaskListFile(LayoutSignature(7), {TaskRecord(7, SmallTask("small"))});
}

// Where the length of the first text equal to text (scrambled with key B) lies in bytes.
std::size_t TextAt(const std::string& bytes, const std::string& text) {
    const std::size_t at = bytes.find(LegacyBytes().Text(text, kLegacyKeyB).Bytes());
    EXPECT_NE(at, std::string::npos) << text;
    return at == std::string::npos ? 0 : at;
}

std::string WithI32(std::string bytes, std::size_t offset, std::int64_t value) {
    const std::string le = LegacyBytes().I32(static_cast<std::int32_t>(value)).Bytes();
    bytes.replace(offset, 4, le);
    return bytes;
}

} // namespace

TEST_F(TaskListFrame, EveryTruncationOfASmallFileIsRefused) {
    const std::string whole = SmallLatestFile();
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        ExpectRefused(7, whole.substr(0, size));
    }
    std::vector<CTaskItem> tasks;
    EXPECT_EQ(ReadTaskListV7(Write("whole.tsk", whole), tasks), 1);
    EXPECT_EQ(tasks.size(), 1u);
}

TEST_F(TaskListFrame, DamagedLengthsCountsAndSignaturesAreRefused) {
    const std::string whole = SmallLatestFile();
    const std::size_t idLength = 12; // after the file head and the leading task signature
    const std::size_t statements = TextAt(whole, "SELECT 1;") - 4;
    const std::size_t databaseTables = TextAt(whole, "shop") + 8;
    const std::size_t historyFiles = TextAt(whole, "shop.sql") - 4;
    const std::size_t restoreFiles = TextAt(whole, "a.sql") - 5; // the count, then FILE_TYPE
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"task count 2 with one record", WithI32(whole, 4, 2)},
        {"task count INT32_MAX", WithI32(whole, 4, INT32_MAX)},
        {"file signature of the previous layout", WithI32(whole, 0, 0xDABDFE9A)},
        {"leading task signature", WithI32(whole, 8, 0xDABDFE9A)},
        {"trailing task signature", WithI32(whole, whole.size() - 4, 0)},
        {"text length -1", WithI32(whole, idLength, -1)},
        {"text length one past the end",
         WithI32(whole, idLength, static_cast<std::int64_t>(whole.size()) - 16 + 1)},
        {"text length INT32_MAX", WithI32(whole, idLength, INT32_MAX)},
        {"statement count 0x10000000", WithI32(whole, statements, 0x10000000)},
        {"table count of a database 1000", WithI32(whole, databaseTables, 1000)},
        {"file count of a history entry past the end", WithI32(whole, historyFiles, 1000000)},
        {"restore file count past the end", WithI32(whole, restoreFiles, 1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.bytes.size(), whole.size());
        ExpectRefused(7, c.bytes);
    }
}

// The task count, and the count of every list in a task, may be 0 or less: no entry follows, the
// file loads, and a list keeps its count as stored. The file is a Load From file and start-up's
// task list alike.
TEST_F(TaskListFrame, CountsOfZeroOrLessMeanThatNoEntryFollows) {
    for (std::int32_t count : {0, -1, INT32_MIN}) {
        SCOPED_TRACE(count);
        ClearServer();
        CTaskItem kept;
        kept.TASK_NAME = "kept";
        g_TaskServer.AddTask(kept);
        std::uint32_t signature = 0;
        EXPECT_EQ(LoadTaskList(Write("no task.tsk", WithI32(SmallLatestFile(), 4, count)), signature), 1);
        EXPECT_EQ(ServerTaskNames(), std::vector<std::string>{"kept"}) << "nothing changed";
    }

    // Each case gives a list a count of -2 and no entry, in the second task of the file.
    struct Case {
        const char* what;
        void (*noEntries)(CTaskItem&);
        std::int32_t (*count)(const CTaskItem&);
        std::size_t (*entries)(const CTaskItem&);
    } cases[] = {
        {"statements",
         [](CTaskItem& t) {
             t.SQL_SCRIPT_ARRAY = {-2, {}};
         },
         [](const CTaskItem& t) { return t.SQL_SCRIPT_ARRAY.SUM_SQL_SCRIPT; },
         [](const CTaskItem& t) { return t.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT.size(); }},
        {"export tables",
         [](CTaskItem& t) {
             t.EXPORT_TABLES = {-2, {}};
         },
         [](const CTaskItem& t) { return t.EXPORT_TABLES.SUM_TABLES; },
         [](const CTaskItem& t) { return t.EXPORT_TABLES.ARRAY_EXPORT_TABLES.size(); }},
        {"databases",
         [](CTaskItem& t) {
             t.BACKUP_DATABASES = {-2, {}};
         },
         [](const CTaskItem& t) { return t.BACKUP_DATABASES.SUM_DATABASES; },
         [](const CTaskItem& t) { return t.BACKUP_DATABASES.ARRAY_DATABASES_INFO.size(); }},
        {"history",
         [](CTaskItem& t) {
             t.m_History = {-2, {}};
         },
         [](const CTaskItem& t) { return t.m_History.SUM_HISTORY; },
         [](const CTaskItem& t) { return t.m_History.ARRAY_BACKUP_HISTORY.size(); }},
        {"files of a history entry",
         [](CTaskItem& t) {
             t.m_History.ARRAY_BACKUP_HISTORY.at(0).SUM_BACKUP_FILES = -2;
             t.m_History.ARRAY_BACKUP_HISTORY.at(0).BACKUP_FILES.clear();
         },
         [](const CTaskItem& t) { return t.m_History.ARRAY_BACKUP_HISTORY.at(0).SUM_BACKUP_FILES; },
         [](const CTaskItem& t) { return t.m_History.ARRAY_BACKUP_HISTORY.at(0).BACKUP_FILES.size(); }},
        {"restore files",
         [](CTaskItem& t) {
             t.RESTORE_FILES.SUM_FILES = -2;
             t.RESTORE_FILES.ARRAY_RESTORE_FILES.clear();
         },
         [](const CTaskItem& t) { return t.RESTORE_FILES.SUM_FILES; },
         [](const CTaskItem& t) { return t.RESTORE_FILES.ARRAY_RESTORE_FILES.size(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearServer();
        CTaskItem second = SmallTask("second");
        c.noEntries(second);
        second.BUFFER_OPTIONS.BUFFER_SIZE = 4321; // the last field of the record
        const std::string path =
            Write("counts.tsk", TaskListFile(LayoutSignature(7),
                                             {TaskRecord(7, SmallTask("first")), TaskRecord(7, second)}));
        std::uint32_t signature = 0;
        ASSERT_EQ(LoadTaskList(path, signature), 1);
        ASSERT_EQ(ServerTaskNames(), (std::vector<std::string>{"first", "second"}));
        const CTaskItem read = g_TaskServer.GetTaskCopy(1);
        EXPECT_EQ(c.count(read), -2);
        EXPECT_EQ(c.entries(read), 0u);
        EXPECT_EQ(read.BUFFER_OPTIONS.BUFFER_SIZE, 4321) << "the fields after the list are read in place";
        EXPECT_EQ(g_TaskServer.GetTaskCopy(0).SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT,
                  std::vector<std::string>{"SELECT 1;"});
    }
}

// One bad record drops the whole file, also the complete records before it.
TEST_F(TaskListFrame, ABadThirdRecordDropsTheFirstTwo) {
    std::string third = TaskRecord(5, SmallTask("c"));
    third.replace(third.size() - 4, 4, LegacyBytes().U32(0xDABDFE9A).Bytes());
    ExpectRefused(5, TaskListFile(LayoutSignature(5),
                                  {TaskRecord(5, SmallTask("a")), TaskRecord(5, SmallTask("b")), third}));
}

// Files that are read: no task (nothing changes), and bytes after the last record (not read).
TEST_F(TaskListFrame, FilesWithoutTasksAndTrailingBytes) {
    CTaskItem kept;
    kept.TASK_NAME = "kept";
    g_TaskServer.AddTask(kept);
    std::uint32_t signature = 0;
    const std::string noTask = Write("none.tsk", TaskListFile(LayoutSignature(4), {}));
    EXPECT_EQ(LoadTaskList(noTask, signature), 1);
    EXPECT_EQ(signature, 0xCABDF9E0u);
    EXPECT_EQ(ServerTaskNames(), std::vector<std::string>{"kept"});

    const std::string trailing = Write(
        "trailing.tsk", TaskListFile(LayoutSignature(6), {TaskRecord(6, SmallTask("a"))}) + "more bytes");
    EXPECT_EQ(LoadTaskList(trailing, signature), 1);
    EXPECT_EQ(ServerTaskNames(), std::vector<std::string>{"a"});

    std::vector<CTaskItem> tasks;
    EXPECT_EQ(ReadTaskListV6("", tasks), 0);
    EXPECT_EQ(ReadTaskListV6(m_dir.File("missing.tsk"), tasks), 0);
    EXPECT_TRUE(tasks.empty());
}

// First values without a layout, the two the older program routed to the readers of the oldest and
// the fourth layout included, fail; the file is kept.
TEST_F(TaskListFrame, FirstValuesWithoutALayoutFail) {
    for (std::uint32_t value : {0xBFDFAEB0u, 0xCABDF9EAu, 0x12345678u}) {
        SCOPED_TRACE(value);
        const std::string bytes = TaskListFile(value, {TaskRecord(4, SmallTask("a"))});
        const std::string path = Write("unknown.tsk", bytes);
        std::uint32_t signature = 0;
        EXPECT_EQ(LoadTaskList(path, signature), 0);
        EXPECT_EQ(signature, value);
        EXPECT_EQ(SaveTaskList(path), 0);
        EXPECT_EQ(testsupport::ReadWholeFile(path), bytes);
    }
}

// Loading an older file into a running task server stops it, puts the tasks read in with new
// identifiers and starts it again. Task and schedule types the program does not know are kept and
// start no thread.
TEST_F(TaskListFrame, LoadingIntoARunningServerReplacesItsTasks) {
    for (const char* name : {"one", "two", "three"}) {
        CTaskItem task = SmallTask(name);
        g_TaskServer.AddTask(task);
    }
    ASSERT_EQ(g_TaskServer.StartAll(), 0);

    CTaskItem unknownType = SmallTask("unknown type");
    unknownType.TASK_TYPE = 200;
    unknownType.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::EveryDay;
    CTaskItem unknownSchedule = SmallTask("unknown schedule");
    unknownSchedule.TASK_TYPE = TaskType::BackupToSqlFiles;
    unknownSchedule.AUTO_RUN_OPTIONS.RUN_TYPE = 9;
    const std::string path =
        Write("two.tsk",
              TaskListFile(LayoutSignature(2), {TaskRecord(2, unknownType), TaskRecord(2, unknownSchedule)}));
    std::uint32_t signature = 0;
    ASSERT_EQ(LoadTaskList(path, signature), 1);
    EXPECT_NE(g_TaskServer.m_bRunning, 0);
    ASSERT_EQ(ServerTaskNames(), (std::vector<std::string>{"unknown type", "unknown schedule"}));
    for (std::int32_t i = 0; i < 2; ++i) {
        const CTaskItem task = g_TaskServer.GetTaskCopy(i);
        EXPECT_NE(task.TASK_ID, "id-" + task.TASK_NAME) << "a new identifier";
        EXPECT_FALSE(task.TASK_ID.empty());
        EXPECT_EQ(task.TASK_STATUS, TaskStatus::Stopped) << "no thread runs it";
        EXPECT_EQ(task.GetListRow().nTaskType, i == 0 ? 200 : 1);
    }
}

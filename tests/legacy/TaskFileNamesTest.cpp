// The log-list and history file names of imported tasks: bare file names only, one of the task's
// own where the file gives none, never two tasks on one file.

#include "LegacyTestFiles.h"

using namespace legacytest;

TEST_F(LegacyFilesTest, ImportedTasksGetFileNamesOfTheirOwn) {
    struct Case {
        const char* storedLog;
        const char* log;
    } cases[] = {
        {"C:\\Program Files\\Old\\Logs\\nightly.log", "nightly.log.list"},
        {"../../etc/passwd", "passwd.list"},
        {"", "same_20190601083000.log.list"},
        {"..", "same_20190601083000_2.log.list"},
        {"C:\\Logs\\", "same_20190601083000_3.log.list"},
    };
    std::vector<std::string> records;
    for (const Case& c : cases) {
        CTaskItem task = SmallTask("same");
        task.LOG_LIST_FILE = c.storedLog;
        records.push_back(TaskRecord(6, task));
    }
    std::vector<CTaskItem> tasks;
    ASSERT_EQ(ReadTaskListV6(Write("names.tsk", TaskListFile(LayoutSignature(6), records)), tasks), 1);
    ASSERT_EQ(tasks.size(), std::size(cases));
    const char* histories[] = {"same_20190601083000.his", "same_20190601083000_2.his",
                               "same_20190601083000_3.his", "same_20190601083000_4.his",
                               "same_20190601083000_5.his"};
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        SCOPED_TRACE(cases[i].storedLog);
        EXPECT_EQ(tasks[i].LOG_LIST_FILE, cases[i].log);
        EXPECT_EQ(tasks[i].BACKUP_HISTORY_FILE, histories[i]);
    }
}

// Tasks of the oldest layout that name one log list: each gets a log-list file of its own, made
// unique as the history names are; a bare name that another task names already is numbered too.
TEST_F(LegacyFilesTest, TasksNamingOneLogListGetOneEach) {
    struct Case {
        const char* name;
        const char* storedLog;
        const char* log;
        const char* history;
    } cases[] = {
        {"first", "oldlog", "oldlog.list", "first_20190601083000.his"},
        {"second", "oldlog", "oldlog_2.list", "second_20190601083000.his"},
        {"third", "C:\\Old\\oldlog", "oldlog_3.list", "third_20190601083000.his"},
        {"fourth", "oldlog_2", "oldlog_2_2.list", "fourth_20190601083000.his"},
    };
    std::vector<std::string> records;
    for (const Case& c : cases) {
        OldestTask old;
        old.task = SmallTask(c.name);
        old.task.LOG_LIST_FILE = c.storedLog;
        records.push_back(OldestTaskRecord(old));
    }
    std::vector<CTaskItem> tasks;
    ASSERT_EQ(ReadTaskListV1(Write("oldest.tsk", TaskListFile(LayoutSignature(1), records)), tasks), 1);
    ASSERT_EQ(tasks.size(), std::size(cases));
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(tasks[i].LOG_LIST_FILE, cases[i].log);
        EXPECT_EQ(tasks[i].BACKUP_HISTORY_FILE, cases[i].history);
    }
}

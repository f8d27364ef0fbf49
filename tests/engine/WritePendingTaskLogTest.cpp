#include "engine/WritePendingTaskLog.h"
#include "engine/PruneTaskLogFiles.h"
#include "model/DataFolder.h"
#include "model/TaskFileLists.h"
#include "model/TaskLogFiles.h"
#include "support/RepeatedText.h"
#include "support/TaskTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <latch>
#include <set>
#include <thread>

using testsupport::TaskTestEnvironment;

namespace {

// One log line at 2026-12-13 15:04:05.
STaskLogItem LineAtFourPastThree(const std::string& text) {
    STaskLogItem line;
    line.YEAR = 2026;
    line.MONTH = 12;
    line.DAY = 13;
    line.HOUR = 15;
    line.MINUTE = 4;
    line.SECOND = 5;
    line.INFORMATION = text;
    return line;
}

// The tasks write their pending lines all at once, each on a thread of its own, as tasks due in
// one minute do.
void WriteLogsTogether(std::vector<CTaskItem>& tasks) {
    std::latch start(static_cast<std::ptrdiff_t>(tasks.size()));
    std::vector<std::thread> threads;
    for (CTaskItem& task : tasks)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            EXPECT_TRUE(WritePendingTaskLog(task));
        });
    for (std::thread& thread : threads)
        thread.join();
}

// Each task lists one log file that holds its own line (the task's name), and no other task lists it.
void ExpectALogFileOfItsOwn(const std::vector<CTaskItem>& tasks) {
    std::set<std::string> listed;
    for (const CTaskItem& task : tasks) {
        ASSERT_EQ(task.m_LogList.size(), 1u) << task.TASK_NAME;
        const std::string& name = task.m_LogList[0].FILE_NAME;
        EXPECT_TRUE(listed.insert(name).second) << name << " is listed by two tasks";
        std::vector<STaskLogItem> lines;
        ASSERT_EQ(ReadTaskLogFile(name, lines), 1) << name;
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_EQ(lines[0].INFORMATION, task.TASK_NAME) << name;
    }
}

} // namespace

// Two runs that log in the same second each keep a log file of their own: the second is numbered
// rather than written over the first.
TEST(WritePendingTaskLog, ARunInTheSameSecondGetsANumberedFileOfItsOwn) {
    TaskTestEnvironment environment;
    CTaskItem task;
    task.SetTaskName("nightly");
    for (const char* text : {"first run", "second run", "third run"}) {
        task.m_PendingLog.push_back(LineAtFourPastThree(text));
        ASSERT_TRUE(WritePendingTaskLog(task));
    }
    std::vector<std::string> names;
    for (const STaskLogListItem& item : task.m_LogList)
        names.push_back(item.FILE_NAME);
    EXPECT_EQ(names, (std::vector<std::string>{"nightly-20261213150405.log", "nightly-20261213150405-2.log",
                                               "nightly-20261213150405-3.log"}));
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::vector<STaskLogItem> lines;
        ASSERT_EQ(ReadTaskLogFile(names[i], lines), 1) << names[i];
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].INFORMATION,
                  std::vector<std::string>({"first run", "second run", "third run"})[i]);
    }
}

// Tasks whose names make one file name ("Nightly", "Nightly?" and "Nightly*"; two long names that
// differ only after the cut) keep their logs apart by the creation stamp that their log lists and
// histories carry too; names of blanks or dots take the same "Default" as those files, and a name
// that starts with a dot never names a hidden file.
TEST(WritePendingTaskLog, EveryTaskNamesItsLogFilesWithItsOwnStamp) {
    TaskTestEnvironment environment;
    const std::string longName = testsupport::RepeatedText("\xD0\xB6", 155); // 310 bytes
    const struct {
        std::string name;
        std::int32_t createdMinute;
        std::string file;
    } cases[] = {
        {"Nightly", 1, "Nightly_20260102030100-20261213150405.log"},
        {"Nightly?", 2, "Nightly_20260102030200-20261213150405.log"},
        {"Nightly*", 3, "Nightly_20260102030300-20261213150405.log"},
        {longName + "a", 4, longName.substr(0, 220) + "_20260102030400-20261213150405.log"},
        {longName + "b", 5, longName.substr(0, 220) + "_20260102030500-20261213150405.log"},
        {"   ", 6, "Default_20260102030600-20261213150405.log"},
        {"..", 7, "Default_20260102030700-20261213150405.log"},
        {".hidden", 8, "hidden_20260102030800-20261213150405.log"},
    };
    std::vector<CTaskItem> tasks;
    for (const auto& c : cases) {
        CTaskItem& task = tasks.emplace_back();
        task.TASK_NAME = c.name;
        task.CREATE_TIME = STaskTime{2026, 1, 2, 3, c.createdMinute, 0, 6};
        task.m_PendingLog.push_back(LineAtFourPastThree(c.name));
    }
    WriteLogsTogether(tasks);
    ExpectALogFileOfItsOwn(tasks);
    for (std::size_t i = 0; i < tasks.size(); ++i)
        EXPECT_EQ(tasks[i].m_LogList[0].FILE_NAME, cases[i].file) << cases[i].name;
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(environment.LogsFolder())) {
        EXPECT_LE(entry.path().filename().string().size(), 255u);
        files.insert(entry.path().filename().string());
    }
    EXPECT_EQ(files.size(), std::size(cases));
}

// Runs that reach for one name at once (tasks of one name and creation time) each claim a file of
// their own, and one task's pruning deletes its own log only.
TEST(WritePendingTaskLog, RunsThatReachForOneNameAtOnceEachClaimAFileOfTheirOwn) {
    TaskTestEnvironment environment;
    environment.SetOptions([](SSystemOptions& options) {
        options.LOG_SIZE = 1;
        options.LOG_MAX_SIZE = 1; // KB: each log file below is larger
    });
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        std::filesystem::remove_all(environment.LogsFolder());
        std::vector<CTaskItem> tasks(8);
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            // Names that all clean to "Nightly", long enough to make log files above the limit.
            tasks[i].TASK_NAME = "Nightly" + std::string(i, '?') + std::string(1100, '*');
            tasks[i].CREATE_TIME = STaskTime{2026, 1, 2, 3, 4, 5, 6};
            tasks[i].m_PendingLog.push_back(LineAtFourPastThree(tasks[i].TASK_NAME));
        }
        WriteLogsTogether(tasks);
        ExpectALogFileOfItsOwn(tasks);

        const std::string pruned = tasks[0].m_LogList[0].FILE_NAME;
        ASSERT_EQ(PruneTaskLogFiles(&tasks[0].m_LogList), 1);
        EXPECT_TRUE(tasks[0].m_LogList.empty());
        EXPECT_FALSE(std::filesystem::exists(environment.LogsFolder() + pruned));
        for (std::size_t i = 1; i < tasks.size(); ++i)
            EXPECT_TRUE(std::filesystem::exists(environment.LogsFolder() + tasks[i].m_LogList[0].FILE_NAME))
                << "another task's pruning deleted " << tasks[i].m_LogList[0].FILE_NAME;
    }
}

// A log list that the new log file's entry would take over its limit drops its oldest entries, and
// the new log file says how many; their log files stay on disk. The list saved is read back whole.
TEST(WritePendingTaskLog, AFullLogListDropsItsOldestEntriesAndTheNewLogSaysSo) {
    TaskTestEnvironment environment;
    CTaskItem task;
    task.SetTaskName("nightly");
    task.SetLogListFile("nightly.log.list");
    // VERSION and three entries of ten elements each.
    const std::int64_t limit = 1 + 3 * 10;
    for (const char* text : {"first run", "second run", "third run"}) {
        task.m_PendingLog.push_back(LineAtFourPastThree(text));
        ASSERT_TRUE(WritePendingTaskLog(task, limit));
    }
    ASSERT_EQ(ReadTaskLogList(task).size(), 3u);
    const std::string oldest = ReadTaskLogList(task)[0].FILE_NAME;

    task.m_PendingLog.push_back(LineAtFourPastThree("fourth run"));
    ASSERT_TRUE(WritePendingTaskLog(task, limit));
    const std::vector<STaskLogListItem> listed = ReadTaskLogList(task);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_NE(listed[0].FILE_NAME, oldest);
    EXPECT_TRUE(task.m_LogList.empty()) << "the written log list is let go";
    std::vector<STaskLogItem> lines;
    ASSERT_EQ(ReadTaskLogFile(listed.back().FILE_NAME, lines), 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].INFORMATION, "fourth run");
    EXPECT_EQ(
        lines[1].INFORMATION,
        "The log list is full: dropped its oldest entries (1); their log files stay on disk, untouched");
    EXPECT_TRUE(std::filesystem::exists(DataFilePath("Logs", oldest)));

    std::vector<STaskLogListItem> saved;
    ASSERT_EQ(LoadTaskLogList("nightly.log.list", saved), 1);
    EXPECT_EQ(saved.size(), 3u);
}

// Every task name the wizard accepts keeps its logs and history: the files named from it fit the
// file-name limit of Linux, also names an earlier version stored without the limit.

#include "engine/CTaskServer.h"
#include "engine/routines/AllTaskRoutines.h"
#include "model/BackupHistoryFile.h"
#include "model/TaskFileBaseName.h"
#include "model/TaskFileLists.h"
#include "model/TaskListFileFormat.h"
#include "model/TaskLogFiles.h"
#include "platform/Clock.h"
#include "platform/FitFileName.h"
#include "support/RepeatedText.h"
#include "support/TaskTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

using testsupport::LogTexts;
using testsupport::RepeatedText;

namespace {

// One history entry with a single backup file, dated on the day the task is created, so a history
// read back with exactly one entry shows that the file named from the task was written and found
// again.
SBackupHistoryInfo OneBackup() {
    SBackupHistoryInfo entry;
    entry.BACKUP_FILES = {"/srv/dumps/shop.sql"};
    entry.SUM_BACKUP_FILES = 1;
    entry.BACKUP_YEAR = 2031;
    entry.BACKUP_MONTH = 3;
    entry.BACKUP_DAY = 4;
    return entry;
}

// The names of the files in the folder, each checked against the limit.
std::size_t FilesIn(const std::string& folder) {
    // Every directory entry is counted, subfolders included, so the counts the test expects assume
    // the folder holds only the files this task made.
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_LE(entry.path().filename().string().size(), platform::kMaxFileNameBytes);
        ++count;
    }
    return count;
}

} // namespace

TEST(LongTaskNames, EveryNameKeepsItsLogFilesLogListAndHistory) {
    const STaskTime created{2031, 3, 4, 10, 0, 0, 3};
    const struct {
        const char* what;
        std::string name;
        bool storedByAnEarlierVersion; // the file names made without the limit, as read from a file
    } cases[] = {
        {"152 Cyrillic letters", RepeatedText("\xD0\xB6", 152), false},
        {"250 ASCII letters", RepeatedText("a", 250), false},
        {"85 three-byte characters", RepeatedText("\xE6\x97\xA5", 85), false},
        {"152 Cyrillic letters, names of an earlier version", RepeatedText("\xD0\xB6", 152), true},
        {"250 ASCII letters, names of an earlier version", RepeatedText("a", 250), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TaskTestEnvironment environment;
        // The clock stands one minute after the creation time, which is why the log file name must
        // end in -20310304100100 while the history name keeps the creation stamp 20310304100000.
        platform::Clock::Override clock([] { return platform::DateTime::FromParts(2031, 3, 4, 10, 1, 0); });
        CTaskItem task;
        task.TASK_NAME = c.name;
        task.CREATE_TIME = created;
        task.TASK_STATUS = TaskStatus::Waiting;
        // For the earlier-version cases the base is the raw name plus the creation stamp, with no
        // shortening, so the stored names may pass the limit; FilesIn still requires every file
        // actually made to fit it.
        const std::string base =
            c.storedByAnEarlierVersion ? c.name + "_20310304100000" : TaskFileBaseName(c.name, created);
        task.LOG_LIST_FILE = base + ".log.list";
        task.BACKUP_HISTORY_FILE = base + ".his";
        // The history is saved under the name the task holds before the task list is written, and
        // the call must report 1 for this one-entry history.
        ASSERT_EQ(SaveBackupHistory(task.BACKUP_HISTORY_FILE, SBackupHistory{1, {OneBackup()}}), 1);
        const std::string listPath = environment.DataFolder() + "tasks_pro.tsk";
        std::vector<CTaskItem> tasks{task};
        ASSERT_TRUE(WriteTaskListFile(listPath, tasks));
        // The list is written and read back, so every later step works on the file names as they
        // come out of the task list file, not as they were set in memory.
        ASSERT_TRUE(ReadTaskListFile(listPath, tasks));
        ASSERT_EQ(tasks.size(), 1u);
        EXPECT_EQ(ReadTaskBackupHistory(tasks[0]).ARRAY_BACKUP_HISTORY.size(), 1u)
            << "the history was not saved";

        // The lines of a stop are written to a log file named from the task name, and listed.
        CTaskServer server{AllTaskRoutines()};
        server.AddTask(tasks[0]);
        server.GetTask(0)->AddLog(LogType::Error, "first");
        // The task thread was never started; stopping it must still flush the line queued by
        // AddLog into a log file and add that file to the task's log list.
        server.StopTaskThread(0);
        EXPECT_TRUE(server.GetTask(0)->GetPendingLog().empty()) << "the lines were not written";
        ASSERT_EQ(ReadTaskLogList(*server.GetTask(0)).size(), 1u);

        // The copy taken after the stop carries the updated log list, and a second round trip
        // through the task list file shows that the list is kept on disk.
        tasks = {server.GetTaskCopy(0)};
        ASSERT_TRUE(WriteTaskListFile(listPath, tasks));
        ASSERT_TRUE(ReadTaskListFile(listPath, tasks));
        const std::vector<STaskLogListItem> logList = ReadTaskLogList(tasks[0]);
        ASSERT_EQ(logList.size(), 1u) << "the log list was not saved";
        std::vector<STaskLogItem> lines;
        ASSERT_TRUE(ReadTaskLogFile(logList[0].FILE_NAME, lines));
        EXPECT_EQ(LogTexts(lines), std::vector<std::string>{"first"});
        EXPECT_EQ(ReadTaskBackupHistory(tasks[0]).ARRAY_BACKUP_HISTORY.size(), 1u);
        const std::string& logName = logList[0].FILE_NAME;
        EXPECT_TRUE(logName.ends_with("-20310304100100.log")) << logName;
        EXPECT_TRUE(tasks[0].BACKUP_HISTORY_FILE.ends_with("_20310304100000.his"))
            << tasks[0].BACKUP_HISTORY_FILE;
        // The two files expected in the Logs folder are taken to be the log file and its list; the
        // History folder holds only the history file.
        EXPECT_EQ(FilesIn(environment.DataFolder() + "Logs"), 2u);
        EXPECT_EQ(FilesIn(environment.DataFolder() + "History"), 1u);
    }
}

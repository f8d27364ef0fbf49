// A runner holds no task's backup history or log list: each lives in its file, is read by the run
// that uses it and let go after, whatever the number of tasks; a run still adds to both files and
// keeps every older entry, and the keep settings still delete the expired copies.

#include "BackupToSqlFilesFixture.h"
#include "model/BackupHistoryFile.h"
#include "model/TaskFileLists.h"
#include "model/TaskListFileFormat.h"
#include "model/TaskLogFiles.h"

#include <string>
#include <vector>

namespace {

constexpr int kTasks = 12;
constexpr int kEntries = 40;
constexpr int kExpired = 3; // the oldest entries of every history, older than the 7 days kept

class TaskFileListsReadWhenUsed : public BackupToSqlFiles {
protected:
    static bool HoldsAList(const CTaskItem& task) {
        auto lock = task.Lock();
        return !task.m_History.ARRAY_BACKUP_HISTORY.empty() || !task.m_LogList.empty();
    }
    // Every task of the server holds neither its history nor its log list.
    bool NoListHeld() {
        for (std::int32_t i = 0; i < m_server->GetTaskCount(); ++i)
            if (HoldsAList(Task(i)))
                return false;
        return true;
    }
};

} // namespace

TEST_F(TaskFileListsReadWhenUsed, ManyTasksHoldNoListAndARunAddsToItsFilesKeepingTheOlderEntries) {
    ScratchDatabase small(m_db, "lists");
    m_db.Exec("CREATE TABLE `" + small.Name() + "`.t (id INT PRIMARY KEY)");
    std::vector<CTaskItem> written(kTasks);
    Names expiredFiles;
    Names keptFiles;
    for (int i = 0; i < kTasks; ++i) {
        CTaskItem& task = written[static_cast<std::size_t>(i)];
        const std::string name = "task" + std::to_string(i);
        task.TASK_NAME = name;
        task.TASK_TYPE = TaskType::BackupToSqlFiles;
        task.LOG_LIST_FILE = name + ".log.list";
        task.BACKUP_HISTORY_FILE = name + ".his";
        task.SOURCE_MYSQL_SERVER = testsupport::ServerRecordFor(m_db);
        task.BACKUP_DATABASES.ARRAY_DATABASES_INFO = {WholeDatabase(small.Name())};
        task.BACKUP_OPTIONS.DIRECTORY = m_out.Folder();
        task.BACKUP_OPTIONS.ADD_CREATE_DATABASE = 0;
        task.BACKUP_OPTIONS.FILE_NAME_FORMAT = "%TASKNAME%_%TIME%";
        task.BACKUP_OPTIONS.KEEP_TYPE = KeepType::YoungerThanDays;
        task.BACKUP_OPTIONS.KEEP_TIME = 7;
        SBackupHistory history;
        std::vector<STaskLogListItem> logList;
        for (int e = 0; e < kEntries; ++e) {
            const std::string file = m_out.File(name + "-" + std::to_string(e) + ".sql");
            const int days = e < kExpired ? 30 : 1;
            history.ARRAY_BACKUP_HISTORY.push_back(EarlierRun(file, days));
            logList.push_back(
                STaskLogListItem{name + "-" + std::to_string(e) + ".log", 10, 2024, 4, 1, 0, 0, e, 1});
            if (i == 0) {
                testsupport::WriteWholeFile(file, "-- an earlier backup\n");
                (e < kExpired ? expiredFiles : keptFiles).push_back(file);
            }
        }
        history.SUM_HISTORY = kEntries;
        ASSERT_EQ(SaveBackupHistory(task.BACKUP_HISTORY_FILE, history), 1);
        ASSERT_EQ(SaveTaskLogList(task.LOG_LIST_FILE, logList), 1);
    }
    ASSERT_TRUE(WriteTaskListItems(TaskListFilePath(), written));

    // Loaded as a runner loads its task list.
    std::vector<CTaskItem> loaded;
    ASSERT_TRUE(ReadTaskListFile(TaskListFilePath(), loaded));
    ASSERT_EQ(loaded.size(), static_cast<std::size_t>(kTasks));
    for (CTaskItem& task : loaded) {
        EXPECT_FALSE(HoldsAList(task)) << "the load read the history or log list of " << task.TASK_NAME;
        m_server->AddTask(task);
    }
    EXPECT_TRUE(NoListHeld()) << "the load read the tasks' histories or log lists";

    RunToEnd(0);
    EXPECT_EQ(ErrorLines(0), Names());
    EXPECT_TRUE(NoListHeld()) << "the run kept its history or log list";

    const SBackupHistory history = ReadTaskBackupHistory(Task(0));
    ASSERT_EQ(history.ARRAY_BACKUP_HISTORY.size(), static_cast<std::size_t>(kEntries - kExpired + 1));
    for (std::size_t k = 0; k < keptFiles.size(); ++k)
        EXPECT_EQ(history.ARRAY_BACKUP_HISTORY[k].BACKUP_FILES, Names{keptFiles[k]});
    ASSERT_EQ(history.ARRAY_BACKUP_HISTORY.back().BACKUP_FILES.size(), 1u);
    EXPECT_TRUE(fs::exists(history.ARRAY_BACKUP_HISTORY.back().BACKUP_FILES[0]));
    for (const std::string& file : expiredFiles)
        EXPECT_FALSE(fs::exists(file)) << file;
    for (const std::string& file : keptFiles)
        EXPECT_TRUE(fs::exists(file)) << file;

    const std::vector<STaskLogListItem> logList = ReadTaskLogList(Task(0));
    ASSERT_EQ(logList.size(), static_cast<std::size_t>(kEntries + 1));
    EXPECT_EQ(logList.front().FILE_NAME, "task0-0.log");
    EXPECT_TRUE(fs::exists(m_environment.LogsFolder() + logList.back().FILE_NAME));

    // The tasks that did not run keep their files as they were.
    for (std::int32_t i = 1; i < kTasks; ++i) {
        EXPECT_EQ(ReadTaskBackupHistory(Task(i)).ARRAY_BACKUP_HISTORY.size(),
                  static_cast<std::size_t>(kEntries));
        EXPECT_EQ(ReadTaskLogList(Task(i)).size(), static_cast<std::size_t>(kEntries));
    }
}

// A runner killed during a run leaves the run's private folder and its run mark; the next runner of
// the data folder removes the folder and logs that the run was interrupted.

#include "service/ServiceRunner.h"

#include "engine/CTaskServer.h"
#include "engine/TaskServerTaskList.h"
#include "model/AllTaskLogLines.h"
#include "model/TaskCodes.h"
#include "platform/AtomicFile.h"
#include "platform/TemporaryFolder.h"
#include "support/ArchiveFiles.h"
#include "support/Process.h"
#include "support/ScopedVariable.h"
#include "support/ServiceAccountFolders.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <set>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using testsupport::NamesIn;
using testsupport::WaitUntil;

namespace {

// The task a run of dorvane-run works as, so that a later runner of its data folder knows it.
CTaskItem DorvaneRunBackupTask(const std::string& directory) {
    CTaskItem task;
    task.TASK_NAME = "dorvane-run";
    task.TASK_TYPE = TaskType::BackupToSqlFiles;
    task.TASK_STATUS = TaskStatus::Stopped;
    task.LOG_LIST_FILE = "dorvane-run.log.list";
    task.BACKUP_HISTORY_FILE = "dorvane-run.his";
    task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::Manual;
    task.BACKUP_OPTIONS.DIRECTORY = directory;
    return task;
}

// Saves the task as the one task of the data folder's task list.
void SaveTheTaskList(const std::string& taskList, CTaskItem task) {
    g_TaskServer.AddTask(task);
    ASSERT_EQ(SaveTaskList(taskList), 1);
    g_TaskServer.RemoveAllTasks();
}

std::vector<std::string> TaskLogTexts(const std::string& taskList) {
    std::uint32_t signature = 0;
    EXPECT_EQ(LoadTaskList(taskList, signature), 1);
    std::vector<std::string> texts;
    if (g_TaskServer.GetTaskCount() == 1)
        texts = testsupport::LogTexts(AllTaskLogLines(g_TaskServer.GetTaskCopy(0)));
    g_TaskServer.RemoveAllTasks();
    return texts;
}

// Runs dvnsvc on the data folder until it has started (its start's clearing is done by then) and
// stops it; its exit code. The data folder and the task's folder are handed to its account first.
int RunServiceOnce(const std::string& dataFolder, const std::string& taskFolder) {
    testsupport::GiveToServiceAccount({dataFolder, taskFolder});
    const auto starts = [&] {
        const std::string log = testsupport::ReadWholeFile(dataFolder + "service.log");
        std::size_t count = 0;
        for (std::size_t at = log.find("Service started."); at != std::string::npos;
             at = log.find("Service started.", at + 1))
            ++count;
        return count;
    };
    const std::size_t before = starts();
    testsupport::StartedProcess service({DVNSVC_PATH, "--data-folder", dataFolder});
    EXPECT_TRUE(service.Started());
    EXPECT_TRUE(WaitUntil([&] { return starts() > before; }, 60s));
    service.Signal(SIGTERM); // blocked from its start on, taken once the tasks run
    const testsupport::ProcessResult ended = service.Wait();
    EXPECT_EQ(ended.output, testsupport::ServiceAccountLine(dataFolder));
    return ended.exitCode;
}

// Runs dorvane-run with the arguments on the test server while the test holds the table: once the
// run waits for it, with the second entry of `out` begun, the runner is killed. The table is free
// again afterwards.
void KillARunThatWaitsForTheTable(testsupport::TestServer& db, const std::string& database,
                                  const std::string& table, const testsupport::TempFolder& out,
                                  const std::string& dataFolder, std::vector<std::string> arguments) {
    MYSQL* holder = db.Connection();
    ASSERT_EQ(mysql_query(holder, ("LOCK TABLES " + table + " WRITE").c_str()), 0) << mysql_error(holder);
    {
        const testsupport::ScopedVariable password("DORVANE_PASSWORD", db.Info().password);
        arguments.insert(arguments.begin(), DORVANE_RUN_PROGRAM);
        arguments.insert(arguments.end(), {"--host", db.Info().host, "--port", std::to_string(db.Info().port),
                                           "--user", db.Info().user, "--data-folder", dataFolder});
        testsupport::StartedProcess run(arguments);
        ASSERT_TRUE(run.Started());
        const std::string waiting = "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = '" +
                                    database + "' AND STATE LIKE 'Waiting for table%'";
        ASSERT_TRUE(
            WaitUntil([&] { return NamesIn(out.Folder()).size() == 2 && db.Scalar(waiting) == "1"; }, 120s));
        run.Signal(SIGKILL);
        run.Wait();
    }
    mysql_query(holder, "UNLOCK TABLES");
}

} // namespace

TEST(InterruptedRuns, TheNextRunnerRemovesWhatAKilledBackupLeftAndSaysItWasInterrupted) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TestServer db;
    testsupport::ScratchDatabase scratch(db, "killed");
    const std::string table = "`" + scratch.Name() + "`.`accounts`";
    db.Exec("CREATE TABLE " + table + " (id INT PRIMARY KEY)");
    db.Exec("INSERT INTO " + table + " SELECT seq FROM `" + scratch.Name() + "`.seq_1_to_100");
    testsupport::TempFolder out;
    platform::TemporaryFolder living; // the folder of a run that lives on
    ASSERT_TRUE(living.Create({out.Folder()}, ".dorvane-backup-"));

    // The dump waits for the table the test holds, with its file begun; then the runner is killed.
    ASSERT_NO_FATAL_FAILURE(
        KillARunThatWaitsForTheTable(db, scratch.Name(), table, out, environment.DataFolder(),
                                     {"--database", scratch.Name(), "--directory", out.Folder()}));
    ASSERT_EQ(NamesIn(out.Folder()).size(), 2u) << "the killed run left its folder";

    const std::string taskList = environment.DataFolder() + "tasks_pro.tsk";
    SaveTheTaskList(taskList, DorvaneRunBackupTask(out.Folder()));
    EXPECT_EQ(RunServiceOnce(environment.DataFolder(), out.Folder()), kServiceStopped);

    const std::string livingName = std::filesystem::path(living.Folder()).parent_path().filename();
    EXPECT_EQ(NamesIn(out.Folder()), std::set<std::string>{livingName})
        << "the killed run's folder is gone, the one of a living run stays";
    std::vector<std::string> interrupted;
    for (const std::string& text : TaskLogTexts(taskList))
        if (text.find("was interrupted") != std::string::npos)
            interrupted.push_back(text);
    ASSERT_EQ(interrupted.size(), 1u) << testing::PrintToString(TaskLogTexts(taskList));
    EXPECT_NE(interrupted[0].find("The run started at "), std::string::npos) << interrupted[0];

    // Said once: the next start has nothing to report.
    EXPECT_EQ(RunServiceOnce(environment.DataFolder(), out.Folder()), kServiceStopped);
    std::size_t lines = 0;
    for (const std::string& text : TaskLogTexts(taskList))
        lines += text.find("was interrupted") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1u);
}

// An export killed while it writes its file leaves that file, written aside under a hidden name, as
// large as it got; the next runner of the data folder removes it, and leaves the file a living
// run writes beside it.
TEST(InterruptedRuns, TheNextRunnerRemovesTheFileAKilledExportWasWriting) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TestServer db;
    testsupport::ScratchDatabase scratch(db, "killed_export");
    const std::string table = "`" + scratch.Name() + "`.`orders`";
    db.Exec("CREATE TABLE " + table + " (id INT PRIMARY KEY)");
    db.Exec("INSERT INTO " + table + " SELECT seq FROM `" + scratch.Name() + "`.seq_1_to_100");
    testsupport::TempFolder out;
    const std::string living = std::filesystem::path(platform::AsideName(out.File("other.csv"))).filename();
    testsupport::WriteWholeFile(out.File(living), "a living run's export");

    // The export waits for the table the test holds, with its file begun; then the runner is killed.
    ASSERT_NO_FATAL_FAILURE(KillARunThatWaitsForTheTable(
        db, scratch.Name(), table, out, environment.DataFolder(),
        {"--type", "export", "--table", scratch.Name() + ".orders", "--directory", out.Folder()}));
    const std::set<std::string> left = NamesIn(out.Folder());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(std::any_of(left.begin(), left.end(), [&](const std::string& name) {
        return name.starts_with("." + scratch.Name() + "_orders.csv.tmp-");
    })) << testing::PrintToString(left);

    CTaskItem task;
    task.TASK_NAME = "dorvane-run";
    task.TASK_TYPE = TaskType::ExportTables;
    task.TASK_STATUS = TaskStatus::Stopped;
    task.LOG_LIST_FILE = "dorvane-run.log.list";
    task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::Manual;
    task.EXPORT_OPTIONS.EXPORT_DIRECTORY = out.Folder();
    SaveTheTaskList(environment.DataFolder() + "tasks_pro.tsk", task);
    EXPECT_EQ(RunServiceOnce(environment.DataFolder(), out.Folder()), kServiceStopped);

    EXPECT_EQ(NamesIn(out.Folder()), std::set<std::string>{living})
        << "the killed run's file is gone, the one of a living run stays";
}

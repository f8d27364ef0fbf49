/*
 * Tests the task service in two ways: in process through RunTaskService, whose wait callback
 * decides when it stops, and as a dvnsvc child process started by posix_spawn or RunProcess and
 * stopped by SIGTERM. Results are read back from service.log, and from the saved task list loaded
 * into the shared g_TaskServer. The tests empty g_TaskServer with RemoveAllTasks after each save
 * or load, so the service and the next load start from no tasks. The cases cover a due minutes
 * task, a damaged task list, a damaged options file, a held runner lock, an older task list, the
 * help text and wrong arguments.
 */
#include "service/ServiceRunner.h"
#include "model/AllTaskLogLines.h"
#include "model/TaskCodes.h"
#include "support/TextContains.h"

#include "engine/CTaskServer.h"
#include "engine/TaskServerTaskList.h"
#include "model/Globals.h"
#include "model/SystemOptionsFile.h"
#include "platform/Clock.h"
#include "platform/ClockChanges.h"
#include "platform/Latch.h"
#include "platform/RunnerLock.h"
#include "support/LegacyFileWriter.h"
#include "support/Process.h"
#include "support/ServiceAccountFolders.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

using namespace std::chrono_literals;
using testsupport::ReadWholeFile;
using testsupport::WaitUntil;

// Declared here so posix_spawn can hand the test's own environment to the service it starts.
extern char** environ;

using testsupport::Contains;

namespace {

// Gives an empty text while service.log does not exist yet, so a poll that runs before the service
// writes its first line just finds no match; the error_code overload keeps exists from throwing.
std::string ServiceLogText(const std::string& dataFolder) {
    std::error_code error;
    return std::filesystem::exists(dataFolder + "service.log", error)
               ? ReadWholeFile(dataFolder + "service.log")
               : std::string();
}

// Matches the line that a run of the one-statement script {"DO 1"} leaves among the task's log
// texts.
bool HasExecutedLine(const CTaskItem& task) {
    for (const std::string& text : testsupport::LogTexts(AllTaskLogLines(task)))
        if (Contains(text, "Executed: 1 statements"))
            return true;
    return false;
}

// Starts dvnsvc on the data folder (handed to its account first) without waiting for it.
pid_t StartService(const std::string& dataFolder) {
    // Done before the spawn, so the folder already belongs to the service account when the service
    // starts using it.
    testsupport::GiveToServiceAccount({dataFolder});
    const std::string program = DVNSVC_PATH;
    // The pointers point into program and dataFolder, which outlive the spawn. The const_cast is
    // needed only because posix_spawn takes char* const[], and the trailing nullptr ends the list
    // as exec requires.
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>("--data-folder"),
                            const_cast<char*>(dataFolder.c_str()), nullptr};
    pid_t pid = -1;
    // posix_spawn reports failure by a nonzero error number; -1 makes the callers' ASSERT_GT(pid,
    // 0) fail.
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

int WaitForExit(pid_t pid) {
    int status = 0;
    // A failed waitpid, or a child ended by a signal, gives -1 instead of an exit status.
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

TEST(ServiceRunner, RunsAMinutesTaskWhenDueAndSavesItsLogOnStop) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TestServer db;
    // Read by the service thread through the clock override while the test writes it, hence
    // atomic; storing 2 makes the clock read 2031-03-04 10:02.
    std::atomic<int> minutesLater{0};
    platform::Clock::Override clock([&] {
        return platform::DateTime::FromParts(2031, 3, 4, 10, 0, 0) +
               platform::DateTimeSpan::FromParts(0, 0, minutesLater.load(), 0);
    });
    CTaskItem task = testsupport::ScriptTask(db, {"DO 1"}, RunType::Minutes);
    task.AUTO_RUN_OPTIONS.RUN_SPEND_MINUTES = 1;
    g_TaskServer.AddTask(task);
    ASSERT_EQ(SaveTaskList(environment.DataFolder() + "tasks_pro.tsk"), 1);
    g_TaskServer.RemoveAllTasks();

    platform::Latch stop;
    int result = -1;
    // The service runs on its own thread. Its wait callback blocks on the latch for up to an hour,
    // until stop.Set() lets it return and the stop begins.
    std::thread service([&] {
        result =
            RunTaskService(environment.DataFolder(), testsupport::kInProcessRunner, [&] { stop.Wait(1h); });
    });
    // The service loads the list into the shared g_TaskServer, so task 0 reaching Waiting shows it
    // was loaded and scheduled.
    ASSERT_TRUE(
        WaitUntil([] { return g_TaskServer.GetTaskCopy(0).GetTaskStatus() == TaskStatus::Waiting; }, 20s))
        << "the task waits for its time";
    EXPECT_FALSE(HasExecutedLine(g_TaskServer.GetTaskCopy(0))) << "not due before the clock moves";
    // Two minutes past a one-minute interval makes the task due. The value is stored before the
    // change is announced, so anything that reads the clock on the announcement sees 10:02.
    minutesLater = 2;
    platform::AnnounceClockChange();
    EXPECT_TRUE(WaitUntil([] { return HasExecutedLine(g_TaskServer.GetTaskCopy(0)); }, 30s));
    stop.Set();
    service.join();

    EXPECT_EQ(result, kServiceStopped);
    // The stop leaves g_TaskServer empty, so the load below sees only what was written to the
    // file.
    EXPECT_EQ(g_TaskServer.GetTaskCount(), 0);
    std::uint32_t signature = 0;
    ASSERT_EQ(LoadTaskList(environment.DataFolder() + "tasks_pro.tsk", signature), 1);
    ASSERT_EQ(g_TaskServer.GetTaskCount(), 1);
    const CTaskItem saved = g_TaskServer.GetTaskCopy(0);
    g_TaskServer.RemoveAllTasks();
    // An empty pending log, together with the executed line, shows that the stop moved the run's
    // lines into the log files the list names.
    EXPECT_TRUE(saved.GetPendingLog().empty());
    EXPECT_TRUE(HasExecutedLine(saved)) << "the run's lines reach a log file the saved list names";
    const std::string log = ServiceLogText(environment.DataFolder());
    // Lines of service.log start with two tabs and end in CR LF.
    EXPECT_TRUE(Contains(log, "\t\tDorvane Service started.\r\n")) << log;
    EXPECT_TRUE(Contains(log, "\t\tDorvane Service stopped.\r\n")) << log;
}

TEST(ServiceRunner, ADamagedTaskListRunsNothingAndIsKept) {
    testsupport::TaskTestEnvironment environment;
    const std::string path = environment.DataFolder() + "tasks_pro.tsk";
    testsupport::WriteWholeFile(path, "not a task list");
    // A list that fails to load ends the service with kServiceFailed before the wait callback is
    // ever called, and the file keeps its bytes.
    bool waited = false;
    EXPECT_EQ(RunTaskService(environment.DataFolder(), testsupport::kInProcessRunner, [&] { waited = true; }),
              kServiceFailed);
    EXPECT_FALSE(waited);
    EXPECT_EQ(ReadWholeFile(path), "not a task list");
    EXPECT_TRUE(Contains(ServiceLogText(environment.DataFolder()), "failed to load the task list"));
}

// An options file cut short leaves the default options in use, so no failure notice goes out: the
// service says so in service.log and in the log of every task, and keeps the file as ".bak".
TEST(ServiceRunner, ADamagedOptionsFileIsKeptAsideAndSaid) {
    testsupport::TaskTestEnvironment environment;
    environment.SetOptions(
        [](SSystemOptions& options) { options.EMAIL_SCRIPT_URL = "https://example.org/n"; });
    const std::string options = environment.DataFolder() + "opt_pro.dll";
    ASSERT_EQ(SaveSystemOptions(), 1);
    // Cutting the last 30 bytes makes the saved options unreadable. The damaged bytes are kept so
    // the .bak copy and the untouched original can be compared with them.
    std::filesystem::resize_file(options, std::filesystem::file_size(options) - 30);
    const std::string damaged = ReadWholeFile(options);
    CTaskItem task;
    task.TASK_NAME = "nightly";
    task.TASK_TYPE = TaskType::ExecuteScript;
    task.LOG_LIST_FILE = "nightly.log.list";
    g_TaskServer.AddTask(task);
    ASSERT_EQ(SaveTaskList(environment.DataFolder() + "tasks_pro.tsk"), 1);
    g_TaskServer.RemoveAllTasks();

    EXPECT_EQ(RunTaskService(environment.DataFolder(), testsupport::kInProcessRunner, [] {}),
              kServiceStopped);
    // The same sentence must show in service.log and as a Warning line in the task's saved log.
    const std::string line = "Failed to read the options file " + options +
                             "! The default options are used, so no failure notice is sent. The file is "
                             "kept as " +
                             options + ".bak.";
    EXPECT_TRUE(Contains(ServiceLogText(environment.DataFolder()), "\t\t" + line + "\r\n"))
        << ServiceLogText(environment.DataFolder());
    EXPECT_EQ(ReadWholeFile(options + ".bak"), damaged);
    EXPECT_EQ(ReadWholeFile(options), damaged) << "the service never writes the options";

    std::uint32_t signature = 0;
    ASSERT_EQ(LoadTaskList(environment.DataFolder() + "tasks_pro.tsk", signature), 1);
    ASSERT_EQ(g_TaskServer.GetTaskCount(), 1);
    const CTaskItem saved = g_TaskServer.GetTaskCopy(0);
    g_TaskServer.RemoveAllTasks();
    bool warned = false;
    for (const STaskLogItem& logged : AllTaskLogLines(saved))
        warned = warned || (logged.TYPE == LogType::Warning && logged.INFORMATION == line);
    EXPECT_TRUE(warned) << testing::PrintToString(testsupport::LogTexts(AllTaskLogLines(saved)));
}

// The refusal goes to service.log and to standard error, which the unit's journal keeps.
TEST(ServiceRunner, RefusesToStartWhileTheProgramRunsTheTasks) {
    testsupport::TempFolder data;
    // The test process holds the runner lock itself under the name dorvane, so the expected
    // refusal names this test's pid.
    platform::RunnerLock program;
    ASSERT_TRUE(program.Acquire(data.Folder(), "dorvane"));
    testsupport::GiveToServiceAccount({data.Folder()});
    const testsupport::ProcessResult run =
        testsupport::RunProcess({DVNSVC_PATH, "--data-folder", data.Folder()});
    EXPECT_EQ(run.exitCode, kServiceLockHeld) << run.output;
    const std::string line = "did not start: the tasks of " + data.Folder() +
                             " are run by dorvane (process " + std::to_string(::getpid()) +
                             " of account root).";
    EXPECT_TRUE(Contains(ServiceLogText(data.Folder()), "Dorvane Service " + line));
    // Standard error holds exactly the service account line and then the refusal.
    EXPECT_EQ(run.output, testsupport::ServiceAccountLine(data.Folder()) + "dvnsvc: " + line + "\n");
}

TEST(ServiceRunner, StopsOnSigtermAndASecondRunnerIsRefusedMeanwhile) {
    testsupport::TempFolder data;
    const pid_t service = StartService(data.Folder());
    ASSERT_GT(service, 0);
    // Waiting for the start line makes sure the first service holds the lock before the second
    // runner tries.
    ASSERT_TRUE(WaitUntil([&] { return Contains(ServiceLogText(data.Folder()), "Service started."); }, 60s));

    const testsupport::ProcessResult second =
        testsupport::RunProcess({DVNSVC_PATH, "--data-folder", data.Folder()});
    // The second runner exits with the lock code, and service.log names the first service's pid as
    // the holder.
    EXPECT_EQ(second.exitCode, kServiceLockHeld) << second.output;
    EXPECT_TRUE(Contains(ServiceLogText(data.Folder()),
                         "are run by dvnsvc (process " + std::to_string(service) + " of account "));

    ASSERT_EQ(::kill(service, SIGTERM), 0);
    EXPECT_EQ(WaitForExit(service), kServiceStopped);
    EXPECT_TRUE(Contains(ServiceLogText(data.Folder()), "\t\tDorvane Service stopped.\r\n"));
    // After a clean stop the lock has no holder, so its name reads empty.
    EXPECT_EQ(platform::RunnerLock::CurrentHolder(data.Folder()).name, "");
}

// dvnsvc saves a task list of an older layout in the current frame when it stops, and keeps the
// original beside it as "tasks_pro.tsk.bak", as the program's start does when it converts one.
TEST(ServiceRunner, AnOlderTaskListIsKeptWhenItsStopRewritesIt) {
    testsupport::TempFolder data;
    CTaskItem task;
    task.TASK_NAME = "older";
    task.TASK_TYPE = TaskType::ExecuteScript;
    task.CREATE_TIME = {2019, 6, 1, 8, 30, 0, 7};
    // legacytest builds a whole task list of the older layout holding this one task.
    const std::string older =
        legacytest::TaskListFile(legacytest::LayoutSignature(7), {legacytest::TaskRecord(7, task)});
    const std::string path = data.Folder() + "tasks_pro.tsk";
    testsupport::WriteWholeFile(path, older);

    const pid_t service = StartService(data.Folder());
    ASSERT_GT(service, 0);
    ASSERT_TRUE(WaitUntil([&] { return Contains(ServiceLogText(data.Folder()), "Service started."); }, 60s));
    ASSERT_EQ(::kill(service, SIGTERM), 0);
    EXPECT_EQ(WaitForExit(service), kServiceStopped);

    // The stop rewrote the file: its first four bytes are those of the current frame, while .bak
    // keeps the older bytes unchanged.
    EXPECT_EQ(ReadWholeFile(path).substr(0, 4), std::string("\xC7\xFE\xBD\xFA", 4)) << "the current frame";
    EXPECT_EQ(ReadWholeFile(path + ".bak"), older);
}

// --help (or -h) prints the usage, what the program does, its options, units and exit codes and the
// page that says more on standard output and exits 0, without running anything.
TEST(ServiceRunner, HelpPrintsTheUsage) {
    testsupport::TempFolder out;
    for (const char* option : {"--help", "-h"}) {
        const testsupport::ProcessResult run =
            testsupport::RunProcess({DVNSVC_PATH, option}, "", out.File("usage"));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output, "") << "nothing on standard error";
        const std::string usage = ReadWholeFile(out.File("usage"));
        EXPECT_TRUE(usage.starts_with("usage: dvnsvc [--data-folder DIR]\n       dvnsvc --help\n\n"))
            << usage;
        // What it does, its options, the units of a user and of root, its exit codes and the page.
        for (const char* said :
             {"Runs the tasks of a Dorvane data folder on their schedules without a desktop",
              "  --data-folder DIR  run the tasks of the data folder DIR\n",
              "  -h, --help         print this text and exit\n",
              "systemctl --user enable --now dvnsvc (the tasks of the current user)",
              "as root:\nsystemctl enable --now dvnsvc (the tasks of all users",
              "3 another program runs the tasks of the data folder"})
            EXPECT_NE(usage.find(said), std::string::npos) << said << "\n" << usage;
        EXPECT_TRUE(usage.ends_with("\nMore: docs/service.md in Dorvane's source.\n")) << usage;
        // The page the help text points to must be present in the source tree.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(DORVANE_SOURCE_DIR) + "/docs/service.md"));
    }
}

TEST(ServiceRunner, WrongCommandLineIsAUsageError) {
    // Three wrong command lines: an option without its value, an unknown option, and an empty
    // folder. Each must exit with kServiceUsage and print the usage.
    for (const std::vector<std::string>& argv : {std::vector<std::string>{DVNSVC_PATH, "--data-folder"},
                                                 {DVNSVC_PATH, "--folder", "/tmp"},
                                                 {DVNSVC_PATH, "--data-folder", ""}}) {
        const testsupport::ProcessResult run = testsupport::RunProcess(argv);
        EXPECT_EQ(run.exitCode, kServiceUsage) << run.output;
        EXPECT_TRUE(Contains(run.output, "usage: dvnsvc"));
    }
}

/*
 * Runs script tasks through a CTaskServer built from all task routines, starting and stopping
 * their threads and checking the results. Each test looks at the task status, the pending log, the
 * log list and log files, the rows the statements left in a scratch database, and the requests
 * sent to a loopback notice URL. The fixture's clock always reads m_start plus m_elapsedSeconds,
 * so log file names can be known in advance, and AdvanceMinutes moves scheduled tasks forward.
 * Members are built in the order they are declared and destroyed in reverse, so m_server goes
 * first, before the notice server, scratch database and environment it uses.
 */
#include "WorkerHookHold.h"
#include "engine/CTaskServer.h"
#include "engine/routines/AllTaskRoutines.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"
#include "model/TaskLogFiles.h"
#include "platform/Clock.h"
#include "platform/ClockChanges.h"
#include "support/LoopbackHttpServer.h"
#include "support/LoopbackRelay.h"
#include "support/SeenStopWait.h"
#include "support/ServerSessions.h"
#include "support/TaskTestEnvironment.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>

using namespace std::chrono_literals;
using platform::Clock;
using platform::DateTime;
using platform::DateTimeSpan;
using testsupport::LogTexts;
using testsupport::LoopbackHttpServer;
using testsupport::WaitUntil;

namespace {

using SteadyClock = std::chrono::steady_clock;

// rfind starting at position 0 can only match at the start. For example, "abc" with the prefix
// "ab" gives 0, and "xab" gives npos.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

class ExecuteScriptThread : public testing::Test {
protected:
    // The clock lambda reads m_start and m_elapsedSeconds, which are declared before m_clock and
    // so already exist. m_scratch needs m_db, which is also declared before it.
    ExecuteScriptThread()
        : m_clock([this] { return m_start + DateTimeSpan(m_elapsedSeconds.load()); }),
          m_scratch(m_db, "script"), m_server(std::make_unique<CTaskServer>(AllTaskRoutines())) {}

    void SetUp() override {
        // Points failure notices at m_notice's /notice path; tests that need their own notice
        // server set the URL again.
        m_environment.SetOptions(
            [this](SSystemOptions& options) { options.EMAIL_SCRIPT_URL = m_notice.Url("/notice"); });
    }

    // Adds a task running the statements; a Manual task is asked to run now.
    std::int32_t AddScript(const std::vector<std::string>& statements,
                           std::uint8_t runType = RunType::Manual) {
        CTaskItem task = testsupport::ScriptTask(m_db, statements, runType);
        testsupport::NameTaskFilesApart(task, m_server->GetTaskCount());
        const std::int32_t index = m_server->AddTask(task);
        // Only Manual tasks get run-now; a scheduled task waits for its time to come.
        if (runType == RunType::Manual)
            Task(index).SetRunNow(1);
        return index;
    }

    CTaskItem& Task(std::int32_t index) { return *m_server->GetTask(index); }

    // Starts the task's thread and waits for the routine to end by itself.
    void RunToEnd(std::int32_t index) {
        m_server->StartTaskThread(index);
        // The thread must exist right after the start; the task then has up to 30 s to end by
        // itself.
        ASSERT_TRUE(m_server->HasTaskThread(index));
        ASSERT_TRUE(WaitUntil([&] { return !m_server->HasTaskThread(index); }, 30s));
    }

    bool PendingHas(std::int32_t index, const std::string& text) {
        const std::vector<std::string> texts = LogTexts(Task(index).GetPendingLog());
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // The lines of the task's only log file.
    std::vector<std::string> OnlyLogFile(std::int32_t index) {
        const std::vector<STaskLogListItem> list = ReadTaskLogList(Task(index));
        // One run writes one log file, so more than one means an extra run or an extra file. If
        // the list is empty, no file is read and the result is empty.
        EXPECT_EQ(list.size(), 1u);
        std::vector<STaskLogItem> lines;
        if (!list.empty()) {
            EXPECT_TRUE(ReadTaskLogFile(list.back().FILE_NAME, lines));
        }
        return LogTexts(lines);
    }

    std::int64_t Count(const std::string& table) {
        return std::stoll(m_db.Scalar("SELECT COUNT(*) FROM `" + m_scratch.Name() + "`.`" + table + "`"));
    }

    // The name is not escaped, so it must hold no backquote.
    std::string Table(const std::string& name) const { return "`" + m_scratch.Name() + "`.`" + name + "`"; }

    int SessionsRunning(const std::string& text) { return testsupport::SessionsRunning(m_db, text); }

    void AdvanceMinutes(int minutes) {
        // The atomic lets the task threads read the clock while the test moves it.
        m_elapsedSeconds += 60 * minutes;
        // Tells waiting runs the clock has jumped, so they check their next run time again instead
        // of sleeping on.
        platform::AnnounceClockChange();
    }

    const DateTime m_start = DateTime::FromParts(2031, 5, 6, 7, 8, 9);
    std::atomic<std::int64_t> m_elapsedSeconds{0};
    Clock::Override m_clock;
    testsupport::TaskTestEnvironment m_environment;
    testsupport::TestServer m_db;
    testsupport::ScratchDatabase m_scratch;
    LoopbackHttpServer m_notice;
    std::unique_ptr<CTaskServer> m_server;
};

} // namespace

TEST_F(ExecuteScriptThread, ManualRunExecutesOnceAndWritesItsLog) {
    // Six statements, one of them empty. The log below says 6 statements and then "Executed: 5",
    // so the empty one is not counted as executed.
    const std::int32_t index = AddScript(
        {"CREATE TABLE " + Table("t") + " (a INT);", "", "INSERT INTO " + Table("t") + " VALUES (1),(2);",
         "SELECT * FROM " + Table("t"), "INSERT INTO " + Table("t") + " VALUES (3)",
         "CREATE TABLE " + Table("mode") + " AS SELECT @@SESSION.sql_mode = @@GLOBAL.sql_mode AS same"});
    RunToEnd(index);

    CTaskItem& task = Task(index);
    EXPECT_EQ(task.GetTaskStatus(), TaskStatus::Stopped);
    EXPECT_EQ(task.GetRunNow(), 0);
    // -1 is the percentage once the routine has ended.
    EXPECT_EQ(task.GetTaskPercentage(), -1);
    // The clock was never moved, so the last run time is m_start itself: 2031-05-06 07:08:09.
    EXPECT_EQ(task.GetLastRunTime().YEAR, 2031);
    EXPECT_EQ(task.GetLastRunTime().SECOND, 9);
    EXPECT_EQ(task.GetStartupTime().MINUTE, 8);
    EXPECT_TRUE(task.GetPendingLog().empty());
    EXPECT_EQ(Count("t"), 3) << "the row-returning statement is read off, the next one still runs";
    // same is 1 only when the task's session kept the server's global sql_mode.
    EXPECT_EQ(m_db.Scalar("SELECT same FROM " + Table("mode")), "1") << "the server's own sql_mode";

    const std::vector<std::string> lines = OnlyLogFile(index);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Running...");
    EXPECT_EQ(lines[1], "Connecting to the source MySQL server (" + m_db.Info().host + ":" +
                            std::to_string(m_db.Info().port) + ")... ");
    EXPECT_TRUE(StartsWith(lines[2], "Successfully connected to the MySQL server!  MySQL version: "))
        << lines[2];
    EXPECT_GT(lines[2].size(),
              std::string("Successfully connected to the MySQL server!  MySQL version: ").size());
    EXPECT_EQ(lines[3], "Executing MySQL script: 6 statements");
    EXPECT_EQ(lines[4], "Executed: 5 statements");
    EXPECT_EQ(lines[5], "Finished");

    const STaskLogListItem file = ReadTaskLogList(task).front();
    // The file name is "script-" followed by the clock time written as year, month, day, hour,
    // minute and second.
    EXPECT_EQ(file.FILE_NAME, "script-20310506070809.log");
    EXPECT_TRUE(std::filesystem::exists(m_environment.LogsFolder() + "script.log.list"));
    EXPECT_EQ(m_notice.ConnectionCount(), 0) << "a successful run calls no notice";
}

TEST_F(ExecuteScriptThread, FailedStatementsFailTheRunAndCallTheNoticeOnceAfterTheLogFile) {
    bool logWrittenFirst = false;
    // The handler runs when the notice request arrives, so it records whether the log file was
    // already on disk at that moment.
    LoopbackHttpServer notice(LoopbackHttpServer::Mode::Answer, [&](const std::string&) {
        logWrittenFirst = std::filesystem::exists(m_environment.LogsFolder() + "script-20310506070809.log");
    });
    m_environment.SetOptions(
        [&](SSystemOptions& options) { options.EMAIL_SCRIPT_URL = notice.Url("/fail"); });

    // ";" is sent and fails as an empty query (statement 1), while the empty string at position 3
    // is skipped without a line. With statements 2 and 5 also failing, only 4 and 6 run: 6 listed,
    // 3 failed, 1 skipped, 2 executed.
    const std::int32_t index = AddScript({";", "SELEC 1", "", "CREATE TABLE " + Table("f") + " (a INT);",
                                          "INSERT INTO " + Table("missing") + " VALUES (1)",
                                          "INSERT INTO " + Table("f") + " VALUES (1)"});
    RunToEnd(index);

    const std::vector<std::string> lines = OnlyLogFile(index);
    // Each failed statement with the server's error number and text.
    const std::vector<std::string> expectedTail = {
        "Executing MySQL script: 6 statements",
        "Failed to execute the SQL statement! NO. 1 : ",
        "Error NO. 1065  Query was empty",
        "Failed to execute the SQL statement! NO. 2 : SELEC 1",
        "Error NO. 1064  You have an error in your SQL syntax; check the manual that corresponds to your "
        "MariaDB server version for the right syntax to use near 'SELEC 1' at line 1",
        "Failed to execute the SQL statement! NO. 5 : INSERT INTO " + Table("missing") + " VALUES (1)",
        "Error NO. 1146  Table '" + m_scratch.Name() + ".missing' doesn't exist",
        "Executed: 2 statements",
        "Finished",
    };
    ASSERT_GE(lines.size(), expectedTail.size());
    // Only the last nine lines are compared, because the lines before them include the server
    // version.
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(expectedTail.size()), lines.end()),
              expectedTail);
    std::vector<STaskLogItem> items;
    ReadTaskLogFile(ReadTaskLogList(Task(index)).front().FILE_NAME, items);
    // Counting from the end of the tail: size-5 is the "Error NO. 1064" line and size-4 is the
    // "Failed ... NO. 5" line. Both are expected to be of type Error.
    EXPECT_EQ(items[items.size() - 5].TYPE, LogType::Error);
    EXPECT_EQ(items[items.size() - 4].TYPE, LogType::Error);
    EXPECT_EQ(Count("f"), 1);

    // Three failed statements still give exactly one request.
    EXPECT_EQ(notice.RequestLines(), std::vector<std::string>{"GET /fail HTTP/1.1"});
    EXPECT_TRUE(logWrittenFirst) << "the notice comes after the log file";
    EXPECT_EQ(Task(index).GetTaskStatus(), TaskStatus::Stopped);
}

// A session killed on the server ends the run with one line; the statements after it are not tried.
TEST_F(ExecuteScriptThread, LostConnectionEndsTheRunWithOneLine) {
    const std::int32_t index =
        AddScript({"SELECT SLEEP(31)", "INSERT INTO " + Table("none") + " VALUES (1)", "SELECT 2"});
    m_server->StartTaskThread(index);
    ASSERT_TRUE(WaitUntil([&] { return SessionsRunning("SELECT SLEEP(31)") == 1; }, 30s));
    m_db.Exec("KILL " +
              m_db.Scalar("SELECT ID FROM information_schema.PROCESSLIST WHERE INFO = 'SELECT SLEEP(31)'"));
    ASSERT_TRUE(WaitUntil([&] { return !m_server->HasTaskThread(index); }, 30s));

    std::vector<STaskLogItem> items;
    ASSERT_TRUE(ReadTaskLogFile(ReadTaskLogList(Task(index)).back().FILE_NAME, items));
    std::vector<std::string> errors;
    for (const STaskLogItem& item : items)
        if (item.TYPE == LogType::Error)
            errors.push_back(item.INFORMATION);
    // Only the lost connection is an Error line. The INSERT into a missing table would add a
    // second one had it been tried.
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_TRUE(StartsWith(errors[0], "Lost the connection to the MySQL server!  Error NO. ")) << errors[0];
    const std::vector<std::string> lines = LogTexts(items);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"Executed: 0 statements", "Finished"}));
}

// A run that ends early writes its log file at its end, as a complete run does, before the notice.
TEST_F(ExecuteScriptThread, FailedConnectionEndsTheRunEarlyWithItsLogFileWritten) {
    bool logWrittenFirst = false;
    LoopbackHttpServer notice(LoopbackHttpServer::Mode::Answer, [&](const std::string&) {
        // Task(0) is safe here because this is the first task added, as the ASSERT below checks.
        logWrittenFirst = !ReadTaskLogList(Task(0)).empty();
    });
    m_environment.SetOptions(
        [&](SSystemOptions& options) { options.EMAIL_SCRIPT_URL = notice.Url("/fail"); });
    CTaskItem task = testsupport::ScriptTask(m_db, {"SELECT 1"});
    // A wrong password makes the connect fail with error 1045, before any statement runs.
    task.SOURCE_MYSQL_SERVER.PASSWORD = "not the password";
    const std::int32_t index = m_server->AddTask(task);
    ASSERT_EQ(index, 0);
    Task(index).SetRunNow(1);
    RunToEnd(index);

    EXPECT_TRUE(Task(index).GetPendingLog().empty());
    const std::vector<std::string> lines = OnlyLogFile(index);
    // The lines are Running..., Connecting..., and the failed connect; there is no "Finished"
    // line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Running...");
    EXPECT_TRUE(StartsWith(lines[2], "Failed to connect to the MySQL server!  Error NO. 1045  ")) << lines[2];
    EXPECT_TRUE(std::filesystem::exists(m_environment.LogsFolder() + "script.log.list"));
    EXPECT_EQ(Task(index).GetTaskStatus(), TaskStatus::Stopped);
    EXPECT_EQ(notice.RequestLines(), std::vector<std::string>{"GET /fail HTTP/1.1"});
    EXPECT_TRUE(logWrittenFirst) << "the notice comes after the log file";

    // The stop has nothing left to write.
    m_server->StopTaskThread(index);
    EXPECT_EQ(OnlyLogFile(index), lines);
}

TEST_F(ExecuteScriptThread, MinutesScheduleRunsAgainAndEmptyScriptEndsEarlyEachTime) {
    const std::int32_t index = AddScript({"INSERT INTO " + Table("m") + " VALUES (1)"}, 5);
    const std::int32_t empty = AddScript({}, RunType::Minutes);
    // With one minute between runs, each AdvanceMinutes(1) below brings one more run.
    Task(index).AUTO_RUN_OPTIONS.RUN_SPEND_MINUTES = 1;
    Task(empty).AUTO_RUN_OPTIONS.RUN_SPEND_MINUTES = 1;
    // The table is created before StartAll, so even the first run finds it.
    m_db.Exec("CREATE TABLE " + Table("m") + " (a INT)");
    ASSERT_EQ(m_server->StartAll(), 0);
    ASSERT_TRUE(WaitUntil(
        [&] {
            return Task(index).GetTaskStatus() == TaskStatus::Waiting &&
                   Task(empty).GetTaskStatus() == TaskStatus::Waiting;
        },
        5s));
    // A waiting task has a next run time; a year of 0 would mean none was set.
    EXPECT_GT(Task(index).GetNextRunTime().YEAR, 0);

    // Each pass moves the clock one minute and waits for: one more log file, one more notice (from
    // the empty task's early end), the task waiting again, and one more row. After pass 2 that is
    // 2, 2 and 2.
    for (int run = 1; run <= 2; ++run) {
        AdvanceMinutes(1);
        ASSERT_TRUE(WaitUntil(
            [&] { return ReadTaskLogList(Task(index)).size() == static_cast<std::size_t>(run); }, 10s));
        ASSERT_TRUE(WaitUntil([&] { return m_notice.ConnectionCount() == run; }, 10s));
        ASSERT_TRUE(WaitUntil([&] { return Task(index).GetTaskStatus() == TaskStatus::Waiting; }, 5s));
        EXPECT_EQ(Count("m"), run);
    }
    // Scheduled tasks keep their threads between runs.
    EXPECT_TRUE(m_server->HasTaskThread(index));
    EXPECT_TRUE(m_server->HasTaskThread(empty));
    // Each early end is on the disk while the task goes on: a log file per run, with its lines.
    const std::vector<STaskLogListItem> logs = ReadTaskLogList(Task(empty));
    ASSERT_EQ(logs.size(), 2u);
    for (const STaskLogListItem& log : logs) {
        std::vector<STaskLogItem> lines;
        ASSERT_TRUE(ReadTaskLogFile(log.FILE_NAME, lines)) << log.FILE_NAME;
        EXPECT_EQ(LogTexts(lines),
                  (std::vector<std::string>{"Running...",
                                            "There are not any SQL statements in the script queue!"}));
    }
    EXPECT_TRUE(Task(empty).GetPendingLog().empty());

    ASSERT_EQ(m_server->StopAllThreads(), 0);
    EXPECT_EQ(Task(index).GetTaskStatus(), TaskStatus::Stopped);
    // Both early ends already wrote their files, so the stop adds no third one.
    EXPECT_EQ(ReadTaskLogList(Task(empty)).size(), 2u) << "the stop had nothing left to write";
    EXPECT_EQ(m_notice.ConnectionCount(), 2) << "two early ends, one notice each; the good runs none";
}

TEST_F(ExecuteScriptThread, ProgressFollowsTheStatementsOnlyWhenShown) {
    // The same script runs with percentages hidden (0) and shown (1), each time as a new task on
    // the same server.
    for (std::uint8_t display : std::initializer_list<std::uint8_t>{0, 1}) {
        SCOPED_TRACE(int(display));
        m_environment.SetOptions([&](SSystemOptions& options) { options.DISPLAY_TASK_PERCENTAGE = display; });
        const std::int32_t index =
            AddScript({"DO SLEEP(0.3)", "DO SLEEP(0.3)", "DO SLEEP(0.3)", "DO SLEEP(0.3)"});
        std::vector<std::int32_t> seen;
        m_server->StartTaskThread(index);
        // Only changes are stored, so seen holds the distinct values in the order they appeared.
        const auto sample = [&] {
            const std::int32_t percent = Task(index).GetTaskPercentage();
            if (seen.empty() || seen.back() != percent)
                seen.push_back(percent);
        };
        // A poll every 5 ms catches the 0.3 s steps of each statement.
        while (m_server->HasTaskThread(index)) {
            sample();
            std::this_thread::sleep_for(5ms);
        }
        sample();
        // Four statements move the percentage by 100 / 4 = 25 before each one: 0, 25, 50, 75, then
        // -1 at the end.
        if (display) {
            // The last value (75) lasts only while the run closes; the poll may miss it.
            std::erase(seen, 75);
            if (seen.front() == -1)
                seen.erase(seen.begin()); // before the run started
            EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 25, 50, -1})) << "-1 again once the routine ended";
        } else {
            // With the option off, the only value allowed is the -1 of a task that is not running.
            std::erase(seen, -1);
            EXPECT_TRUE(seen.empty());
        }
    }
}

TEST_F(ExecuteScriptThread, StopWhileWaitingEndsAtOnceWithoutLogLines) {
    const std::int32_t index = AddScript({"DO 1"}, RunType::Minutes);
    // The next run is ten minutes away, so the thread is only waiting when it is stopped.
    Task(index).AUTO_RUN_OPTIONS.RUN_SPEND_MINUTES = 10;
    m_server->StartTaskThread(index);
    ASSERT_TRUE(WaitUntil([&] { return Task(index).GetTaskStatus() == TaskStatus::Waiting; }, 5s));
    const auto start = SteadyClock::now();
    m_server->StopTaskThread(index, testsupport::kSeenStopWait);
    EXPECT_LT(SteadyClock::now() - start, testsupport::kSeenStopWait) << "the stop woke the waiting run";
    EXPECT_EQ(Task(index).GetTaskStatus(), TaskStatus::Stopped);
    EXPECT_FALSE(m_server->HasTaskThread(index));
    // No run began, so there is neither a log line nor a log file.
    EXPECT_TRUE(Task(index).GetPendingLog().empty());
    EXPECT_TRUE(ReadTaskLogList(Task(index)).empty());
}

TEST_F(ExecuteScriptThread, StopDuringTheDelayCancelsBeforeTheNextStatement) {
    m_environment.WriteIniFile("600000\n"); // a pause of ten minutes before every statement
    const std::int32_t index = AddScript({"CREATE TABLE " + Table("never") + " (a INT)", "DO 1"});
    m_server->StartTaskThread(index);
    // Once this line is pending, the pause before the first statement has begun.
    ASSERT_TRUE(WaitUntil([&] { return PendingHas(index, "Executing MySQL script: 2 statements"); }, 10s));
    const auto start = SteadyClock::now();
    m_server->StopTaskThread(index, testsupport::kSeenStopWait);
    EXPECT_LT(SteadyClock::now() - start, testsupport::kSeenStopWait) << "the stop cut the pause";

    EXPECT_EQ(Task(index).GetTaskStatus(), TaskStatus::Stopped);
    const std::vector<std::string> lines = OnlyLogFile(index);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "User canceled! The statements executed before the stop stay executed.");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Finished"), 0);
    // No table in the scratch database shows the CREATE never ran.
    EXPECT_EQ(m_db.Scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" +
                          m_scratch.Name() + "'"),
              "0");
    EXPECT_EQ(m_notice.ConnectionCount(), 0) << "a cancelled run calls no notice";
}

TEST_F(ExecuteScriptThread, StopDuringALongStatementEndsTheSessionAndNothingIsWrittenAfterwards) {
    const std::string marker = "stop_" + m_scratch.Name();
    const std::string failedLine = "Stopped!";
    // The revocation is held right after the cut until the worker has logged the step the cut
    // broke: that line was written after the revocation and must not reach the task, which has
    // the revocation's own.
    bool loggedDuringTheHold = false;
    // The hold waits up to 30 s for the worker to add "Stopped!" to its pending log.
    // loggedDuringTheHold is true only if the cut worker went on to log after its revocation.
    const RevokeHold hold([&](CTaskWorker& worker) {
        loggedDuringTheHold = WaitUntil(
            [&] {
                const std::vector<std::string> texts = LogTexts(worker.Task().GetPendingLog());
                return std::find(texts.begin(), texts.end(), failedLine) != texts.end();
            },
            30s);
    });
    const std::int32_t index = AddScript({"SELECT SLEEP(60) AS " + marker});
    m_server->StartTaskThread(index);
    ASSERT_TRUE(WaitUntil([&] { return SessionsRunning(marker) == 1; }, 10s));

    const auto start = SteadyClock::now();
    // The worker, to see it end after its revocation.
    const std::shared_ptr<CTaskWorker> worker = m_server->PostStop(index);
    ASSERT_NE(worker, nullptr);
    m_server->StopTaskThread(index);
    const auto stopTook = SteadyClock::now() - start;
    EXPECT_TRUE(loggedDuringTheHold) << "the worker went on after the cut";
    EXPECT_GE(stopTook, 2500ms);
    EXPECT_LT(stopTook, 30s) << "the stop waited for the statement";
    EXPECT_EQ(Task(index).GetTaskStatus(), TaskStatus::Stopped);
    const std::vector<std::string> lines = OnlyLogFile(index);
    ASSERT_FALSE(lines.empty());
    ASSERT_GE(lines.size(), 2u);
    ASSERT_GE(lines.size(), 3u);
    // The task's log ends with the script line, one "Stopped!", and the cancel line. The
    // "Stopped!" the worker logged during the hold must not be added a second time.
    EXPECT_EQ(
        std::vector<std::string>(lines.end() - 3, lines.end()),
        (std::vector<std::string>{"Executing MySQL script: 1 statements", "Stopped!",
                                  "User canceled! The statements executed before the stop stay executed."}))
        << "the statement the server held is logged as stopped, once, and the run ends without an end line";

    // The stop ends the SLEEP session on the server, not only the client's wait.
    EXPECT_TRUE(WaitUntil([&] { return SessionsRunning(marker) == 0; }, 15s)) << "the server session goes";
    EXPECT_TRUE(worker->WaitForEnd(15s)) << "the revoked worker ends by itself";
    EXPECT_TRUE(Task(index).GetPendingLog().empty());
    // A late write from the revoked worker would show up as a second log file or as pending lines.
    EXPECT_EQ(ReadTaskLogList(Task(index)).size(), 1u);
    EXPECT_EQ(Task(index).GetTaskStatus(), TaskStatus::Stopped);
    EXPECT_EQ(m_notice.ConnectionCount(), 0);
}

TEST_F(ExecuteScriptThread, StopEndsABusyStatementOnTheServerAtOnce) {
    // Busy for an hour and more, and deaf to its client going: only a KILL ends it early.
    const std::string marker = "busy_" + m_scratch.Name();
    // The marker in the MD5 argument lets SessionsRunning find this statement among the server's
    // sessions.
    const std::int32_t index = AddScript({"SELECT BENCHMARK(20000000000, MD5('" + marker + "'))"});
    m_server->StartTaskThread(index);
    ASSERT_TRUE(WaitUntil([&] { return SessionsRunning(marker) == 1; }, 10s));

    const auto start = SteadyClock::now();
    m_server->StopTaskThread(index);
    EXPECT_LT(SteadyClock::now() - start, 30s) << "the stop does not wait for the server";
    EXPECT_TRUE(WaitUntil([&] { return SessionsRunning(marker) == 0; }, 10s))
        << "the statement still runs on the server";
    EXPECT_EQ(Task(index).GetTaskStatus(), TaskStatus::Stopped);
}

// A stop while the connection is being opened (the server never answers) logs the cut step as
// stopped, then the closing line of a stopped run.
TEST_F(ExecuteScriptThread, StopWhileConnectingLogsStopped) {
    // The relay forwards to the test server; once it holds new connections, they get no answer.
    testsupport::LoopbackRelay relay(m_db.Info().port);
    relay.HoldNewConnections();
    CTaskItem task = testsupport::ScriptTask(m_db, {"SELECT 1"});
    task.SOURCE_MYSQL_SERVER.SERVER = "127.0.0.1";
    task.SOURCE_MYSQL_SERVER.PORT = relay.Port();
    const std::int32_t index = m_server->AddTask(task);
    Task(index).SetRunNow(1);
    m_server->StartTaskThread(index);
    // A held count of 1 means the task's connect is stuck in the relay.
    ASSERT_TRUE(WaitUntil([&] { return relay.HeldCount() == 1; }, 10s));

    m_server->StopTaskThread(index);
    EXPECT_EQ(Task(index).GetTaskStatus(), TaskStatus::Stopped);
    const std::vector<std::string> lines = OnlyLogFile(index);
    // Nothing ran before the stop, so the closing line says nothing was kept.
    EXPECT_EQ(lines, (std::vector<std::string>{"Running...",
                                               "Connecting to the source MySQL server (127.0.0.1:" +
                                                   std::to_string(relay.Port()) + ")... ",
                                               "Stopped!", "User canceled! Nothing of this run was kept."}));
}

TEST_F(ExecuteScriptThread, ServerThatNeverAnswersTheKillDoesNotHoldTheStop) {
    const std::string marker = "unanswered_" + m_scratch.Name();
    testsupport::LoopbackRelay relay(m_db.Info().port);
    CTaskItem task = testsupport::ScriptTask(m_db, {"SELECT SLEEP(60) AS " + marker});
    task.SOURCE_MYSQL_SERVER.SERVER = "127.0.0.1";
    task.SOURCE_MYSQL_SERVER.PORT = relay.Port();
    const std::int32_t index = m_server->AddTask(task);
    Task(index).SetRunNow(1);
    m_server->StartTaskThread(index);
    ASSERT_TRUE(WaitUntil([&] { return SessionsRunning(marker) == 1; }, 10s));
    // The task's own connection already passes through the relay. Only later connections, such as
    // the one the stop opens to send a KILL, are held.
    relay.HoldNewConnections();

    const auto start = SteadyClock::now();
    m_server->StopTaskThread(index);
    EXPECT_LT(SteadyClock::now() - start, 30s) << "the stop waited for the statement";
    EXPECT_EQ(Task(index).GetTaskStatus(), TaskStatus::Stopped);
    // The held connection shows the stop tried to send a KILL, even though the stop did not wait
    // for it.
    EXPECT_TRUE(WaitUntil([&] { return relay.HeldCount() == 1; }, 10s)) << "the stop sends a KILL";
    // Destroying the server waits for the workers, so it must end within the KILL's limits.
    m_server.reset();
    EXPECT_LT(SteadyClock::now() - start, 45s) << "the KILL gives up after its limits";
}

TEST_F(ExecuteScriptThread, StoppedTaskRunsAgainAndCanBeRemovedWhileTheOldWorkerWindsDown) {
    const std::string marker = "again_" + m_scratch.Name();
    const std::int32_t index = AddScript({"SELECT SLEEP(60) AS " + marker});
    m_server->StartTaskThread(index);
    ASSERT_TRUE(WaitUntil([&] { return SessionsRunning(marker) == 1; }, 10s));
    m_server->StopTaskThread(index);

    // A new run at once, beside the revoked worker.
    CTaskItem changed = Task(index);
    // The copy keeps the task's other fields; only the script and the run-now flag change.
    changed.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT = {"CREATE TABLE " + Table("again") + " (a INT)"};
    changed.RUN_NOW = 1;
    m_server->UpdateTask(index, changed);
    RunToEnd(index);
    // Two files: the stopped run's and the new one's.
    EXPECT_EQ(ReadTaskLogList(Task(index)).size(), 2u);
    // The table exists with zero rows, which shows the new script ran.
    EXPECT_EQ(Count("again"), 0);

    // Removing it right after a stop leaves the old worker nothing to touch.
    const std::int32_t second = AddScript({"SELECT SLEEP(60) AS " + marker + "_2"});
    m_server->StartTaskThread(second);
    ASSERT_TRUE(WaitUntil([&] { return SessionsRunning(marker + "_2") == 1; }, 10s));
    m_server->RemoveTask(second);
    // Removing the running task leaves only the first one.
    EXPECT_EQ(m_server->GetTaskCount(), 1);
    // marker is a prefix of marker + "_2", so a count of 0 here covers the sessions of both tasks.
    EXPECT_TRUE(WaitUntil([&] { return SessionsRunning(marker) == 0; }, 15s));
    const auto start = SteadyClock::now();
    m_server.reset();
    EXPECT_LT(SteadyClock::now() - start, 5s) << "the retired workers end by themselves";
}

TEST_F(ExecuteScriptThread, NoticeServerThatNeverAnswersDoesNotHoldAStop) {
    // The silent server takes the connection but never answers.
    LoopbackHttpServer silent(LoopbackHttpServer::Mode::Silent);
    m_environment.SetOptions([&](SSystemOptions& options) { options.EMAIL_SCRIPT_URL = silent.Url("/"); });
    // The failing statement makes the run call the notice, which then hangs.
    const std::int32_t index = AddScript({"SELEC 1"});
    m_server->StartTaskThread(index);
    ASSERT_TRUE(WaitUntil([&] { return silent.ConnectionCount() == 1; }, 10s));
    // The log file is already written while the notice is still pending.
    EXPECT_EQ(ReadTaskLogList(Task(index)).size(), 1u);

    const auto start = SteadyClock::now();
    m_server->StopTaskThread(index);
    // The stop does not wait for the notice request to get an answer.
    EXPECT_LT(SteadyClock::now() - start, 4s);
    EXPECT_EQ(Task(index).GetTaskStatus(), TaskStatus::Stopped);
    m_server.reset();
    EXPECT_LT(SteadyClock::now() - start, 8s) << "the worker leaves the request once stopped";
}

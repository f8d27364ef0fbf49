#include "WorkerHookHold.h"
#include "engine/CTaskServer.h"
#include "engine/CTaskServerScope.h"
#include "engine/RunStopLines.h"
#include "engine/routines/AllTaskRoutines.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"
#include "model/TaskListFileFormat.h"
#include "model/TaskLogFiles.h"
#include "platform/Clock.h"
#include "platform/ClockChanges.h"
#include "platform/WorkerThread.h"
#include "support/LoopbackRelay.h"
#include "support/SeenStopWait.h"
#include "support/ServerSessions.h"
#include "support/StartPrinters.h"
#include "support/TaskTestEnvironment.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>
#include <sys/timerfd.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using testsupport::LogTexts;
using testsupport::SessionsRunning;
using testsupport::WaitUntil;

namespace {

// A script task on a Minutes schedule far enough apart that it only waits, with files of its own.
CTaskItem WaitingTask(testsupport::TestServer& db, const std::string& name) {
    CTaskItem task = testsupport::ScriptTask(db, {"DO 1"}, RunType::Minutes);
    task.TASK_NAME = name;
    task.LOG_LIST_FILE = name + ".log.list";
    task.BACKUP_HISTORY_FILE = name + ".his";
    task.AUTO_RUN_OPTIONS.RUN_SPEND_MINUTES = 600;
    return task;
}

// A Manual script task that hangs in a long statement once it runs.
CTaskItem HungTask(testsupport::TestServer& db, const std::string& marker) {
    CTaskItem task = testsupport::ScriptTask(db, {"SELECT SLEEP(60) AS " + marker});
    task.TASK_NAME = marker;
    return task;
}

// The last line of a script run held up by its statement and revoked: the line of a stopped run.
const std::string kStoppedScript = "User canceled! The statements executed before the stop stay executed.";

// The lines of the task's last log file.
std::vector<std::string> LastLogFileLines(const CTaskItem& task) {
    const std::vector<STaskLogListItem> files = ReadTaskLogList(task);
    std::vector<STaskLogItem> lines;
    if (files.empty() || !ReadTaskLogFile(files.back().FILE_NAME, lines))
        return {};
    return LogTexts(lines);
}

// The last line of the task's last log file.
std::string LastLoggedLine(const CTaskItem& task) {
    const std::vector<std::string> lines = LastLogFileLines(task);
    return lines.empty() ? "" : lines.back();
}

} // namespace

TEST(CTaskServerThreads, StartAllAndStopAllResultCodes) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TestServer db;
    CTaskServer server{AllTaskRoutines()};
    CTaskItem task = WaitingTask(db, "w");
    server.AddTask(task);
    server.AddTask(task);

    EXPECT_EQ(server.StopAll(), -5003);
    EXPECT_EQ(server.StopAllThreads(), -5003);
    EXPECT_EQ(server.GetTaskCount(), 2) << "a stopped server keeps its tasks";

    EXPECT_EQ(server.StartAll(), 0);
    EXPECT_EQ(server.m_bRunning, 1);
    EXPECT_TRUE(server.HasTaskThread(0));
    EXPECT_TRUE(server.HasTaskThread(1));
    EXPECT_EQ(server.StartAll(), -5001);

    EXPECT_EQ(server.StopAllThreads(), 0);
    EXPECT_EQ(server.m_bRunning, 0);
    EXPECT_EQ(server.GetTaskCount(), 2);
    EXPECT_FALSE(server.HasTaskThread(0));
    EXPECT_EQ(server.GetTask(0)->GetTaskStatus(), TaskStatus::Stopped);

    EXPECT_EQ(server.StartAll(), 0);
    EXPECT_EQ(server.StopAll(), 0);
    EXPECT_EQ(server.GetTaskCount(), 0);
    EXPECT_EQ(server.m_bRunning, 0);
}

TEST(CTaskServerThreads, WhichTasksGetAThread) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TestServer db;
    struct Case {
        std::uint8_t taskType;
        std::uint8_t runType;
        std::uint8_t runNow;
        bool thread;
    };
    const Case cases[] = {
        {TaskType::ExecuteScript, RunType::Minutes, 0, true},
        {TaskType::ExecuteScript, RunType::EveryDay, 0, true},
        {TaskType::ExecuteScript, RunType::Manual, 0, false}, // Manual without a run request
        {TaskType::None, RunType::Minutes, 0, false},         // no such task type
        {9, RunType::Minutes, 0, false},
        {255, RunType::EveryDay, 1, false},
        {TaskType::ExecuteScript, 6, 0, false}, // no such schedule type
        {TaskType::ExecuteScript, 200, 1, false},
    };
    CTaskServer server{AllTaskRoutines()};
    for (const Case& c : cases) {
        CTaskItem task = WaitingTask(db, "t");
        task.TASK_TYPE = c.taskType;
        task.AUTO_RUN_OPTIONS.RUN_TYPE = c.runType;
        task.TASK_STATUS = 7; // shows whether anything set a status
        const std::int32_t index = server.AddTask(task);
        server.GetTask(index)->SetRunNow(c.runNow);
        server.StartTaskThread(index);
        SCOPED_TRACE(testing::Message() << int(c.taskType) << " " << int(c.runType) << " " << int(c.runNow));
        EXPECT_EQ(server.HasTaskThread(index), c.thread);
        if (!c.thread) {
            EXPECT_EQ(server.GetTask(index)->GetTaskStatus(), 7);
            EXPECT_TRUE(server.GetTask(index)->GetPendingLog().empty());
        }
    }
    server.StartTaskThread(-1);
    server.StartTaskThread(server.GetTaskCount());
    server.StopTaskThread(-1);
    server.StopTaskThread(server.GetTaskCount());
}

TEST(CTaskServerThreads, SecondStartKeepsTheRunningThread) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TestServer db;
    CTaskServer server{AllTaskRoutines()};
    CTaskItem task = WaitingTask(db, "w");
    server.AddTask(task);
    server.StartTaskThread(0);
    ASSERT_TRUE(WaitUntil([&] { return server.GetTask(0)->GetTaskStatus() == TaskStatus::Waiting; }, 5s));
    server.StartTaskThread(0);
    EXPECT_TRUE(server.HasTaskThread(0));
    server.StopTaskThread(0);
    EXPECT_FALSE(server.HasTaskThread(0));
    // A record without a thread can be started again.
    server.StartTaskThread(0);
    EXPECT_TRUE(server.HasTaskThread(0));
    server.StopTaskThread(0);
}

TEST(CTaskServerThreads, StopWithoutThreadWritesThePendingLinesUnderACleanName) {
    testsupport::TaskTestEnvironment environment;
    platform::Clock::Override clock([] { return platform::DateTime::FromParts(2030, 1, 2, 3, 4, 5); });
    CTaskServer server{AllTaskRoutines()};
    CTaskItem task;
    task.TASK_NAME = " Nightly: a/b? ";
    task.LOG_LIST_FILE = "nightly.log.list";
    task.TASK_STATUS = TaskStatus::Waiting;
    server.AddTask(task);
    server.GetTask(0)->AddLog(LogType::Information, "Delete the expired backup copies");
    server.GetTask(0)->AddLog(LogType::Error, "second");

    server.StopTaskThread(0);
    CTaskItem* stored = server.GetTask(0);
    EXPECT_EQ(stored->GetTaskStatus(), TaskStatus::Stopped);
    EXPECT_TRUE(stored->GetPendingLog().empty());
    ASSERT_EQ(ReadTaskLogList(*stored).size(), 1u);
    EXPECT_EQ(ReadTaskLogList(*stored)[0].FILE_NAME, "Nightly ab-20300102030405.log");
    std::vector<STaskLogItem> lines;
    ASSERT_TRUE(ReadTaskLogFile(ReadTaskLogList(*stored)[0].FILE_NAME, lines));
    EXPECT_EQ(LogTexts(lines), (std::vector<std::string>{"Delete the expired backup copies", "second"}));
    EXPECT_TRUE(std::filesystem::exists(environment.LogsFolder() + "nightly.log.list"));

    server.StopTaskThread(0); // nothing pending: no second file
    EXPECT_EQ(ReadTaskLogList(*stored).size(), 1u);
}

namespace {

// Tells whether the machine's real clock was set since it was made (a timer the kernel cancels
// then), as the program's own watch of the clock sees it.
class RealClockSteps {
public:
    RealClockSteps() : m_timer(::timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK)) {
        itimerspec wakeAt{};
        wakeAt.it_value.tv_sec = std::time(nullptr) + std::time_t{10} * 366 * 24 * 3600;
        if (m_timer >= 0)
            ::timerfd_settime(m_timer, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &wakeAt, nullptr);
    }
    ~RealClockSteps() {
        if (m_timer >= 0)
            ::close(m_timer);
    }
    RealClockSteps(const RealClockSteps&) = delete;
    RealClockSteps& operator=(const RealClockSteps&) = delete;

    bool Happened() const {
        std::uint64_t expirations = 0;
        return m_timer >= 0 && ::read(m_timer, &expirations, sizeof expirations) < 0 && errno == ECANCELED;
    }

private:
    int m_timer;
};

} // namespace

TEST(CTaskServerThreads, AWaitingTaskSleepsUntilItsMinuteOrAMessage) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TestServer db;
    // The clock stands at the start of a minute, so the waiting task sleeps a whole minute; every
    // pass of its wait reads the clock. Once armed, the clock is stepped right after the next read,
    // as a time service may step it just after the task looked: that read still shows the old time.
    std::atomic<int> hour{10};
    std::atomic<int> clockReads{0};
    std::atomic<bool> stepAfterNextRead{false};
    platform::Clock::Override clock([&] {
        ++clockReads;
        const platform::DateTime now = platform::DateTime::FromParts(2031, 3, 4, hour.load(), 0, 0);
        if (stepAfterNextRead.exchange(false)) {
            hour = 22;
            platform::AnnounceClockChange();
        }
        return now;
    });
    CTaskItem task = testsupport::ScriptTask(db, {"DO 1"}, RunType::EveryDay);
    task.AUTO_RUN_OPTIONS.RUN_HOUR = 22;
    task.AUTO_RUN_OPTIONS.RUN_MINUTE = 0;
    CTaskServer server{AllTaskRoutines()};
    server.AddTask(task);
    server.StartTaskThread(0);
    ASSERT_TRUE(WaitUntil([&] { return server.GetTask(0)->GetNextRunTime().HOUR == 22; }, 10s));
    // A quiet stretch of two seconds: one in which the machine's own clock was not set either (a
    // step of the real clock wakes the waiting task too, as it should).
    bool quiet = false;
    int readsMeanwhile = 0;
    for (int stretch = 0; stretch < 5 && !quiet; ++stretch) {
        const RealClockSteps steps;
        const int readsBefore = clockReads;
        std::this_thread::sleep_for(2s);
        readsMeanwhile = clockReads - readsBefore;
        quiet = !steps.Happened();
    }
    if (quiet) {
        EXPECT_LE(readsMeanwhile, 1) << "the waiting task woke up while nothing happened";
    }

    const auto runs = [&] { return ReadTaskLogList(*server.GetTask(0)).size(); };
    const auto runAtHour = [&](int runHour) {
        CTaskItem edited = server.GetTaskCopy(0);
        edited.AUTO_RUN_OPTIONS.RUN_HOUR = runHour;
        server.UpdateTask(0, edited);
    };
    // A changed schedule that makes the task due now is taken at once.
    runAtHour(10);
    EXPECT_TRUE(WaitUntil([&] { return runs() == 1; }, 20s)) << "the new schedule was not seen";
    // So is a run request.
    ASSERT_TRUE(WaitUntil([&] { return server.GetTask(0)->GetTaskStatus() == TaskStatus::Waiting; }, 10s));
    server.GetTask(0)->SetRunNow(1);
    server.StartTaskThread(0);
    EXPECT_TRUE(WaitUntil([&] { return runs() == 2; }, 20s)) << "the run request was not seen";
    // And a step of the clock into a minute of the schedule, also one that comes right after the
    // task looked at the clock: the message that announces it is not taken without a look.
    ASSERT_TRUE(WaitUntil([&] { return server.GetTask(0)->GetTaskStatus() == TaskStatus::Waiting; }, 10s));
    runAtHour(22);
    ASSERT_TRUE(WaitUntil([&] { return server.GetTask(0)->GetNextRunTime().HOUR == 22; }, 10s));
    stepAfterNextRead = true;
    server.StartTaskThread(0); // looks again at once
    EXPECT_TRUE(WaitUntil([&] { return runs() == 3; }, 20s)) << "the step of the clock was not seen";
    EXPECT_EQ(hour, 22) << "the clock was stepped";

    // The stop wakes it at once: no revocation after the stop's wait.
    ASSERT_TRUE(WaitUntil([&] { return server.GetTask(0)->GetTaskStatus() == TaskStatus::Waiting; }, 10s));
    const auto stopStart = std::chrono::steady_clock::now();
    server.StopTaskThread(0, testsupport::kSeenStopWait);
    EXPECT_LT(std::chrono::steady_clock::now() - stopStart, testsupport::kSeenStopWait);
    EXPECT_EQ(server.GetTask(0)->GetTaskStatus(), TaskStatus::Stopped);
}

// The clock moves on by a millisecond at every read, from some milliseconds before 10:01: the
// minute begins between two reads of a waiting task, at a different place of its pass in each case.
// Whichever two reads it falls between, the task runs at 10:01 and not a minute later: the look and
// the length of the sleep come from one reading.
TEST(CTaskServerThreads, ATaskDueAsItsWaitEndsRunsInThatMinuteWhereverTheClockCrossesIt) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TestServer db;
    const platform::DateTime minute = platform::DateTime::FromParts(2031, 3, 4, 10, 1, 0);
    for (int msBefore = 1; msBefore <= 8; ++msBefore) {
        SCOPED_TRACE(testing::Message() << "the clock starts " << msBefore << " ms before 10:01");
        std::atomic<long long> msFromMinute{-msBefore};
        platform::Clock::Override clock(platform::Clock::ReadingSource([&] {
            const long long ms = msFromMinute++;
            const long long second = ms >= 0 ? ms / 1000 : -1;
            return platform::Clock::Reading::At(minute + platform::DateTimeSpan(second),
                                                std::chrono::milliseconds(ms - second * 1000));
        }));
        CTaskItem task = testsupport::ScriptTask(db, {"DO 1"}, RunType::EveryDay);
        task.AUTO_RUN_OPTIONS.RUN_HOUR = 10;
        task.AUTO_RUN_OPTIONS.RUN_MINUTE = 1;
        CTaskServer server{AllTaskRoutines()};
        server.AddTask(task);
        server.StartTaskThread(0);
        EXPECT_TRUE(WaitUntil([&] { return server.GetTask(0)->GetLastRunTime().YEAR != 0; }, 10s))
            << "the task slept through its minute";
        server.StopTaskThread(0);
        const STaskTime ran = server.GetTask(0)->GetLastRunTime();
        EXPECT_EQ(ran.HOUR * 100 + ran.MINUTE, 1001);
    }
}

// Tasks only shown here, or the tasks of all users, have another runner: a start, a run request or
// Start All sets off no routine and no run for them.
TEST(CTaskServerThreads, NoRoutineStartsForTasksThatDoNotRunHere) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TestServer db;
    CTaskServer server{AllTaskRoutines()};
    CTaskItem task = WaitingTask(db, "w");
    server.AddTask(task);
    server.GetTask(0)->SetRunNow(1);
    for (const FolderUse use :
         {FolderUse::ShowsServicesTasks, FolderUse::ShowsAsRoot, FolderUse::ShowsOthersFolder,
          FolderUse::ShowsChangedTasks, FolderUse::EditsAllUsersTasks}) {
        SCOPED_TRACE(testing::PrintToString(use));
        DecideFolderUse(use);
        server.StartTaskThread(0);
        const bool started = server.HasTaskThread(0);
        EXPECT_EQ(server.StartAll(), CTaskServer::kSuccess);
        const bool startedByAll = server.HasTaskThread(0);
        server.StopAllThreads();
        DecideFolderUse(FolderUse::RunsTasks);
        EXPECT_FALSE(started);
        EXPECT_FALSE(startedByAll);
        EXPECT_EQ(server.GetTask(0)->GetLastRunTime().YEAR, 0);
        EXPECT_TRUE(server.GetTask(0)->GetPendingLog().empty());
    }
}

TEST(CTaskServerThreads, ManyTasksStartedAndStoppedRepeatedly) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TestServer db;
    auto server = std::make_unique<CTaskServer>(AllTaskRoutines());
    constexpr int kTasks = 16;
    for (int i = 0; i < kTasks; ++i) {
        CTaskItem task = WaitingTask(db, "task" + std::to_string(i));
        if (i % 2) // every other one a Manual run of a few quick statements
            task = testsupport::ScriptTask(db, {"DO 1", "DO 2", "DO 3"});
        server->AddTask(task);
    }
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 6; ++round) {
        for (int i = 1; i < kTasks; i += 2)
            server->GetTask(i)->SetRunNow(1);
        ASSERT_EQ(server->StartAll(), 0);
        if (round % 2)
            std::this_thread::sleep_for(50ms);
        ASSERT_EQ(server->StopAllThreads(), 0);
        for (int i = 0; i < kTasks; ++i) {
            EXPECT_FALSE(server->HasTaskThread(i));
            EXPECT_EQ(server->GetTask(i)->GetTaskStatus(), TaskStatus::Stopped);
            EXPECT_TRUE(server->GetTask(i)->GetPendingLog().empty());
        }
    }
    // Each stop returns within its wait (kStopWait), a worker that has not ended by then revoked: the six
    // rounds take no more than six waits, with room for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 60s);
    // Tasks left running when the server goes are stopped and waited for.
    server->StartAll();
    server.reset();
}

// A stop that comes while a worker has only just started, before it has looked at its queue: the
// stopping server holds its lock for the whole of its wait, so the run's first steps must not need
// it. The run sees the stop itself and ends with its own closing line; nothing is revoked.
TEST(CTaskServerThreads, AStopRightAfterTheStartIsSeenByTheRun) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TestServer db;
    const struct {
        const char* name;
        std::function<void(CTaskServer&)> start;
        std::function<void(CTaskServer&)> stop;
    } cases[] = {
        {"StartAll, StopAllThreads", [](CTaskServer& s) { ASSERT_EQ(s.StartAll(), 0); },
         [](CTaskServer& s) { ASSERT_EQ(s.StopAllThreads(StopCause::User, testsupport::kSeenStopWait), 0); }},
        {"StartTaskThread, StopTaskThread", [](CTaskServer& s) { s.StartTaskThread(0); },
         [](CTaskServer& s) { s.StopTaskThread(0, testsupport::kSeenStopWait); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CTaskServer server{AllTaskRoutines()};
        CTaskItem task = testsupport::ScriptTask(db, {"DO 1"});
        server.GetTask(server.AddTask(task))->SetRunNow(1);
        std::atomic<int> revoked{0};
        const RevokeHold revokes([&](CTaskWorker&) { ++revoked; });
        // The new worker goes on only once a message is queued for it: the stop's quit message,
        // posted while the stop holds the server. The wait's length is only a limit.
        const WorkerStartHold hold(
            [](CTaskWorker&) { platform::WorkerThread::Sleep(testsupport::kSeenStopWait); });

        test.start(server);
        test.stop(server);
        EXPECT_EQ(revoked, 0) << "the worker did not see the stop and was revoked";
        EXPECT_FALSE(server.HasTaskThread(0));
        EXPECT_EQ(server.GetTask(0)->GetTaskStatus(), TaskStatus::Stopped);
        // The run's own lines: a revoked worker leaves the revocation's "Stopped!" line, or nothing.
        const std::vector<std::string> lines = LastLogFileLines(*server.GetTask(0));
        EXPECT_EQ(lines, (std::vector<std::string>{"Running...", StopConclusionLine(kNothingKeptOutcome)}));
    }
}

TEST(CTaskServerThreads, DamagedTaskListStartsNothingItCannotRun) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TestServer db;
    std::vector<CTaskItem> written;
    for (std::uint8_t taskType : std::initializer_list<std::uint8_t>{0, 9, 255}) {
        CTaskItem task = WaitingTask(db, "type" + std::to_string(taskType));
        task.TASK_TYPE = taskType;
        task.RUN_NOW = 1;
        written.push_back(task);
    }
    for (std::uint8_t runType : std::initializer_list<std::uint8_t>{6, 200}) {
        CTaskItem task = WaitingTask(db, "schedule" + std::to_string(runType));
        task.AUTO_RUN_OPTIONS.RUN_TYPE = runType;
        written.push_back(task);
    }
    const std::string path = environment.DataFolder() + "tasks_pro.tsk";
    ASSERT_TRUE(WriteTaskListFile(path, written));
    std::vector<CTaskItem> read;
    ASSERT_TRUE(ReadTaskListFile(path, read));
    ASSERT_EQ(read.size(), written.size());

    CTaskServer server{AllTaskRoutines()};
    for (CTaskItem& task : read)
        server.AddTask(task);
    ASSERT_EQ(server.StartAll(), 0);
    for (std::int32_t i = 0; i < server.GetTaskCount(); ++i) {
        EXPECT_FALSE(server.HasTaskThread(i)) << server.GetTask(i)->GetTaskName();
        EXPECT_EQ(server.GetTask(i)->GetTaskStatus(), TaskStatus::Stopped);
        EXPECT_TRUE(server.GetTask(i)->GetPendingLog().empty());
    }
    EXPECT_EQ(server.StopAll(), 0);
}

TEST(CTaskServerThreads, HungTasksAreStoppedTogether) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TestServer db;
    // Ten: one wait each would take 30 s, one wait for all takes 3 s.
    constexpr int kTasks = 10;
    // A stop the system asks for (a log-out, SIGTERM) is not logged as the user's.
    const std::string stoppedBySystem =
        "Stopped by the system. The statements executed before the stop stay executed.";
    const struct {
        const char* name;
        std::function<std::int32_t(CTaskServer&)> stop;
        bool keepsTasks;
        std::string lastLine;
    } stops[] = {{"StopAllThreads", [](CTaskServer& s) { return s.StopAllThreads(); }, true, kStoppedScript},
                 {"StopAll", [](CTaskServer& s) { return s.StopAll(); }, false, kStoppedScript},
                 {"StopAllThreadsBySystem",
                  [](CTaskServer& s) { return s.StopAllThreads(StopCause::System); }, true, stoppedBySystem}};
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.name);
        const std::string marker = std::string("hung_") + stop.name + "_";
        CTaskServer server{AllTaskRoutines()};
        for (int i = 0; i < kTasks; ++i) {
            CTaskItem task = HungTask(db, marker + std::to_string(i));
            server.GetTask(server.AddTask(task))->SetRunNow(1);
        }
        ASSERT_EQ(server.StartAll(), 0);
        ASSERT_TRUE(WaitUntil([&] { return SessionsRunning(db, marker) == kTasks; }, 20s));

        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(stop.stop(server), 0);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 20s) << "one wait for all, not one each";
        EXPECT_EQ(server.m_bRunning, 0);
        EXPECT_EQ(server.GetTaskCount(), stop.keepsTasks ? kTasks : 0);
        for (std::int32_t i = 0; i < server.GetTaskCount(); ++i) {
            EXPECT_FALSE(server.HasTaskThread(i));
            EXPECT_EQ(server.GetTask(i)->GetTaskStatus(), TaskStatus::Stopped);
            EXPECT_TRUE(server.GetTask(i)->GetPendingLog().empty());
            EXPECT_EQ(LastLoggedLine(*server.GetTask(i)), stop.lastLine);
        }
        EXPECT_TRUE(WaitUntil([&] { return SessionsRunning(db, marker) == 0; }, 15s));
    }
}

// The stop of the user interface: the quit message goes out without a wait, the server stays free
// to answer while the caller waits for the worker by itself, and a stop with no wait left cuts the
// run off at once.
TEST(CTaskServerThreads, APostedStopLeavesTheServerFreeAndAStopWithNoWaitCutsTheRunOff) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TestServer db;
    CTaskServer server{AllTaskRoutines()};
    CTaskItem idle = HungTask(db, "posted_idle");
    server.AddTask(idle);
    EXPECT_EQ(server.PostStop(0), nullptr) << "no thread, nothing to wait for";
    CTaskItem hung = HungTask(db, "posted_hung");
    server.GetTask(server.AddTask(hung))->SetRunNow(1);
    server.StartTaskThread(1);
    ASSERT_TRUE(WaitUntil([&] { return SessionsRunning(db, "posted_hung") == 1; }, 20s));

    const std::shared_ptr<CTaskWorker> worker = server.PostStop(1);
    ASSERT_NE(worker, nullptr);
    // The statement holds the worker; the server answers meanwhile (its lock is free).
    EXPECT_FALSE(worker->HasEnded());
    EXPECT_TRUE(server.HasTaskThread(1));
    EXPECT_EQ(server.GetTask(1)->GetTaskStatus(), TaskStatus::Running);

    const auto start = std::chrono::steady_clock::now();
    server.StopTaskThread(1, std::chrono::milliseconds::zero());
    EXPECT_LT(std::chrono::steady_clock::now() - start, CTaskServer::kStopWait) << "no second wait";
    EXPECT_FALSE(server.HasTaskThread(1));
    EXPECT_EQ(server.GetTask(1)->GetTaskStatus(), TaskStatus::Stopped);
    EXPECT_EQ(LastLoggedLine(*server.GetTask(1)), kStoppedScript);
    EXPECT_TRUE(WaitUntil([&] { return SessionsRunning(db, "posted_hung") == 0; }, 15s));
    server.Shutdown();
}

TEST(CTaskServerThreads, ScopeEndsEveryWorkerOfTheServerBeforeItCloses) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TestServer db;
    // The hung tasks reach the server through a relay that leaves the KILL of their stop unanswered,
    // so their revoked workers are still busy when the scope ends.
    testsupport::LoopbackRelay relay(db.Info().port);
    const std::size_t threadsBefore = platform::WorkerThread::RunningCount();
    CTaskServer server{AllTaskRoutines()};
    {
        const CTaskServerScope scope(server);
        for (const std::string marker : {"scope_removed", "scope_hung"}) {
            CTaskItem task = HungTask(db, marker);
            task.SOURCE_MYSQL_SERVER.SERVER = "127.0.0.1";
            task.SOURCE_MYSQL_SERVER.PORT = relay.Port();
            server.GetTask(server.AddTask(task))->SetRunNow(1);
        }
        CTaskItem waiting = WaitingTask(db, "scope_waiting");
        server.AddTask(waiting);
        ASSERT_EQ(server.StartAll(), 0);
        ASSERT_TRUE(WaitUntil([&] { return SessionsRunning(db, "scope_") == 2; }, 20s));
        ASSERT_TRUE(WaitUntil([&] { return server.GetTask(2)->GetTaskStatus() == TaskStatus::Waiting; }, 5s));
        relay.HoldNewConnections();
        server.RemoveTask(0); // its worker is revoked and left to wind down
    }
    EXPECT_EQ(platform::WorkerThread::RunningCount(), threadsBefore)
        << "a worker thread outlived the scope, revoked ones included";
    EXPECT_EQ(relay.HeldCount(), 2) << "both hung tasks were revoked";
    EXPECT_EQ(server.m_bRunning, 0);
    ASSERT_EQ(server.GetTaskCount(), 2);
    for (std::int32_t i = 0; i < server.GetTaskCount(); ++i) {
        EXPECT_FALSE(server.HasTaskThread(i));
        EXPECT_EQ(server.GetTask(i)->GetTaskStatus(), TaskStatus::Stopped);
        EXPECT_TRUE(server.GetTask(i)->GetPendingLog().empty());
    }
    EXPECT_EQ(LastLoggedLine(*server.GetTask(0)), kStoppedScript);
    EXPECT_TRUE(ReadTaskLogList(*server.GetTask(1)).empty()) << "the waiting task logged nothing";
    EXPECT_TRUE(WaitUntil([&] { return SessionsRunning(db, "scope_") == 0; }, 15s));
}

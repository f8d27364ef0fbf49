// The wait of a task's worker thread while the local time repeats an hour: a task due every minute
// runs in each minute of real time. The clock is a fake one in Central European time that the test
// moves from minute to minute, announcing each move as a step of the clock is announced; the task's
// body only notes the local time of its run.

#include "engine/CTaskServer.h"
#include "engine/TaskCycle.h"
#include "model/TaskCodes.h"
#include "platform/Clock.h"
#include "platform/ClockChanges.h"
#include "support/ScopedTimeZone.h"
#include "support/TaskTestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using testsupport::WaitUntil;

namespace {

// The fake clock's time, and the local times of the runs.
std::atomic<std::chrono::system_clock::time_point> g_now;
std::mutex g_runsLock;
std::vector<std::string> g_runs;

std::vector<std::string> Runs() {
    std::lock_guard lock(g_runsLock);
    return g_runs;
}

ETaskRunEnd NoteTheRun(CTaskRun&) {
    const std::string local = testsupport::LocalMinuteText(g_now.load());
    std::lock_guard lock(g_runsLock);
    g_runs.push_back(local);
    return ETaskRunEnd::Complete;
}

void NotingRoutine(CTaskWorker& worker) {
    RunTaskCycle(worker, kScriptAndExportCycle, &NoteTheRun);
}

} // namespace

TEST(TaskCycleClockChanges, EveryMinuteRunsThroughTheRepeatedHour) {
    testsupport::TaskTestEnvironment environment;
    testsupport::ScopedTimeZone berlin(testsupport::kBerlinTimeZone);
    g_runs.clear();
    // 02:58:40 summer time on 25 October 2026; at 03:00 the clock goes back to 02:00.
    g_now = testsupport::Utc(2026, 10, 25, 0, 58, 40);
    platform::Clock::Override clock(
        platform::Clock::ReadingSource([] { return platform::Clock::ReadingAt(g_now); }));

    TaskRoutineTable routines{};
    routines[TaskType::ExecuteScript] = &NotingRoutine;
    CTaskServer server{routines};
    CTaskItem task;
    task.TASK_NAME = "every minute";
    task.LOG_LIST_FILE = "every-minute.log.list";
    task.TASK_TYPE = TaskType::ExecuteScript;
    task.TASK_STATUS = TaskStatus::Waiting;
    task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::Minutes;
    task.AUTO_RUN_OPTIONS.RUN_SPEND_MINUTES = 1;
    server.AddTask(task);
    server.StartTaskThread(0);
    // The thread has read its start, at 02:58 summer time.
    ASSERT_TRUE(WaitUntil([&] { return server.GetTask(0)->GetStartupTime().YEAR == 2026; }, 10s));

    // The next minute begins: the waiting thread is woken as by a step of the clock, and the test
    // moves on once the minute's run has been noted.
    constexpr std::size_t kMinutes = 4;
    for (std::size_t minute = 1; minute <= kMinutes; ++minute) {
        const auto moved = std::chrono::floor<std::chrono::minutes>(g_now.load()) + 1min;
        g_now = moved;
        platform::AnnounceClockChange();
        EXPECT_TRUE(WaitUntil([&] { return Runs().size() == minute; }, 10s))
            << "no run in the minute of " << testsupport::LocalMinuteText(moved);
    }
    server.StopTaskThread(0);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"02:59 CEST", "02:00 CET", "02:01 CET", "02:02 CET"}));
}

// The service stopped while a run waits for a server that accepted the connection and never
// answers.

#include "service/ServiceRunner.h"
#include "support/TextContains.h"

#include "engine/CTaskServer.h"
#include "engine/TaskServerTaskList.h"
#include "model/TaskCodes.h"
#include "platform/WorkerThread.h"
#include "support/LoopbackRelay.h"
#include "support/Process.h"
#include "support/ServiceAccountFolders.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace std::chrono_literals;
using testsupport::ReadWholeFile;
using testsupport::WaitUntil;

using testsupport::Contains;

namespace {

// A server that accepts connections and never says a word: a run connecting to it waits for the
// server's greeting until its connect limit of 30 s.
class SilentServerTask : public testing::Test {
protected:
    SilentServerTask() { m_silent.HoldNewConnections(); }

    // Saves a task list of one script task that connects to the silent server.
    void SaveTaskOnTheSilentServer(std::uint8_t runType) {
        CTaskItem task = testsupport::ScriptTask(m_db, {"DO 1"}, runType);
        task.AUTO_RUN_OPTIONS.RUN_SPEND_MINUTES = 1;
        task.SOURCE_MYSQL_SERVER.SERVER = "127.0.0.1";
        task.SOURCE_MYSQL_SERVER.PORT = m_silent.Port();
        g_TaskServer.AddTask(task);
        ASSERT_EQ(SaveTaskList(m_environment.DataFolder() + "tasks_pro.tsk"), 1);
        g_TaskServer.RemoveAllTasks();
    }
    std::string ServiceLog() const { return ReadWholeFile(m_environment.DataFolder() + "service.log"); }

    testsupport::TaskTestEnvironment m_environment;
    testsupport::TestServer m_db;
    testsupport::LoopbackRelay m_silent{m_db.Info().port};
};

} // namespace

// The stop's wait runs out while the run still waits for the server: the worker is revoked and
// ends by itself. The service has ended it before it returns (before the program's globals go),
// within the stop's bounds.
TEST_F(SilentServerTask, TheServiceEndsARunStillConnectingBeforeItReturns) {
    SaveTaskOnTheSilentServer(RunType::Manual);
    const std::size_t threadsBefore = platform::WorkerThread::RunningCount();
    std::chrono::steady_clock::time_point stopped;
    const int result = RunTaskService(m_environment.DataFolder(), testsupport::kInProcessRunner, [&] {
        g_TaskServer.GetTask(0)->SetRunNow(1);
        g_TaskServer.StartTaskThread(0);
        EXPECT_TRUE(WaitUntil([&] { return m_silent.HeldCount() == 1; }, 60s));
        stopped = std::chrono::steady_clock::now();
    });
    EXPECT_EQ(platform::WorkerThread::RunningCount(), threadsBefore) << "a worker outlived the service";
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, 15s) << "the run waited for its connect limit";
    EXPECT_EQ(result, kServiceStopped);
    EXPECT_TRUE(Contains(ServiceLog(), "\t\tDorvane Service stopped.\r\n")) << ServiceLog();
}

// The same as the whole program: SIGTERM while the run connects ends dvnsvc with exit code 0 and
// no report of the sanitizers. dvnsvc runs with core dumps off: it holds the passwords.
TEST_F(SilentServerTask, DvnsvcExitsZeroOnSigtermWhileARunConnects) {
    SaveTaskOnTheSilentServer(RunType::Minutes);
    testsupport::GiveToServiceAccount({m_environment.DataFolder()});
    testsupport::StartedProcess service({DVNSVC_PATH, "--data-folder", m_environment.DataFolder()});
    ASSERT_TRUE(service.Started());
    ASSERT_TRUE(WaitUntil([&] { return m_silent.HeldCount() == 1; }, 150s)) << "due at the next minute";
    EXPECT_EQ(testsupport::CoreFileLimits(service.Pid()), "0 0");

    const auto signalled = std::chrono::steady_clock::now();
    service.Signal(SIGTERM);
    const testsupport::ProcessResult ended = service.Wait();
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, 15s);
    EXPECT_EQ(ended.exitCode, kServiceStopped) << ended.output;
    EXPECT_EQ(service.TermSignal(), 0);
    EXPECT_FALSE(Contains(ended.output, "Sanitizer")) << ended.output;
    EXPECT_TRUE(Contains(ServiceLog(), "\t\tDorvane Service stopped.\r\n")) << ServiceLog();
}

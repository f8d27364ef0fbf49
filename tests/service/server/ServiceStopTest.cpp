// The service stopped while a run waits for a server that accepted the connection and never
// answers.

#include "service/ServiceRunner.h"
#include "support/TextContains.h"

#include "engine/CTaskServer.h"
#include "engine/TaskServerTaskList.h"
#include "model/AllTaskLogLines.h"
#include "model/TaskCodes.h"
#include "platform/WorkerThread.h"
#include "support/FifoReleaser.h"
#include "support/LoopbackRelay.h"
#include "support/PrivateTestServer.h"
#include "support/Process.h"
#include "support/ServiceAccountFolders.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/TlsTestServer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <csignal>
#include <dirent.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/syscall.h>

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
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, 25s) << "the run waited for its connect limit";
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
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, 25s) << "the run waited for its connect limit";
    EXPECT_EQ(ended.exitCode, kServiceStopped) << ended.output;
    EXPECT_EQ(service.TermSignal(), 0);
    EXPECT_FALSE(Contains(ended.output, "Sanitizer")) << ended.output;
    EXPECT_TRUE(Contains(ServiceLog(), "\t\tDorvane Service stopped.\r\n")) << ServiceLog();
}

// A member may name any file as the key, the certificate or the certificate authority of a task's
// connection, and put a FIFO there: the client library would wait on it for good once the server
// offers TLS, and the service's stop with it. The run is refused at once with a line that names the
// file, and the stop ends within its bounds. (Should a run wait there all the same, the FIFO is let
// go a minute into the stop, so that the test fails instead of hanging.)
TEST(ServiceSslFiles, AFifoAtAnSslFileHoldsNeitherTheRunNorTheStop) {
    testsupport::TlsTestServer tls;
    const std::pair<const char*, std::string SSSLOptions::*> files[] = {
        {"key", &SSSLOptions::KEY_FILE},
        {"certificate", &SSSLOptions::CERT_FILE},
        {"authority", &SSSLOptions::CA_FILE}};
    for (const auto& [what, file] : files) {
        SCOPED_TRACE(what);
        testsupport::TaskTestEnvironment environment;
        const std::string fifo = environment.DataFolder() + "planted.pem";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
        CTaskItem task = testsupport::ScriptTask(tls.Server(), {"DO 1"}, RunType::Manual);
        task.SOURCE_MYSQL_SERVER.SSL = 1;
        task.SOURCE_MYSQL_SERVER.SSL_OPTIONS.CA_FILE = tls.CertificateFile();
        task.SOURCE_MYSQL_SERVER.SSL_OPTIONS.*file = fifo;
        g_TaskServer.AddTask(task);
        ASSERT_EQ(SaveTaskList(environment.DataFolder() + "tasks_pro.tsk"), 1);
        g_TaskServer.RemoveAllTasks();

        bool ranToItsEnd = false;
        std::vector<std::string> lines;
        std::chrono::steady_clock::time_point stopped;
        std::unique_ptr<testsupport::FifoReleaser> releaser;
        const int result = RunTaskService(environment.DataFolder(), testsupport::kInProcessRunner, [&] {
            g_TaskServer.GetTask(0)->SetRunNow(1);
            g_TaskServer.StartTaskThread(0);
            ranToItsEnd = WaitUntil([] { return !g_TaskServer.HasTaskThread(0); }, 30s);
            lines = testsupport::LogTexts(AllTaskLogLines(g_TaskServer.GetTaskCopy(0)));
            releaser = std::make_unique<testsupport::FifoReleaser>(fifo, 60s);
            stopped = std::chrono::steady_clock::now();
        });
        EXPECT_LT(std::chrono::steady_clock::now() - stopped, 45s) << "the stop waited for the FIFO";
        EXPECT_FALSE(releaser->Released()) << "the run waited on the FIFO";
        releaser.reset();
        EXPECT_TRUE(ranToItsEnd) << "the run waited on the FIFO";
        EXPECT_EQ(result, kServiceStopped);
        bool named = false;
        for (const std::string& line : lines)
            named =
                named || Contains(line, "the SSL file " + fifo + " cannot be used: it is not a regular file");
        EXPECT_TRUE(named) << ::testing::PrintToString(lines);
    }
}

namespace {

// Whether a thread of the process waits in the open of a FIFO for a writer (where the kernel does
// not tell what a thread waits for, in any open).
bool AThreadWaitsOnAFifo(int pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = ::opendir(tasks.c_str());
    if (!folder)
        return false;
    bool waits = false;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string thread = tasks + "/" + entry->d_name;
        std::ifstream call(thread + "/syscall");
        long number = -1;
        std::string waitsFor;
        std::ifstream(thread + "/wchan") >> waitsFor;
        waits = waits || ((call >> number) && number == SYS_openat &&
                          (waitsFor == "wait_for_partner" || waitsFor.empty() || waitsFor == "0"));
    }
    ::closedir(folder);
    return waits;
}

} // namespace

// Whatever a run waits on, the stop's cut-off ends the program: here the client library's load of
// the login's plugin, which a server asks for (ed25519) and the library opens from its plugin folder,
// where a FIFO stands in its place (its open waits for a writer for good). SIGTERM ends dvnsvc
// within a few seconds, without the run, and service.log says so. (Should it wait all the same, the
// FIFO is let go a minute into the stop, so that the test fails instead of hanging.)
TEST(ServiceStopCutOff, DvnsvcEndsWithinItsStopWhileARunWaitsOnAFifo) {
    testsupport::PrivateTestServer server({});
    server.Server().Exec("INSTALL SONAME 'auth_ed25519'");
    server.Server().Exec("CREATE USER 'plugged'@'%' IDENTIFIED VIA ed25519 USING PASSWORD('plugged')");
    testsupport::TaskTestEnvironment environment;
    const std::string plugins = environment.DataFolder() + "plugins/";
    ASSERT_TRUE(std::filesystem::create_directory(plugins));
    const std::string fifo = plugins + "client_ed25519.so";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    CTaskItem task = testsupport::ScriptTask(server.Server(), {"DO 1"}, RunType::Minutes);
    task.AUTO_RUN_OPTIONS.RUN_SPEND_MINUTES = 1;
    task.SOURCE_MYSQL_SERVER.USERNAME = "plugged";
    task.SOURCE_MYSQL_SERVER.PASSWORD = "plugged";
    g_TaskServer.AddTask(task);
    ASSERT_EQ(SaveTaskList(environment.DataFolder() + "tasks_pro.tsk"), 1);
    g_TaskServer.RemoveAllTasks();
    testsupport::GiveToServiceAccount({environment.DataFolder()});

    // The library looks for its plugins where this names (and dvnsvc takes it from this process).
    ASSERT_EQ(::setenv("MARIADB_PLUGIN_DIR", plugins.c_str(), 1), 0);
    testsupport::StartedProcess service({DVNSVC_PATH, "--data-folder", environment.DataFolder()});
    ::unsetenv("MARIADB_PLUGIN_DIR");
    ASSERT_TRUE(service.Started());
    ASSERT_TRUE(WaitUntil([&] { return AThreadWaitsOnAFifo(service.Pid()); }, 150s))
        << "due at the next minute";

    const testsupport::FifoReleaser releaser(fifo, 60s);
    const auto signalled = std::chrono::steady_clock::now();
    service.Signal(SIGTERM);
    const testsupport::ProcessResult ended = service.Wait();
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, 45s) << "the stop waited for the run";
    EXPECT_FALSE(releaser.Released()) << "the stop waited on the FIFO";
    EXPECT_EQ(ended.exitCode, kServiceStopped) << ended.output;
    EXPECT_TRUE(Contains(ended.output, "dvnsvc: ended without the run that did not end within"))
        << ended.output;
    const std::string log = ReadWholeFile(environment.DataFolder() + "service.log");
    EXPECT_TRUE(Contains(log, "Dorvane Service ended without the run that did not end within")) << log;
}

/*
 * Starts a server of its own by running the test-server script with "start", a folder inside the
 * temporary folder and the extra options, then builds the TestServer from the server.env the
 * script leaves in that folder. The destructor drops that TestServer before running "stop", so its
 * connection closes first. Kill sends SIGKILL to the pid written in mariadbd.pid and polls for up
 * to thirty seconds until that process is gone or is a zombie.
 */
#include "support/PrivateTestServer.h"

#include "support/Process.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

namespace testsupport {

namespace {

std::string Script() {
    return std::string(DORVANE_SOURCE_DIR) + "/scripts/test-server.sh";
}

} // namespace

// m_dir is built from m_folder, which works because m_folder is declared before it and so is
// constructed first.
PrivateTestServer::PrivateTestServer(const std::vector<std::string>& serverOptions)
    : m_dir(m_folder.File("server")) {
    std::vector<std::string> argv{Script(), "start", m_dir};
    argv.insert(argv.end(), serverOptions.begin(), serverOptions.end());
    const ProcessResult started = RunProcess(argv);
    // A failed start is only an EXPECT, so the constructor still goes on to read server.env.
    EXPECT_EQ(started.exitCode, 0) << started.output;
    m_server = std::make_unique<TestServer>(ReadServerEnvFile(m_dir + "/server.env"));
}

void PrivateTestServer::Kill() {
    const int pid = std::stoi(ReadWholeFile(m_dir + "/mariadbd.pid"));
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGKILL);
    // Not our child: once dead it may stay a zombie (its sockets closed) until some parent reaps it.
    const auto dead = [pid] {
        if (ProcessHasEnded(pid))
            return true;
        const std::string stat = ReadWholeFile("/proc/" + std::to_string(pid) + "/stat");
        // The state letter follows the last ')', not the first, because the command name in
        // parentheses may itself hold a ')'.
        const std::size_t end = stat.rfind(')');
        // A stat text with no ')' also counts as dead.
        return end == std::string::npos || stat.compare(end, 4, ") Z ") == 0;
    };
    EXPECT_TRUE(WaitUntil(dead, std::chrono::seconds(30)));
}

PrivateTestServer::~PrivateTestServer() {
    m_server.reset(); // its connection closes before the server goes
    RunProcess({Script(), "stop", m_dir});
}

} // namespace testsupport

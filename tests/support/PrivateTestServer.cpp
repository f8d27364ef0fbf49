#include "support/PrivateTestServer.h"

#include "support/Process.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

std::string Script() {
    return std::string(DORVANE_SOURCE_DIR) + "/scripts/test-server.sh";
}

} // namespace

PrivateTestServer::PrivateTestServer(const std::vector<std::string>& serverOptions)
    : m_dir(m_folder.File("server")) {
    std::vector<std::string> argv{Script(), "start", m_dir};
    argv.insert(argv.end(), serverOptions.begin(), serverOptions.end());
    const ProcessResult started = RunProcess(argv);
    EXPECT_EQ(started.exitCode, 0) << started.output;
    m_server = std::make_unique<TestServer>(ReadServerEnvFile(m_dir + "/server.env"));
}

PrivateTestServer::~PrivateTestServer() {
    m_server.reset(); // its connection closes before the server goes
    RunProcess({Script(), "stop", m_dir});
}

} // namespace testsupport

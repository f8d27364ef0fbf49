#pragma once
// A throwaway server of one test's own, for a server setting the shared test servers must not
// have (such as a character set of their own): started by scripts/test-server.sh with the extra
// server options in a temporary folder, stopped and removed when the object goes.

#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class PrivateTestServer {
public:
    // Fails the test when the server does not start.
    explicit PrivateTestServer(const std::vector<std::string>& serverOptions);
    ~PrivateTestServer();
    PrivateTestServer(const PrivateTestServer&) = delete;
    PrivateTestServer& operator=(const PrivateTestServer&) = delete;

    TestServer& Server() { return *m_server; }
    // Kills the server process at once (SIGKILL), as a crash would, and waits until it is gone.
    void Kill();

private:
    TempFolder m_folder;
    std::string m_dir;
    std::unique_ptr<TestServer> m_server;
};

} // namespace testsupport

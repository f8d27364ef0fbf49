#include "support/ServerSessions.h"

namespace testsupport {

int SessionsRunning(TestServer& server, const std::string& text) {
    return std::stoi(
        server.Scalar("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID()"
                      " AND INFO LIKE '%" +
                      text + "%'"));
}

} // namespace testsupport

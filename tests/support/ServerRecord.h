#pragma once
// Server records and connections of the program's own kind for the test servers.

#include "model/SMySQLServer.h"
#include "mysql/CMySQLConnection.h"
#include "support/TestServer.h"

#include <memory>

namespace testsupport {

// A server record that reaches the test server as the test account.
SMySQLServer ServerRecordFor(const TestServer& server);

// A connection opened with ConnectServer; fails the test when it cannot connect.
std::unique_ptr<CMySQLConnection> ConnectTo(const TestServer& server);

} // namespace testsupport

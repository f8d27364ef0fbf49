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

// The first column of the first row of a query on the connection ("" when there is none); fails
// the test when the query is refused.
std::string QueryScalar(CSqlConnection& connection, const std::string& sql);

} // namespace testsupport

/*
 * Builds server records from a test server's host, port, user and password, and uses them to open
 * program connections and read single values. Problems are reported as non-fatal test failures.
 */
#include "support/ServerRecord.h"

#include "mysql/ServerConnection.h"

#include <gtest/gtest.h>

namespace testsupport {

SMySQLServer ServerRecordFor(const TestServer& server) {
    SMySQLServer record;
    record.SERVER = server.Info().host;
    record.PORT = server.Info().port;
    record.USERNAME = server.Info().user;
    record.PASSWORD = server.Info().password;
    return record;
}

std::unique_ptr<CMySQLConnection> ConnectTo(const TestServer& server) {
    auto connection = std::make_unique<CMySQLConnection>();
    // ADD_FAILURE lets the test go on, and the connection is returned even when it did not
    // connect.
    if (!ConnectServer(*connection, ServerRecordFor(server)))
        ADD_FAILURE() << "ConnectServer failed: " << connection->Error();
    return connection;
}

std::string QueryScalar(CSqlConnection& connection, const std::string& sql) {
    EXPECT_TRUE(connection.Query(sql)) << connection.Error() << "\n" << sql;
    std::unique_ptr<CSqlResult> result = connection.StoreResult();
    // A null result or a result with no row gives an empty string rather than a failure.
    return result && result->FetchRow() ? result->Text(0) : std::string();
}

} // namespace testsupport

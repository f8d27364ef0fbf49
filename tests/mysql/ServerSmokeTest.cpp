/*
 * Checks that the test server starts, gives a connection and answers queries, including its
 * current login and a sample table's row count.
 */
#include "support/TestServer.h"

#include <gtest/gtest.h>

using testsupport::TestServer;

TEST(TestServerSmoke, ConnectsOverTcpAndQueries) {
    TestServer server;
    ASSERT_NE(server.Connection(), nullptr);
    EXPECT_EQ(server.Scalar("SELECT 6*7"), "42");
    EXPECT_EQ(server.Scalar("SELECT CURRENT_USER()"), "dorvane@127.0.0.1");
    EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM sakila.rental"), "16044");
}

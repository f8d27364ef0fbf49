/*
 * Checks that a test server takes a TCP connection and answers queries, then that each sample
 * database is loaded whole on both the "mariadb" and "mariadb2" servers: its large table has the
 * expected row count and it has the expected number of tables.
 */
#include "support/SampleDatabases.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using testsupport::SampleDatabase;
using testsupport::TestServer;

TEST(TestServerSmoke, ConnectsOverTcpAndQueries) {
    TestServer server;
    ASSERT_NE(server.Connection(), nullptr);
    EXPECT_EQ(server.Scalar("SELECT 6*7"), "42");
    EXPECT_EQ(server.Scalar("SELECT CURRENT_USER()"), "dorvane@127.0.0.1");
}

class SampleDatabaseOnBothServers : public testing::TestWithParam<SampleDatabase> {};

TEST_P(SampleDatabaseOnBothServers, IsLoadedWhole) {
    const SampleDatabase& sample = GetParam();
    SKIP_WITHOUT_SAMPLE(sample);
    for (const char* name : {"mariadb", "mariadb2"}) {
        TestServer server(name);
        // Scalar returns text, so the expected row count is turned into a string to compare.
        EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM " + testsupport::QuoteName(sample.name, sample.large)),
                  std::to_string(sample.largeRows))
            << name;
        EXPECT_EQ(testsupport::TableChecksums(server, sample.name).size(), sample.tables) << name;
    }
}

// One test instance per sample database, each named by SampleName.
INSTANTIATE_TEST_SUITE_P(Samples, SampleDatabaseOnBothServers,
                         testing::ValuesIn(testsupport::SampleDatabases()), testsupport::SampleName);

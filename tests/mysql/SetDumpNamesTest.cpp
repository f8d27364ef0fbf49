/*
 * Checks which SET NAMES statement, if any, SetDumpNames sends for each server version, using a
 * fake connection that records what it is sent.
 */
#include "mysql/DumpCharset.h"

#include "support/FakeSqlConnection.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using testsupport::FakeSqlConnection;

TEST(SetDumpNames, FollowsTheServerVersion) {
    for (auto [version, expected] :
         {std::pair{40099ul, ""}, {40100ul, "SET NAMES utf8"}, {50503ul, "SET NAMES utf8mb4"}}) {
        FakeSqlConnection fake(version);
        EXPECT_TRUE(SetDumpNames(fake));
        // An empty expected text means that nothing may be sent, not an empty statement.
        EXPECT_EQ(fake.Sent(), *expected ? std::vector<std::string>{expected} : std::vector<std::string>())
            << version;
    }
}

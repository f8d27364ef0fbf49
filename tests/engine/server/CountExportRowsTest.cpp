/*
 * Checks CountExportRows against each sample database, with a list that mixes a table, a view, two
 * entries that name nothing, and a scratch table whose name holds a backquote. The expected total
 * is the count(*) of the table plus that of the view plus the scratch table's three rows, so the
 * two missing entries must add nothing. An empty list must count zero, and a sample that is not
 * present is skipped.
 */
#include "engine/export/CountExportRows.h"
#include "ExportFixture.h"
#include "support/SampleDatabases.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using exportfixture::Entry;

class CountExportRowsOfSample : public testing::TestWithParam<testsupport::SampleDatabase> {};

TEST_P(CountExportRowsOfSample, SumsTheTablesThatCanBeCounted) {
    const testsupport::SampleDatabase& sample = GetParam();
    SKIP_WITHOUT_SAMPLE(sample);
    testsupport::TestServer server;
    testsupport::ScratchDatabase scratch(server, "count_rows");
    // In SQL the backquote is doubled, but the entry below names the table with a single
    // backquote, so CountExportRows has to quote the name itself to find these three rows.
    server.Exec("CREATE TABLE `" + scratch.Name() + "`.`odd``name` (a INT)");
    server.Exec("INSERT INTO `" + scratch.Name() + "`.`odd``name` VALUES (1),(2),(3)");
    std::unique_ptr<CMySQLConnection> connection = testsupport::ConnectTo(server);
    const std::vector<STableInfo> tables = {
        Entry(sample.name, sample.table), // a table
        Entry(sample.name, sample.view),  // a view
        Entry("no_such_database", sample.table), Entry(sample.name, "no_such_table"),
        Entry(scratch.Name(), "odd`name"), // 3
    };
    auto count = [&](const std::string& table) {
        return std::stoll(
            server.Scalar("SELECT count(*) FROM " + testsupport::QuoteName(sample.name, table)));
    };
    const std::int64_t rows = count(sample.table), viewRows = count(sample.view);
    EXPECT_GT(rows, 0);
    EXPECT_GT(viewRows, 0);
    // For example, 100 rows in the table and 40 in the view give 100 + 40 + 3 = 143.
    EXPECT_EQ(CountExportRows(*connection, tables, true), rows + viewRows + 3);
    EXPECT_EQ(CountExportRows(*connection, {}, true), 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, CountExportRowsOfSample, testing::ValuesIn(testsupport::SampleDatabases()),
                         testsupport::SampleName);

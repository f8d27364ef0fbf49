/*
 * Checks that CountExportRows adds up row counts over a list holding a table, a view, missing
 * objects and a name containing a backquote.
 */
#include "engine/CountExportRows.h"
#include "ExportFixture.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using exportfixture::Entry;

TEST(CountExportRows, SumsTheTablesThatCanBeCounted) {
    testsupport::TestServer server;
    testsupport::ScratchDatabase scratch(server, "count_rows");
    // The doubled backquote makes the table's name odd`name, which tests that the counting query
    // quotes it.
    server.Exec("CREATE TABLE `" + scratch.Name() + "`.`odd``name` (a INT)");
    server.Exec("INSERT INTO `" + scratch.Name() + "`.`odd``name` VALUES (1),(2),(3)");
    std::unique_ptr<CMySQLConnection> connection = testsupport::ConnectTo(server);
    const std::vector<STableInfo> tables = {
        Entry("sakila", "actor"),     // 200
        Entry("sakila", "film_list"), // a view
        Entry("no_such_database", "actor"), Entry("sakila", "no_such_table"),
        Entry(scratch.Name(), "odd`name"), // 3
    };
    const std::int64_t filmList = std::stoll(server.Scalar("SELECT count(*) FROM sakila.film_list"));
    // The view adds its own row count, while the missing database and the missing table add
    // nothing: 200 + view rows + 3.
    EXPECT_EQ(CountExportRows(*connection, tables, true), 200 + filmList + 3);
    EXPECT_EQ(CountExportRows(*connection, {}, true), 0);
}

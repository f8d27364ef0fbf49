// The listing behind the task pages on a server of the test's own: every database with its tables
// and views in the same few commands whether the server holds 3 databases or 30, and the same
// listing as database after database, for an account that may read everything and for one that
// may read part of it.

#include "mysql/ServerListing.h"
#include "mysql/ServerConnection.h"

#include "support/LoopbackRelay.h"
#include "support/PrivateTestServer.h"
#include "support/SampleDatabases.h"
#include "support/ServerRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testsupport::QuoteName;

// Every database in the listing's order, each followed by "database.table:kind selected" of its
// entries in the order of the names' bytes (the server's own schema lists its tables in an order
// of its own).
std::vector<std::string> Entries(const std::vector<SDatabaseInfo>& tree) {
    std::vector<std::string> entries;
    for (const SDatabaseInfo& database : tree) {
        entries.push_back(database.DATABASE);
        std::vector<std::string> tables;
        for (const STableInfo& table : database.TABLES)
            tables.push_back(table.DATABASE + "." + table.TABLE_NAME + ":" +
                             std::to_string(table.TABLE_TYPE) + std::to_string(table.SELECTED));
        std::sort(tables.begin(), tables.end());
        entries.insert(entries.end(), tables.begin(), tables.end());
    }
    return entries;
}

// The former listing: SHOW DATABASES, then each database selected and listed by itself.
std::vector<SDatabaseInfo> DatabaseByDatabase(CMySQLConnection& connection) {
    std::vector<SDatabaseInfo> tree;
    for (const std::string& name : ListDatabaseNames(connection)) {
        SDatabaseInfo database;
        database.DATABASE = name;
        ListDatabaseTables(connection, connection.ServerVersion(), name, database.TABLES);
        tree.push_back(std::move(database));
    }
    return tree;
}

class ServerListingTest : public testing::Test {
protected:
    // Databases listing_<from>..listing_<to>, each with two tables, a view and a sequence.
    void MakeDatabases(int from, int to) {
        for (int i = from; i <= to; ++i) {
            const std::string db = QuoteName("listing_" + std::to_string(i)) + ".";
            Server().Exec("CREATE DATABASE " + QuoteName("listing_" + std::to_string(i)));
            Server().Exec("CREATE TABLE " + db + "`orders` (id INT)");
            Server().Exec("CREATE TABLE " + db + "`a``b é` (id INT)");
            Server().Exec("CREATE VIEW " + db + "`open` AS SELECT id FROM " + db + "`orders`");
            Server().Exec("CREATE SEQUENCE " + db + "`numbers`");
        }
    }
    testsupport::TestServer& Server() { return m_private.Server(); }

    // The commands ListDatabaseTree and ListServerTables each send through a relay as `record`.
    struct Sent {
        int tree = 0;
        int list = 0;
    };
    Sent CountListing(SMySQLServer record, std::vector<SDatabaseInfo>* tree = nullptr) {
        testsupport::LoopbackRelay relay(Server().Info().port);
        record.PORT = relay.Port();
        CMySQLConnection connection;
        EXPECT_NE(ConnectServer(connection, record), nullptr) << connection.Error();
        Sent sent;
        int before = relay.Commands();
        std::vector<SDatabaseInfo> listed = ListDatabaseTree(connection, connection.ServerVersion());
        sent.tree = relay.Commands() - before;
        before = relay.Commands();
        std::vector<std::string> names;
        std::vector<STableInfo> tables;
        ListServerTables(connection, connection.ServerVersion(), names, tables);
        sent.list = relay.Commands() - before;
        // The flat list holds the same entries as the tree, database after database.
        std::vector<STableInfo> flat;
        for (const SDatabaseInfo& database : listed)
            flat.insert(flat.end(), database.TABLES.begin(), database.TABLES.end());
        EXPECT_EQ(tables, flat);
        EXPECT_EQ(names.size(), listed.size());
        if (tree)
            *tree = std::move(listed);
        CloseConnection(connection);
        return sent;
    }

    testsupport::PrivateTestServer m_private{{}};
};

TEST_F(ServerListingTest, ThirtyDatabasesAreListedWithTheCommandsOfThree) {
    MakeDatabases(1, 3);
    const SMySQLServer record = testsupport::ServerRecordFor(Server());
    std::vector<SDatabaseInfo> tree;
    const Sent three = CountListing(record, &tree);
    MakeDatabases(4, 30);
    const Sent thirty = CountListing(record, &tree);

    EXPECT_EQ(thirty.tree, three.tree);
    EXPECT_EQ(thirty.list, three.list);
    EXPECT_LE(thirty.tree, 3); // SET NAMES, SHOW DATABASES, one query over information_schema
    int ours = 0;
    for (const SDatabaseInfo& database : tree) {
        if (database.DATABASE.rfind("listing_", 0) != 0)
            continue;
        ++ours;
        std::vector<std::string> kinds;
        for (const STableInfo& table : database.TABLES)
            kinds.push_back(table.TABLE_NAME + ":" + std::to_string(table.TABLE_TYPE));
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(kinds, (std::vector<std::string>{"a`b é:1", "numbers:1", "open:2", "orders:1"}))
            << database.DATABASE;
    }
    EXPECT_EQ(ours, 30);
}

TEST_F(ServerListingTest, TheListingIsWhatEachDatabaseListsByItselfForAnyAccount) {
    MakeDatabases(1, 3);
    Server().Exec("CREATE DATABASE `名前 é`");
    Server().Exec("CREATE TABLE `名前 é`.`订单` (id INT)");
    // An account that sees every database but may read only one table of one and all of another.
    Server().Exec("CREATE USER 'part'@'127.0.0.1' IDENTIFIED BY 'pw-part'");
    Server().Exec("GRANT SHOW DATABASES ON *.* TO 'part'@'127.0.0.1'");
    Server().Exec("GRANT SELECT ON `listing_1`.`orders` TO 'part'@'127.0.0.1'");
    Server().Exec("GRANT SELECT ON `listing_2`.* TO 'part'@'127.0.0.1'");
    SMySQLServer part = testsupport::ServerRecordFor(Server());
    part.USERNAME = "part";
    part.PASSWORD = "pw-part";

    for (const SMySQLServer& record : {testsupport::ServerRecordFor(Server()), part}) {
        SCOPED_TRACE(record.USERNAME);
        std::vector<SDatabaseInfo> tree;
        CountListing(record, &tree);
        CMySQLConnection connection;
        ASSERT_NE(ConnectServer(connection, record), nullptr) << connection.Error();
        // performance_schema lets every account read a few of its tables, though not select the
        // schema: only the one listing shows them.
        auto outsidePerformanceSchema = [](std::vector<std::string> entries) {
            std::erase_if(
                entries, [](const std::string& entry) { return entry.rfind("performance_schema.", 0) == 0; });
            return entries;
        };
        EXPECT_EQ(outsidePerformanceSchema(Entries(tree)),
                  outsidePerformanceSchema(Entries(DatabaseByDatabase(connection))));
        CloseConnection(connection);
    }

    std::vector<SDatabaseInfo> tree;
    CountListing(part, &tree);
    std::vector<std::string> entries = Entries(tree);
    for (const char* expected : {"listing_1", "listing_1.orders:10", "listing_2.open:20", "listing_3"})
        EXPECT_NE(std::find(entries.begin(), entries.end(), expected), entries.end()) << expected;
    for (const char* hidden : {"listing_1.open:20", "listing_3.orders:10"})
        EXPECT_EQ(std::find(entries.begin(), entries.end(), hidden), entries.end()) << hidden;
}

} // namespace

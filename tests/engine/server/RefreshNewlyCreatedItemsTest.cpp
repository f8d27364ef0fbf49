// The run's database list with discovery, against the test server.

#include "engine/RefreshNewlyCreatedItems.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::ScratchDatabase;
using testsupport::TestServer;

namespace {

// Builds a table entry with TABLE_TYPE Table, which renders as 1, and SELECTED 2 unless given. For
// example, Table(db, "KNOWN") renders as "KNOWN:1:2" through TableNames.
STableInfo Table(const std::string& database, const std::string& name, std::uint8_t selected = 2) {
    STableInfo table;
    table.SELECTED = selected;
    table.TABLE_TYPE = TableType::Table;
    table.DATABASE = database;
    table.TABLE_NAME = name;
    return table;
}

// Matches names exactly and with case. That is why a lookup of "sakila" can show that no lowercase
// duplicate was added. The returned pointer is valid only while the list lives, and it is nullptr
// when nothing matches.
const SDatabaseInfo* Find(const std::vector<SDatabaseInfo>& list, const std::string& name) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const SDatabaseInfo& d) { return d.DATABASE == name; });
    return it == list.end() ? nullptr : &*it;
}

// Keeps list order, so comparing these vectors checks the order of the tables as well as their
// content.
std::vector<std::string> TableNames(const SDatabaseInfo& database) {
    std::vector<std::string> names;
    for (const auto& t : database.TABLES)
        names.push_back(t.TABLE_NAME + ":" + std::to_string(t.TABLE_TYPE) + ":" + std::to_string(t.SELECTED));
    return names;
}

class RefreshNewlyCreatedItemsTest : public testing::Test {
protected:
    // The task spells Known as KNOWN, so that a match without regard to case is tested. The
    // doubled backtick creates a table named odd`name. The second entry names a database the
    // server lacks.
    void SetUp() override {
        const std::string q = "`" + m_db.Name() + "`.";
        m_server.Exec("CREATE TABLE " + q + "Known (id INT)");
        m_server.Exec("CREATE TABLE " + q + "unchosen (id INT)");
        m_server.Exec("CREATE TABLE " + q + "added (id INT)");
        m_server.Exec("CREATE VIEW " + q + "v_added AS SELECT 1 AS one");
        m_server.Exec("CREATE TABLE " + q + "`odd``name` (id INT)");
        SDatabaseInfo database;
        database.SELECTED = Selected::SomeTables;
        database.DATABASE = m_db.Name();
        database.TABLES = {Table(m_db.Name(), "KNOWN"), Table(m_db.Name(), "unchosen", 0)};
        SDatabaseInfo gone;
        gone.SELECTED = Selected::Whole;
        gone.DATABASE = "no_such_database_here";
        m_task.ARRAY_DATABASES_INFO = {database, gone};
    }

    // Starting from a non-empty list means the size assertions of 2 only pass if the function
    // replaces the list rather than appending to it.
    std::vector<SDatabaseInfo> Refresh(std::uint8_t tables, std::uint8_t databases) {
        SBackupOptions options;
        options.NEWLY_CREATED_TABLES = tables;
        options.NEWLY_CREATED_DATABASES = databases;
        std::vector<SDatabaseInfo> list = {SDatabaseInfo()}; // emptied first
        RefreshNewlyCreatedItems(*m_connection, list, options, m_task);
        return list;
    }

    // These members are initialised in declaration order: the scratch database needs the server,
    // and the connection is made after both.
    TestServer m_server{testsupport::kBrowsedServer};
    ScratchDatabase m_db{m_server, "discover"};
    std::unique_ptr<CMySQLConnection> m_connection = testsupport::ConnectTo(m_server);
    SBackupDatabases m_task;
};

} // namespace

// With both options 0, the result mirrors the task's two entries, unselected tables included.
TEST_F(RefreshNewlyCreatedItemsTest, WithoutDiscoveryTheTaskListAsItIs) {
    const auto list = Refresh(0, 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(TableNames(list[0]), (std::vector<std::string>{"KNOWN:1:2", "unchosen:1:0"}));
    EXPECT_EQ(list[1].DATABASE, "no_such_database_here");
    EXPECT_TRUE(list[1].TABLES.empty());
}

TEST_F(RefreshNewlyCreatedItemsTest, NewTablesAndViewsAreAddedChosenCaseIgnored) {
    const auto list = Refresh(1, 0);
    ASSERT_EQ(list.size(), 2u);
    // KNOWN appears once even though the server holds Known. Discovered tables and the view follow
    // the task's own entries, and the view has type 2.
    EXPECT_EQ(TableNames(list[0]), (std::vector<std::string>{"KNOWN:1:2", "unchosen:1:0", "added:1:2",
                                                             "odd`name:1:2", "v_added:2:2"}));
    EXPECT_EQ(list[0].TABLES[2].DATABASE, m_db.Name());
    EXPECT_TRUE(list[1].TABLES.empty()) << "a database that is gone gets nothing";
}

// SAKILA comes third, right after SetUp's two entries. The server's databases are added after it
// as whole entries, each of whose tables is selected.
TEST_F(RefreshNewlyCreatedItemsTest, NewDatabasesComeWholeAfterTheTasksOwn) {
    m_task.ARRAY_DATABASES_INFO.push_back(SDatabaseInfo());
    m_task.ARRAY_DATABASES_INFO.back().DATABASE = "SAKILA";
    const auto list = Refresh(0, 1);
    ASSERT_GT(list.size(), 4u);
    EXPECT_EQ(list[2].DATABASE, "SAKILA");
    EXPECT_EQ(Find(list, "sakila"), nullptr) << "compared without regard to case";
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [&](const SDatabaseInfo& d) { return d.DATABASE == m_db.Name(); }),
              1);
    const SDatabaseInfo* system = Find(list, "mysql");
    ASSERT_NE(system, nullptr) << "the server's own schemas count too";
    EXPECT_EQ(system->SELECTED, Selected::Whole);
    EXPECT_FALSE(system->TABLES.empty());
    for (const auto& t : system->TABLES)
        EXPECT_EQ(t.SELECTED, Selected::Whole);
}

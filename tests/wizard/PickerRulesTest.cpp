// The rules behind the pickers: which dump switches an older server loses, how the row count is
// read, the texts of tables and views, and how a database node's check states become the task's
// choice.

#include "mysql/ServerListing.h"
#include "support/FakeSqlConnection.h"
#include "wizard/backup/AdjustBackupOptions.h"
#include "wizard/pickers/PickerItems.h"
#include "wizard/pickers/RowCountText.h"
#include "wizard/pickers/TreeCheckStates.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The eight gated switches, in the order of the gate table, as "10110111".
std::string Gated(const SBackupOptions& o) {
    std::string text;
    for (std::uint8_t v :
         {o.QUOTE_NAMES, o.SET_NAMES, o.ADD_SET_NAMES, o.SET_FOREIGN_KEY_CHECKS_ZERO,
          o.SET_UNIQUE_CHECKS_ZERO, o.SET_SQL_NOTES_ZERO, o.COL_NAMES_KEYWORDS, o.DISABLE_KEYS})
        text += std::to_string(v);
    return text;
}

struct GateCase {
    std::uint8_t type;
    std::uint32_t version;
    const char* kept; // of the eight, all on before
};

const GateCase kGates[] = {
    {1, 40099, "10011011"}, {2, 40099, "10111111"}, {1, 40111, "11111111"}, {2, 40111, "11111111"},
    {1, 40110, "11111011"}, {1, 40000, "10011011"}, {1, 39999, "10011010"}, {1, 32352, "10011010"},
    {1, 32351, "10000010"}, {1, 32306, "10000010"}, {1, 32305, "00000000"}, {7, 32305, "00111111"},
    {3, 0, "00111111"},     {8, 80032, "11111111"},
};

// Each case starts from the default options and runs the adjustment once; the failure message
// names the type and version, because several rows share a pattern and would otherwise be hard to
// tell apart.
TEST(AdjustBackupOptions, SwitchesOffWhatTheVersionCannotHonourForTheType) {
    for (const GateCase& c : kGates) {
        // Built fresh inside the loop so that switches cleared by one case cannot carry into the
        // next.
        SBackupOptions options; // every gated switch is on by default
        AdjustBackupOptionsForVersion(options, c.type, c.version);
        EXPECT_EQ(Gated(options), c.kept) << "type " << int(c.type) << " version " << c.version;
    }
}

// The version is far above every threshold in the table, so any switch that ends up on here could
// only have been turned on by the adjustment itself.
TEST(AdjustBackupOptions, NeverSwitchesOneOn) {
    SBackupOptions options;
    // Three of the eight start off; the expected "00111110" shows they stay off, so the adjustment
    // only ever clears switches.
    options.QUOTE_NAMES = options.SET_NAMES = options.DISABLE_KEYS = 0;
    AdjustBackupOptionsForVersion(options, TaskType::BackupToSqlFiles, 100000);
    EXPECT_EQ(Gated(options), "00111110");
}

// Only ',' and '.' are skipped. Any other character, including a sign or a leading space, gives
// NotANumber. The accepted counts run from 2 to 999999: "1" and "1000000" fall just outside. A
// text with no digits, or with too many digits for an int, is OutOfRange rather than a wrapped
// number. Whatever the failure, rows reads 0.
TEST(RowCountText, ReadsDigitsSkippingGroupMarks) {
    using V = RowCountReading::Verdict;
    struct Case {
        const char* text;
        V verdict;
        int rows;
    } cases[] = {
        {"1,000", V::Ok, 1000},
        {"1.000", V::Ok, 1000},
        {"50,000", V::Ok, 50000},
        {"2", V::Ok, 2},
        {"999999", V::Ok, 999999},
        {"12a", V::NotANumber, 0},
        {"-5", V::NotANumber, 0},
        {" 5", V::NotANumber, 0},
        {"1", V::OutOfRange, 0},
        {"1000000", V::OutOfRange, 0},
        {"", V::OutOfRange, 0},
        {",.", V::OutOfRange, 0},
        {"99999999999999999999", V::OutOfRange, 0},
    };
    // Both the verdict and the row count are checked, so a failure cannot leave a partly parsed
    // number behind.
    for (const Case& c : cases) {
        const RowCountReading r = ReadRowCount(c.text);
        EXPECT_EQ(r.verdict, c.verdict) << c.text;
        EXPECT_EQ(r.rows, c.rows) << c.text;
    }
}

// The fields are, in order: the choice, the kind, the database and the name. Only Table and View
// add a suffix; Unknown shows the bare name.
TEST(PickerItems, TableTextsNameTheKind) {
    EXPECT_EQ(TableItemText({Selected::NotChosen, TableType::Table, "d", "orders"}).toStdString(),
              "orders (Table)");
    EXPECT_EQ(TableItemText({Selected::NotChosen, TableType::View, "d", "open orders"}).toStdString(),
              "open orders (View)");
    EXPECT_EQ(TableItemText({Selected::NotChosen, TableType::Unknown, "d", "odd"}).toStdString(), "odd");
}

// Builds database "shop" with one table per entry of tables, each table carrying that entry as its
// choice. The tables are named a, b, c, d in turn, so at most four entries fit the names array.
SDatabaseInfo Shop(std::uint8_t selected, std::vector<std::uint8_t> tables) {
    SDatabaseInfo db{selected, "shop", {}};
    const char* names[] = {"a", "b", "c", "d"};
    for (std::size_t i = 0; i < tables.size(); ++i)
        db.TABLES.push_back({tables[i], 1, "shop", names[i]});
    return db;
}

// Renders the database choice, then each table's choice in order; for example Shop(1, {0, 2, 0})
// gives "1 [020]".
std::string Selected(const SDatabaseInfo& db) {
    std::string text = std::to_string(db.SELECTED) + " [";
    for (const STableInfo& t : db.TABLES)
        text += std::to_string(t.SELECTED);
    return text + "]";
}

// When every table is stored as 2, the node shows 3; a mix shows 2; none chosen shows 1. The node
// shows nothing from the stored database flag once it has tables. Reading back returns 1 when
// anything is chosen and 0 otherwise. A mixed node stores database 1 and keeps each table's own
// state.
TEST(PickerItems, ATreeNodeShowsTheStoredChoiceAndReadsItBack) {
    struct Case {
        SDatabaseInfo stored;
        int shown;        // the database node's state
        const char* read; // what reading it back stores
        int result;
    } cases[] = {
        {Shop(2, {2, 2, 2}), 3, "2 [222]", 1},
        {Shop(1, {0, 2, 0}), 2, "1 [020]", 1},
        {Shop(0, {0, 0, 0}), 1, "0 [000]", 0},
        // A stored whole database whose tables are all unchosen shows (and stays) unchosen.
        {Shop(2, {0, 0, 0}), 1, "0 [000]", 0},
        // A database without tables keeps its own state.
        {Shop(2, {}), 3, "2 []", 1},
        {Shop(0, {}), 1, "0 []", 0},
    };
    for (const Case& c : cases) {
        // A new tree for each case, so that nodes from earlier cases cannot be picked up.
        QTreeWidget tree;
        QTreeWidgetItem* node = AddDatabaseNode(tree, c.stored, true);
        EXPECT_EQ(treecheck::GetCheckState(node), c.shown) << Selected(c.stored);
        // The read target starts as a copy of the stored data, so every field that reading does
        // not touch stays equal to the input.
        SDatabaseInfo read = c.stored;
        EXPECT_EQ(ReadDatabaseNodeState(node, read), c.result) << Selected(c.stored);
        EXPECT_EQ(Selected(read), c.read) << Selected(c.stored);
    }
}

TEST(PickerItems, ReadingANodeIgnoresExtraChildrenAndNodesWithoutMarks) {
    QTreeWidget tree;
    // The node has four checked children but the target has only two tables. Only the first two
    // tables are updated, the extra children are ignored, and the database still reads as fully
    // chosen.
    QTreeWidgetItem* node = AddDatabaseNode(tree, Shop(2, {2, 2, 2, 2}), true);
    SDatabaseInfo fewer = Shop(0, {0, 0});
    EXPECT_EQ(ReadDatabaseNodeState(node, fewer), 1);
    EXPECT_EQ(Selected(fewer), "2 [22]");

    // A node added without marks reports kNone. Reading it returns 0 and clears the database and
    // its table to 0, even though both were stored as 2.
    QTreeWidgetItem* plain = AddDatabaseNode(tree, Shop(2, {2}), false);
    EXPECT_EQ(treecheck::GetCheckState(plain), treecheck::kNone);
    SDatabaseInfo unmarked = Shop(2, {2});
    EXPECT_EQ(ReadDatabaseNodeState(plain, unmarked), 0);
    EXPECT_EQ(Selected(unmarked), "0 [0]");
}

TEST(PickerItems, TheStoredChoices) {
    // The list is carried over as it is: the count matches the number of databases, and the
    // unchosen second database keeps "0 [0]".
    const SBackupDatabases all = AllDatabasesChoice({Shop(1, {2, 0}), Shop(0, {0})});
    EXPECT_EQ(all.SUM_DATABASES, 2);
    ASSERT_EQ(all.ARRAY_DATABASES_INFO.size(), 2u);
    EXPECT_EQ(Selected(all.ARRAY_DATABASES_INFO[1]), "0 [0]");

    const std::vector<STableInfo> tables = Shop(0, {2, 0, 2}).TABLES;
    struct Case {
        std::size_t chosen;
        std::vector<STableInfo> tables;
        int selected;
    } cases[] = {{3, tables, 2}, {2, tables, 1}, {0, tables, 1}, {0, {}, 2}};
    for (const Case& c : cases) {
        const SBackupDatabases one = OneDatabaseChoice("src", c.tables, c.chosen);
        EXPECT_EQ(one.SUM_DATABASES, 1);
        ASSERT_EQ(one.ARRAY_DATABASES_INFO.size(), 1u);
        EXPECT_EQ(one.ARRAY_DATABASES_INFO[0].DATABASE, "src");
        EXPECT_EQ(one.ARRAY_DATABASES_INFO[0].SELECTED, c.selected) << c.chosen;
        EXPECT_EQ(one.ARRAY_DATABASES_INFO[0].TABLES.size(), c.tables.size());
    }
}

TEST(PickerItems, TablesBelongToTheSourceDatabaseWhenTheNamesMatch) {
    CTaskItem task;
    // A default task counts as matching. Afterwards the answer depends only on whether the stored
    // database name equals the source server's database.
    EXPECT_TRUE(TablesMatchSourceDatabase(task));
    task.BACKUP_DATABASES = OneDatabaseChoice("old", {}, 0);
    task.SOURCE_MYSQL_SERVER.DATABASE = "new";
    EXPECT_FALSE(TablesMatchSourceDatabase(task));
    task.SOURCE_MYSQL_SERVER.DATABASE = "old";
    EXPECT_TRUE(TablesMatchSourceDatabase(task));
}

} // namespace

namespace {

using testsupport::FakeField;
using testsupport::FakeResult;
using testsupport::FakeSqlConnection;

// Builds a fake result whose columns carry the given names and whose rows are given as they are.
FakeResult Rows(const std::vector<std::string>& columns, const std::vector<testsupport::FakeRow>& rows) {
    FakeResult result;
    for (const std::string& column : columns)
        result.fields.push_back(FakeField(column));
    result.rows = rows;
    return result;
}

// What no test server shows: a refused SHOW DATABASES, and a database gone before it is selected.
TEST(ServerListing, ARefusedListingIsEmptyAndADatabaseThatCannotBeSelectedHasNoTables) {
    // When the listing query is refused, the result is an empty list rather than an error.
    FakeSqlConnection refused;
    refused.Refuse("SHOW DATABASES", 1227, "Access denied");
    EXPECT_TRUE(ListDatabaseTree(refused, 101100).empty());

    // Databases come back in the order SHOW DATABASES gives them. A database whose USE is refused
    // is still listed, with no tables and NotChosen.
    FakeSqlConnection server;
    server.Answer("SHOW DATABASES", Rows({"Database"}, {{"gone"}, {"shop"}}));
    server.Refuse("USE `gone`", 1049, "Unknown database 'gone'");
    // USE of shop is answered with an empty result; only the refusal matters for gone.
    server.Answer("USE `shop`", {});
    // A Table_type of "BASE TABLE" becomes TableType::Table, and each table records the database
    // it was listed under.
    server.Answer("SHOW FULL TABLES", Rows({"Tables_in_shop", "Table_type"}, {{"orders", "BASE TABLE"}}));
    const std::vector<SDatabaseInfo> tree = ListDatabaseTree(server, 101100);
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].DATABASE, "gone");
    EXPECT_TRUE(tree[0].TABLES.empty());
    EXPECT_EQ(tree[0].SELECTED, Selected::NotChosen);
    ASSERT_EQ(tree[1].TABLES.size(), 1u);
    EXPECT_EQ(tree[1].TABLES[0].TABLE_NAME, "orders");
    EXPECT_EQ(tree[1].TABLES[0].TABLE_TYPE, TableType::Table);
    EXPECT_EQ(tree[1].TABLES[0].DATABASE, "shop");
}

} // namespace

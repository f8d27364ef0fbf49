// The moves of the export table pages on the candidate and export lists, as plain functions.

#include "wizard/export/ExportTableMoves.h"
#include "wizard/pickers/InsertTableRow.h"

#include <gtest/gtest.h>

namespace {

using Tables = std::vector<STableInfo>;

// The fields are given in order: SELECTED, which is 0 here, then type, database and name. Type 2
// shows as "(View)", while 0 and 1 show the name alone.
STableInfo T(const char* database, const char* name, std::uint8_t type = 1) {
    return {0, type, database, name};
}

std::vector<std::string> Texts(const Tables& tables) {
    std::vector<std::string> texts;
    for (const STableInfo& table : tables)
        texts.push_back(TableRowText(table).toStdString());
    return texts;
}

// Two databases mixed in one list, as after a Display of "b" following a load of "a".
Tables Candidates() {
    return {T("a", "t1"), T("b", "u1"), T("a", "t2", 2), T("b", "u2"), T("a", "t3")};
}

TEST(ExportTableMoves, RowTextsAndTheRowsOfADatabase) {
    EXPECT_EQ(TableRowText(T("shop", "orders")).toStdString(), "shop.orders");
    EXPECT_EQ(TableRowText(T("shop", "open", 2)).toStdString(), "shop.open (View)");
    EXPECT_EQ(TableRowText(T("shop", "odd", 0)).toStdString(), "shop.odd");
    const Tables tables = Candidates();
    // TablesOfDatabase gives list positions, and database names must match case exactly.
    EXPECT_EQ(TablesOfDatabase(tables, "a"), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(TablesOfDatabase(tables, "A"), std::vector<int>{});
    // FindTableIndex maps the nth entry of a database to its list index. A negative n or one past
    // the end gives -1.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 2}, {2, 4}, {3, -1}, {-1, -1}, {99, -1}};
    for (const auto& [n, index] : cases)
        EXPECT_EQ(FindTableIndex(tables, "a", n), index) << n;
    EXPECT_EQ(FindTableIndex(tables, "b", 1), 3);
    EXPECT_EQ(FindTableIndex(tables, "c", 0), -1);
}

// Each row is a position among the shown database's entries, not among the whole list. So b's row
// 1 is u2, at list index 3.
TEST(ExportTableMoves, MovesGoByPositionWithinTheDatabaseShown) {
    const struct {
        const char* what;
        std::string database;
        std::vector<int> rows;
        std::vector<std::string> left, chosen;
    } cases[] = {
        {"rows of a", "a", {0, 2}, {"b.u1", "a.t2 (View)", "b.u2"}, {"x.z", "a.t1", "a.t3"}},
        {"rows of b map to b's entries", "b", {1}, {"a.t1", "b.u1", "a.t2 (View)", "a.t3"}, {"x.z", "b.u2"}},
        {"rows in any order, repeated, or past the end",
         "a",
         {4, 1, 1},
         {"a.t1", "b.u1", "b.u2", "a.t3"},
         {"x.z", "a.t2 (View)"}},
        {"a database with no entries moves nothing",
         "c",
         {0},
         {"a.t1", "b.u1", "a.t2 (View)", "b.u2", "a.t3"},
         {"x.z"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tables tables = Candidates();
        // The chosen list is not empty at the start, so the moved tables can be seen to be added
        // after x.z, in list order.
        Tables chosen = {T("x", "z")};
        AddSelectedTables(tables, chosen, c.database, c.rows);
        EXPECT_EQ(Texts(tables), c.left);
        EXPECT_EQ(Texts(chosen), c.chosen);
    }
}

TEST(ExportTableMoves, TablesMovedBackLandAfterTheirDatabase) {
    Tables tables = {T("a", "t1"), T("a", "t2")};
    Tables chosen = {T("a", "x"), T("b", "y"), T("a", "z")};
    // A real table may bear any name, even one that looks like a marker.
    chosen.push_back(T("a", "##__@@--$$(([]}}"));
    // These are positions in the chosen list: 0 is a.x and 2 is a.z, while 7 is past the end and
    // moves nothing. The moved tables keep their list order.
    RemoveSelectedTables(tables, chosen, {2, 0, 7});
    EXPECT_EQ(Texts(tables), (std::vector<std::string>{"a.t1", "a.t2", "a.x", "a.z"}));
    EXPECT_EQ(Texts(chosen), (std::vector<std::string>{"b.y", "a.##__@@--$$(([]}}"}));
    // RemoveAllTables moves what is left, b.y and then the marker-named table, in that order.
    RemoveAllTables(tables, chosen);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(Texts(tables),
              (std::vector<std::string>{"a.t1", "a.t2", "a.x", "a.z", "b.y", "a.##__@@--$$(([]}}"}));
    // The marker-named table moves like any other.
    AddSelectedTables(tables, chosen, "a", {4});
    EXPECT_EQ(Texts(chosen), (std::vector<std::string>{"a.##__@@--$$(([]}}"}));
    EXPECT_EQ(tables.size(), 5u);
}

} // namespace

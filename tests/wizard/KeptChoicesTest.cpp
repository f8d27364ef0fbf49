// What a Refresh keeps of the user's choice, as plain functions: the ticks of the database tree,
// the selection of one database's tables and the export list.

#include "wizard/pickers/KeptChoices.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Tables = std::vector<STableInfo>;

// SELECTED comes before the type here, the reverse of the order of the braces in the struct.
STableInfo T(const char* database, const char* name, std::uint8_t selected = 0, std::uint8_t type = 1) {
    return {selected, type, database, name};
}

// "db.name:type selected" of every entry.
std::vector<std::string> Texts(const Tables& tables) {
    std::vector<std::string> texts;
    for (const STableInfo& table : tables)
        texts.push_back(table.DATABASE + "." + table.TABLE_NAME + ":" + std::to_string(table.TABLE_TYPE) +
                        " " + std::to_string(table.SELECTED));
    return texts;
}

// A match needs both the database and the exact name. a.T2 does not match a.t2, and c.t1 does not
// match b.t1. a.t4, which is new, starts at 0.
TEST(KeptChoices, TablesStillListedKeepTheirChoiceByExactName) {
    const Tables before{T("a", "t1", 2), T("a", "t2", 2), T("a", "t3"), T("b", "t1", 2)};
    Tables listed{T("a", "t1"), T("a", "T2"), T("a", "t3"), T("a", "t4"), T("c", "t1")};
    KeepTableChoice(before, listed);
    EXPECT_EQ(Texts(listed),
              (std::vector<std::string>{"a.t1:1 2", "a.T2:1 0", "a.t3:1 0", "a.t4:1 0", "c.t1:1 0"}));
}

TEST(KeptChoices, DatabasesKeepTheirTablesTicksAndTakeTheStateTheirTablesGive) {
    struct Case {
        const char* what;
        SDatabaseInfo before;
        SDatabaseInfo listed;
        std::uint8_t selected;
        std::vector<std::string> tables;
    };
    const Case cases[] = {
        {"all still there",
         {2, "d", {T("d", "x", 2), T("d", "y", 2)}},
         {0, "d", {T("d", "x"), T("d", "y")}},
         2,
         {"d.x:1 2", "d.y:1 2"}},
        {"one ticked table gone",
         {1, "d", {T("d", "x", 2), T("d", "y")}},
         {0, "d", {T("d", "y")}},
         0,
         {"d.y:1 0"}},
        {"a new table beside some ticked ones",
         {1, "d", {T("d", "x", 2), T("d", "y")}},
         {0, "d", {T("d", "x"), T("d", "y"), T("d", "n")}},
         1,
         {"d.x:1 2", "d.y:1 0", "d.n:1 0"}},
        {"a new table in a whole database",
         {2, "d", {T("d", "x", 2)}},
         {0, "d", {T("d", "x"), T("d", "n")}},
         2,
         {"d.x:1 2", "d.n:1 2"}},
        {"a whole database without tables gets some", {2, "d", {}}, {0, "d", {T("d", "n")}}, 2, {"d.n:1 2"}},
        {"whole by its tick alone, no table chosen",
         {2, "d", {T("d", "x")}},
         {0, "d", {T("d", "x"), T("d", "n")}},
         0,
         {"d.x:1 0", "d.n:1 0"}},
        {"no tables: its own tick", {2, "d", {}}, {0, "d", {}}, 2, {}},
        {"another database", {2, "e", {T("e", "x", 2)}}, {0, "d", {T("d", "x")}}, 0, {"d.x:1 0"}},
    };
    for (const Case& c : cases) {
        // The single database goes in a vector, and the assert keeps listed[0] in range before it
        // is read.
        std::vector<SDatabaseInfo> listed{c.listed};
        KeepDatabaseChoice({c.before}, listed);
        ASSERT_EQ(listed.size(), 1u) << c.what;
        EXPECT_EQ(listed[0].SELECTED, c.selected) << c.what;
        EXPECT_EQ(Texts(listed[0].TABLES), c.tables) << c.what;
    }
}

TEST(KeptChoices, ExportTablesStillListedStayInTheirOrderAndLeaveTheCandidates) {
    Tables exportTables{T("b", "u1"), T("a", "gone"), T("a", "t1", 0, 2), T("c", "x")};
    Tables listed{T("a", "t1", 0, 1), T("a", "t2"), T("b", "u1"), T("b", "u2")};
    // Entries the server no longer lists are dropped. The rest keep their order and take the type
    // the server now gives, and each kept entry leaves the candidate list.
    KeepExportChoice(exportTables, listed);
    // The kind is the server's now: t1 became a table.
    EXPECT_EQ(Texts(exportTables), (std::vector<std::string>{"b.u1:1 0", "a.t1:1 0"}));
    EXPECT_EQ(Texts(listed), (std::vector<std::string>{"a.t2:1 0", "b.u2:1 0"}));

    // A duplicate export entry keeps only one copy and still takes t2 out of the candidates.
    Tables twice{T("a", "t2"), T("a", "t2")};
    KeepExportChoice(twice, listed);
    EXPECT_EQ(Texts(twice), (std::vector<std::string>{"a.t2:1 0"}));
    EXPECT_EQ(Texts(listed), (std::vector<std::string>{"b.u2:1 0"}));
}

} // namespace

// The databases a walk of the dump order writes, in its order: which databases and tables it writes,
// and which database comes after which.

#include "mysql/DumpedDatabases.h"

#include "RecordingDumpWalk.h"

#include <gtest/gtest.h>

using testsupport::ChosenDatabase;

namespace {

// "a" with a table and a view, information_schema chosen, "b" not chosen, "c" with one of its two
// tables chosen, and "d" of no tables.
std::vector<SDatabaseInfo> Listed() {
    SDatabaseInfo schema = ChosenDatabase("information_schema", {{"TABLES", TableType::Table}});
    SDatabaseInfo unchosen = ChosenDatabase("b", {{"t", TableType::Table}});
    unchosen.SELECTED = Selected::NotChosen;
    SDatabaseInfo some = ChosenDatabase("c", {{"t", TableType::Table}, {"off", TableType::Table}});
    some.SELECTED = Selected::SomeTables;
    some.TABLES[1].SELECTED = Selected::NotChosen;
    const SDatabaseInfo a = ChosenDatabase("a", {{"t", TableType::Table}, {"v", TableType::View}});
    return {a, schema, unchosen, some, ChosenDatabase("d", {})};
}

} // namespace

TEST(DumpedDatabases, WritesTheChosenDatabasesAndTheirChosenTables) {
    const DumpedDatabases dumped(Listed());
    const struct {
        const char* database;
        bool written;
    } databases[] = {{"a", true},  {"c", true},  {"d", true},
                     {"b", false}, {"x", false}, {"information_schema", false}};
    for (const auto& c : databases)
        EXPECT_EQ(dumped.Writes(std::string(c.database)), c.written) << c.database;

    const struct {
        SObjectName table;
        bool written;
    } tables[] = {
        {{"a", "t"}, true},    {{"c", "t"}, true},  {{"a", "v"}, false}, // a view is no table
        {{"c", "off"}, false}, {{"b", "t"}, false}, {{"information_schema", "TABLES"}, false},
        {{"d", "t"}, false},   {{"c", "T"}, false},
    };
    for (const auto& c : tables)
        EXPECT_EQ(dumped.Writes(c.table), c.written) << c.table.database << "." << c.table.name;
}

TEST(DumpedDatabases, WritesAfterFollowsTheWalksOrder) {
    const DumpedDatabases dumped(Listed()); // a, c, d
    const struct {
        const char* database;
        const char* than;
        bool after;
    } cases[] = {
        {"c", "a", true},
        {"d", "a", true},
        {"d", "c", true},
        {"a", "c", false},
        {"a", "a", false},
        {"c", "d", false},
        {"b", "a", false}, // b is not written
        {"a", "b", false}, // nor is the database it is compared to
        {"c", "information_schema", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dumped.WritesAfter(c.database, c.than), c.after) << c.database << " after " << c.than;

    // Nothing is written by a walk of no databases.
    const DumpedDatabases none;
    EXPECT_FALSE(none.Writes(std::string("a")));
    EXPECT_FALSE(none.WritesAfter("c", "a"));
}

// Which of the tables a MERGE table unites the walk of the dump order writes with a later database,
// as a table of cases.

#include "mysql/MergeTableOrder.h"

#include "RecordingDumpWalk.h"

#include <gtest/gtest.h>

using testsupport::ChosenDatabase;
using Names = std::vector<SObjectName>;

TEST(MergeTableOrder, TheUnitedTablesOfLaterDatabases) {
    // The walk writes "early", "own", "late" and "last", in that order; "off" is listed but not chosen.
    SDatabaseInfo off = ChosenDatabase("off", {{"q", TableType::Table}});
    off.SELECTED = Selected::NotChosen;
    const DumpedDatabases dumped({ChosenDatabase("early", {{"x", TableType::Table}}), off,
                                  ChosenDatabase("own", {{"z", TableType::Table}}),
                                  ChosenDatabase("late", {{"y", TableType::Table}}),
                                  ChosenDatabase("last", {{"w", TableType::Table}})});
    const struct {
        const char* name;
        const char* database;
        std::set<SObjectName> united;
        Names later;
    } cases[] = {
        {"none", "own", {}, {}},
        {"its own database's", "own", {{"own", "z"}}, {}},
        {"an earlier database's", "own", {{"early", "x"}}, {}},
        {"a later database's", "own", {{"late", "y"}}, {{"late", "y"}}},
        // Whether the later database holds the table chosen or not: the database decides the order.
        {"an unchosen table of a later database", "own", {{"late", "gone"}}, {{"late", "gone"}}},
        {"a database not chosen", "own", {{"off", "q"}}, {}},
        {"a database not listed", "own", {{"elsewhere", "t"}}, {}},
        {"several, in their order",
         "own",
         {{"late", "y"}, {"last", "w"}, {"own", "z"}, {"off", "q"}, {"early", "x"}},
         {{"last", "w"}, {"late", "y"}}},
        {"of a database the walk does not write", "off", {{"late", "y"}}, {}},
        {"of the last database", "last", {{"late", "y"}, {"early", "x"}}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnitedOfLaterDatabases(dumped, c.database, c.united), c.later) << c.name;
}

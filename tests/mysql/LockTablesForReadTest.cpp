// Read locks on the tables of a dump, on a fake source.

#include "mysql/DumpDatabase.h"

#include "TableLockCases.h"
#include "support/FakeSqlConnection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tablelock::Entry;
using tablelock::LockOf;
using testsupport::FakeSqlConnection;

// The second number given to LockOf chooses backquoted names (1) or bare ones (0), as the two
// expected statements show.
TEST(LockTablesForRead, LocksChosenTablesOnly) {
    FakeSqlConnection source(100000);
    std::vector<STableInfo> tables{Entry("d", "a", 1), Entry("d", "v", 2), Entry("d", "skipped", 1, 0),
                                   Entry("d", "b`c", 1), Entry("d", "unknown", 0)};
    // All locked tables go into one LOCK TABLES statement, joined by commas, and the backquote in
    // b`c is doubled. Entries built with 2 or 0 as third argument, or with a fourth argument of 0,
    // are left out.
    EXPECT_TRUE(LockTablesForRead(LockOf(source, "d", 100000, 1), tables));
    EXPECT_EQ(source.Sent(),
              std::vector<std::string>{"LOCK TABLES `d`.`a` READ /*!32311 LOCAL */,`d`.`b``c` READ "
                                       "/*!32311 LOCAL */"});
    EXPECT_TRUE(LockTablesForRead(LockOf(source, "d", 100000, 0), {Entry("d", "a", 1)}));
    EXPECT_EQ(source.Sent().back(), "LOCK TABLES d.a READ /*!32311 LOCAL */");

    FakeSqlConnection views(100000);
    // When no entry is left to lock, the call returns false and sends nothing.
    EXPECT_FALSE(
        LockTablesForRead(LockOf(views, "d", 100000, 1), {Entry("d", "v", 2), Entry("d", "t", 1, 0)}));
    EXPECT_TRUE(views.Sent().empty());

    FakeSqlConnection refused(100000);
    refused.Refuse("LOCK TABLES");
    // A refused LOCK TABLES makes the call return false.
    EXPECT_FALSE(LockTablesForRead(LockOf(refused, "d", 100000, 1), tables));
}

TEST(LockTablesForRead, SystemSchemasByVersion) {
    struct Case {
        std::string database;
        unsigned long version;
        bool locked;
    } cases[] = {
        {"information_schema", 50002, true}, {"information_schema", 50003, false},
        {"performance_schema", 50502, true}, {"performance_schema", 50503, false},
        {"INFORMATION_SCHEMA", 50003, true}, {"performance_schema", 50003, true},
    };
    // information_schema is skipped from version 50003 and performance_schema from 50503. The name
    // must match in this case exactly, so INFORMATION_SCHEMA is still locked. A skipped schema
    // sends nothing and returns false, as with no tables.
    for (const Case& c : cases) {
        FakeSqlConnection source(c.version);
        EXPECT_EQ(LockTablesForRead(LockOf(source, c.database, c.version, 1), {Entry(c.database, "t", 1)}),
                  c.locked)
            << c.database << " " << c.version;
        EXPECT_EQ(source.Sent().size(), c.locked ? 1u : 0u) << c.database << " " << c.version;
    }
}

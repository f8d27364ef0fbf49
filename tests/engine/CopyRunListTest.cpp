/*
 * Tests that LeaveOutDiscoveredSystemSchemas filters a database list in place. List builds
 * whole-database entries from names, the call filters them, and Names reads back the names that
 * remain so they can be compared with the expected list.
 */
#include "engine/copy/CopyRunList.h"

#include <gtest/gtest.h>

namespace {

std::vector<SDatabaseInfo> List(const std::vector<std::string>& names) {
    std::vector<SDatabaseInfo> list;
    for (const std::string& name : names) {
        SDatabaseInfo database;
        database.SELECTED = Selected::Whole;
        database.DATABASE = name;
        list.push_back(database);
    }
    return list;
}

std::vector<std::string> Names(const std::vector<SDatabaseInfo>& list) {
    std::vector<std::string> names;
    for (const SDatabaseInfo& database : list)
        names.push_back(database.DATABASE);
    return names;
}

TEST(CopyRunList, DiscoveredSystemSchemasAreLeftOut) {
    struct Case {
        std::vector<std::string> list;
        std::size_t taskCount;
        std::vector<std::string> expected;
    } cases[] = {
        {{"mysql", "shop", "information_schema", "Mysql", "performance_schema", "sys", "sakila", "sys2"},
         2,
         {"mysql", "shop", "sakila", "sys2"}},
        {{"information_schema", "mysql", "shop"}, 0, {"shop"}},
        {{"sys", "mysql"}, 2, {"sys", "mysql"}},
        {{}, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<SDatabaseInfo> list = List(c.list);
        // The cases expect the first taskCount entries to be kept as they are. Later entries are
        // dropped when they match a system schema with case ignored, so "Mysql" goes while "sys2"
        // stays.
        LeaveOutDiscoveredSystemSchemas(list, c.taskCount);
        EXPECT_EQ(Names(list), c.expected);
    }
}

} // namespace

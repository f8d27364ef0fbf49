/*
 * Tests ExpandTargetDatabaseName against one fixed run time; each case gives the pattern, whether
 * to expand it, and the task, host and database names it draws on.
 */
#include "engine/copy/CopyTargetName.h"

#include <gtest/gtest.h>

namespace {

TEST(CopyTargetName, MacrosAreReplacedOnlyWhenAskedFor) {
    const platform::DateTime run = platform::DateTime::FromParts(2026, 3, 5, 7, 8, 9);
    struct Case {
        std::string dest;
        bool expand;
        std::string taskName, host, database, expected;
    } cases[] = {
        {"%DATABASE%_%DATE%", true, "t", "h", "shop", "shop_20260305"},
        {"%DATABASE%", false, "t", "h", "shop", "%DATABASE%"},
        {"%HOST%", true, "t", "10.0.0.7", "shop", "10007"},
        {"%TASKNAME%-%TIME%", true, "  my.task/\\x  ", "h", "shop", "mytaskx-070809"},
        {"%TASKNAME%%HOST%%DATABASE%", true, "a", "b", "c%DATE%", "abc20260305"},
        {"%date% plain", true, "t", "h", "shop", "%date% plain"},
        {"", true, "t", "h", "shop", ""},
    };
    // The cases show that dots, slashes and spaces are dropped from the host and task names, and
    // that macros match only in upper case. A macro inside the database name is replaced too.
    for (const Case& c : cases)
        EXPECT_EQ(ExpandTargetDatabaseName(c.dest, c.expand, c.taskName, c.host, c.database, run), c.expected)
            << c.dest;
}

} // namespace

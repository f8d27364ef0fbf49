// Which statements go out joined with others: only those whose end the server certainly finds at
// their last byte, read as the session reads quoted text.

#include "mysql/JoinableStatement.h"

#include <gtest/gtest.h>

#include <string>

TEST(JoinableStatement, OnlyWhatTheServerCertainlyEndsAtItsLastByte) {
    const struct {
        std::string statement;
        bool joinable;                          // with backslash escapes, no multi-byte reading
        bool withoutEscapes;                    // under NO_BACKSLASH_ESCAPES
        bool backslashAfterHighByte = joinable; // when a backslash may end a character
    } cases[] = {
        {"INSERT INTO t VALUES (1)", true, true},
        {"insert into t values (1)", true, true},
        {"SELECT 1", true, true},
        {"CALL p()", false, false},
        {"SET @a = 1", false, false},
        {"INSERTX INTO t", false, false},
        {"INSERT", false, false},
        {"INSERT INTO t VALUES ('a;b', \"c#d\", `e--f`)", true, true},
        {"INSERT INTO t VALUES (1); INSERT INTO t VALUES (2)", false, false},
        {"INSERT INTO t VALUES (1) # note", false, false},
        {"INSERT INTO t VALUES (1) -- note", false, false},
        {"INSERT INTO t VALUES (1--1)", false, false},
        {"INSERT INTO t VALUES (1) /* note */", false, false},
        {"INSERT /*!40000 IGNORE */ INTO t VALUES (1)", false, false},
        {"INSERT INTO t VALUES ('it''s', \"say \"\"x\"\"\", `a``b`)", true, true},
        {"INSERT INTO t VALUES ('it\\'s')", true, false},
        {"INSERT INTO t VALUES (\"a\\\"b\")", false, false},
        {"INSERT INTO `a\\b` VALUES (1)", true, true},
        {"INSERT INTO t VALUES ('\xC3\\'')", true, false, false},
        {"INSERT INTO t VALUES ('a\\\\')", true, false},
        {"INSERT INTO t VALUES ('open", false, false},
        {"INSERT INTO t VALUES ('a\\", false, false},
        {"INSERT INTO `open VALUES (1)", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsJoinableStatement(c.statement, true, false), c.joinable) << c.statement;
        EXPECT_EQ(IsJoinableStatement(c.statement, false, false), c.withoutEscapes) << c.statement;
        EXPECT_EQ(IsJoinableStatement(c.statement, true, true), c.backslashAfterHighByte) << c.statement;
    }
}

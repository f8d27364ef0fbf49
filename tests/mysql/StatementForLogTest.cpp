#include "mysql/TextUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

// No line holds more than 200 bytes of a statement, and none cuts a character in two.
TEST(StatementForLog, KeepsTheBeginningOfALongStatementOnACharacterBoundary) {
    EXPECT_EQ(StatementForLog(std::string(200, 'a')), std::string(200, 'a'));
    EXPECT_EQ(StatementForLog(std::string(201, 'a')), std::string(200, 'a') + "...");
    // A two-byte character across the 200th byte stays out whole.
    const std::string text = std::string(199, 'a') + "\xc3\xa9" + std::string(50, 'b');
    EXPECT_EQ(StatementForLog(text), std::string(199, 'a') + "...");
}

// A statement named without its values: the words and names before the first of them.
TEST(StatementHeadForLog, TheWordsAndNamesBeforeTheFirstValue) {
    const std::pair<std::string, std::string> cases[] = {
        {"INSERT INTO `a_wide` VALUES (1,'xxx')", "INSERT INTO `a_wide` VALUES"},
        {"INSERT INTO `t` (`a`, `b`) VALUES (0x00ff, 2)", "INSERT INTO `t`"},
        {"INSERT  INTO\n`d`.`t` VALUES ('a')", "INSERT  INTO\n`d`.`t` VALUES"},
        {"REPLACE INTO t /* note */ VALUES (_binary '\x01')", "REPLACE INTO t /* note */ VALUES"},
        {"SELECT 'a blob'", "SELECT"},
        {"SELECT 12", "SELECT"},
        {"UPDATE `t` SET b = 'x'", "UPDATE `t` SET b"},
        {"'only a value'", ""},
        {"", ""},
        {std::string(300, 'a') + " ('x')", std::string(200, 'a') + "..."},
    };
    for (const auto& [statement, head] : cases)
        EXPECT_EQ(StatementHeadForLog(statement), head) << statement;
}

#include "mysql/TextUtil.h"

#include <gtest/gtest.h>

#include <string>

// No line holds more than 200 bytes of a statement, and none cuts a character in two.
TEST(StatementForLog, KeepsTheBeginningOfALongStatementOnACharacterBoundary) {
    EXPECT_EQ(StatementForLog(std::string(200, 'a')), std::string(200, 'a'));
    EXPECT_EQ(StatementForLog(std::string(201, 'a')), std::string(200, 'a') + "...");
    // A two-byte character across the 200th byte stays out whole.
    const std::string text = std::string(199, 'a') + "\xc3\xa9" + std::string(50, 'b');
    EXPECT_EQ(StatementForLog(text), std::string(199, 'a') + "...");
}

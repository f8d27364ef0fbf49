#include "model/LoginPasswordHash.h"

#include <gtest/gtest.h>

namespace {

TEST(LoginPasswordTest, HashIsSaltedAndChecksOnlyTheSameText) {
    const std::string first = HashLoginPassword("s3cret pass");
    const std::string second = HashLoginPassword("s3cret pass");
    ASSERT_TRUE(IsLoginPasswordHash(first)) << first;
    EXPECT_NE(first, second); // a fresh salt each time
    EXPECT_EQ(first.find("s3cret"), std::string::npos);
    EXPECT_TRUE(CheckLoginPassword("s3cret pass", first));
    EXPECT_TRUE(CheckLoginPassword("s3cret pass", second));
    EXPECT_FALSE(CheckLoginPassword("S3cret pass", first));
    EXPECT_FALSE(CheckLoginPassword("", first));
}

TEST(LoginPasswordTest, EmptyAndOlderPlainValues) {
    struct Case {
        const char* typed;
        const char* stored;
        bool matches;
    } cases[] = {
        {"", "", true},       {"x", "", false},      {"plain", "plain", true}, {"Plain", "plain", false},
        {"", "plain", false}, {"$y$", "$y$", false},
    };
    EXPECT_EQ(HashLoginPassword(""), "");
    for (const Case& c : cases)
        EXPECT_EQ(CheckLoginPassword(c.typed, c.stored), c.matches) << c.typed << " / " << c.stored;
}

} // namespace

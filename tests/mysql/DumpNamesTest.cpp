#include "mysql/DumpNames.h"

#include <gtest/gtest.h>

TEST(DumpNames, QuoteNameDoublesBackQuotesAndLeavesBareOnlyPlainNamesWithoutQuoting) {
    struct Case {
        std::string name;
        int quote;
        std::string expected;
    } cases[] = {
        {"shop", 1, "`shop`"},
        {"my`table", 1, "`my``table`"},
        {"``", 1, "``````"},
        {"", 1, "``"},
        {"a b.c", 1, "`a b.c`"},
        // Without quoting, a name stays bare only where a statement takes it bare.
        {"shop", 0, "shop"},
        {"Shop_2$x", 0, "Shop_2$x"},
        {"my`table", 0, "`my``table`"},
        {"count rows", 0, "`count rows`"},
        {"night-ly", 0, "`night-ly`"},
        {"select", 0, "`select`"},
        {"Order", 0, "`Order`"},
        {"1e3", 0, "`1e3`"},
        {"", 0, "``"},
        {"d\xC3\xA9j\xC3\xA0", 0, "`d\xC3\xA9j\xC3\xA0`"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuoteName(c.name, c.quote), c.expected) << c.name << " " << c.quote;
}

TEST(DumpNames, QuoteForLikeEscapesInOrder) {
    EXPECT_EQ(QuoteForLike("50%_off"), "'50\\%\\_off'");
    EXPECT_EQ(QuoteForLike("a_b's"), "'a\\_b\\'s'");
    // The backslash is doubled first, so the backslashes added later stay single.
    EXPECT_EQ(QuoteForLike("x\\y'"), "'x\\\\y\\''");
    EXPECT_EQ(QuoteForLike("say \"hi\""), "'say \"hi\"'");
    EXPECT_EQ(QuoteForLike(""), "''");
}

TEST(DumpNames, MakeRoutineDelimiterIsTheShortestRunNotInTheText) {
    EXPECT_EQ(MakeRoutineDelimiter("DO SELECT 1; SELECT 2;"), ";;");
    EXPECT_EQ(MakeRoutineDelimiter("a;;b"), ";;;");
    EXPECT_EQ(MakeRoutineDelimiter("a;;;;b;;;c"), ";;;;;");
    EXPECT_EQ(MakeRoutineDelimiter(""), ";;");
    // Runs of 1536 at most, returned even when the text holds one.
    EXPECT_EQ(MakeRoutineDelimiter(std::string(2000, ';')), std::string(1536, ';'));
    EXPECT_EQ(MakeRoutineDelimiter(std::string(1535, ';')), std::string(1536, ';'));
}

TEST(DumpNames, ConcatStringsChainsAndStaysInsideTheBuffer) {
    char buffer[16];
    char* end = ConcatStrings(buffer, sizeof buffer, {"ab", "cd", nullptr, "never"});
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(end, buffer + 4);
    end = ConcatStrings(end, sizeof buffer - 4, {"ef"});
    EXPECT_STREQ(buffer, "abcdef");
    EXPECT_EQ(*end, '\0');

    EXPECT_EQ(ConcatStrings(buffer, sizeof buffer, {nullptr}), buffer);
    EXPECT_STREQ(buffer, "");

    end = ConcatStrings(buffer, sizeof buffer, {"0123456789", "abcdefghij"});
    EXPECT_STREQ(buffer, "0123456789abcde");
    EXPECT_EQ(end, buffer + 15);
}

TEST(DumpNames, DatabasePrefixRemovalFollowsTheQuoteFlag) {
    const std::string create = "CREATE TABLE `shop`.`t` (a int) COMMENT 'from shop.t'";
    EXPECT_EQ(DatabasePrefix("shop", 1), "`shop`.");
    EXPECT_EQ(RemoveDatabasePrefix(create, DatabasePrefix("shop", 1)),
              "CREATE TABLE `t` (a int) COMMENT 'from shop.t'");
    // Without quotes only the bare prefix goes, so the back-quoted one stays.
    EXPECT_EQ(RemoveDatabasePrefix(create, DatabasePrefix("shop", 0)),
              "CREATE TABLE `shop`.`t` (a int) COMMENT 'from t'");
    EXPECT_EQ(RemoveDatabasePrefix("x `a``b`.`t` y", DatabasePrefix("a`b", 1)), "x `t` y");
}

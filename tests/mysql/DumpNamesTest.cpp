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

// Only a qualifier that names the database goes: never a part of a literal, a comment or a longer
// name, whatever the quote flag made of the names.
TEST(DumpNames, RemoveDatabaseQualifierTakesOnlyTheQualifier) {
    const SSqlQuoting ansi{true, true}, noBackslash{false, false};
    struct Case {
        const char* what;
        std::string database, text;
        SSqlQuoting quoting;
        std::string expected;
    } cases[] = {
        {"back-quoted", "shop", "CREATE TABLE `shop`.`t` (a int)", {}, "CREATE TABLE `t` (a int)"},
        {"bare", "shop", "CREATE TABLE shop.t (a int)", {}, "CREATE TABLE t (a int)"},
        {"bare and quoted mixed",
         "audq",
         "SELECT audq.t.a, `audq`.t.b FROM audq.t JOIN `audq`.`u`",
         {},
         "SELECT t.a, t.b FROM t JOIN `u`"},
        {"quotes inside the name", "a`b", "x `a``b`.`t` y", {}, "x `t` y"},
        {"a name needing quotes", "my-db", "FROM `my-db`.t, my-db.t", {}, "FROM t, my-db.t"},
        {"string literal",
         "audq",
         "SELECT 'www.audq.com' AS url FROM audq.site",
         {},
         "SELECT 'www.audq.com' AS url FROM site"},
        {"literal with a back-quoted name",
         "audq",
         "SET x = 'see `audq`.t', y = `audq`.t",
         {},
         "SET x = 'see `audq`.t', y = t"},
        {"escaped quote inside a literal",
         "audq",
         R"(SELECT 'it\'s audq.t', "say \"audq.t\"", audq.t)",
         {},
         R"(SELECT 'it\'s audq.t', "say \"audq.t\"", t)"},
        {"doubled quote inside a literal",
         "audq",
         "SELECT 'it''s audq.t' FROM audq.t",
         {},
         "SELECT 'it''s audq.t' FROM t"},
        {"literal ending in a backslash without escapes", "audq",
         R"(SELECT 'C:\' FROM audq.t WHERE 'x' = 'audq.t')", noBackslash,
         R"(SELECT 'C:\' FROM t WHERE 'x' = 'audq.t')"},
        {"double quotes under ANSI_QUOTES", "audq", R"(SELECT "audq".t.a, 'audq.t' FROM "audq"."t")", ansi,
         R"(SELECT t.a, 'audq.t' FROM "t")"},
        {"double quotes are a string otherwise", "audq", R"(SELECT "audq".t)", {}, R"(SELECT "audq".t)"},
        {"longer names",
         "audq",
         "SELECT * FROM myaudq.orders, audq_x.t, `myaudq`.o, audq2.t, x.audq",
         {},
         "SELECT * FROM myaudq.orders, audq_x.t, `myaudq`.o, audq2.t, x.audq"},
        {"a table of another database named alike",
         "shop",
         "SELECT other.shop.id, `shop`.`shop`.`id`",
         {},
         "SELECT other.shop.id, `shop`.`id`"},
        {"variables",
         "session",
         "SET @session.x = @@session.sql_mode, @`session`.y = session.t.a",
         {},
         "SET @session.x = @@session.sql_mode, @`session`.y = t.a"},
        {"line comments",
         "audq",
         "BEGIN -- audq.t\n# audq.u\nDELETE FROM audq.t; END",
         {},
         "BEGIN -- audq.t\n# audq.u\nDELETE FROM t; END"},
        {"a block comment",
         "audq",
         "SELECT /* from audq.t */ 1 FROM audq.t",
         {},
         "SELECT /* from audq.t */ 1 FROM t"},
        {"version comments are code",
         "audq",
         "/*!50001 CREATE VIEW `audq`.`v` AS SELECT 'audq.t' */ /*M!100100 audq.x */",
         {},
         "/*!50001 CREATE VIEW `v` AS SELECT 'audq.t' */ /*M!100100 x */"},
        {"names of other case", "audq", "SELECT AUDQ.t, `Audq`.t", {}, "SELECT AUDQ.t, `Audq`.t"},
        {"a number is no name", "12", "SELECT 12.5, `12`.t", {}, "SELECT 12.5, t"},
        {"a reserved word is no bare name", "order", "SELECT order.t, `order`.t", {}, "SELECT order.t, t"},
        {"unclosed literal", "audq", "SELECT 'audq.t", {}, "SELECT 'audq.t"},
        {"blank before the dot", "audq", "SELECT audq .t", {}, "SELECT audq .t"},
        {"non-ASCII name",
         "caf\xC3\xA9",
         "FROM caf\xC3\xA9.t, `caf\xC3\xA9`.u, xcaf\xC3\xA9.v",
         {},
         "FROM t, u, xcaf\xC3\xA9.v"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveDatabaseQualifier(c.text, c.database, c.quoting), c.expected) << c.what;
}

TEST(DumpNames, QuotingOfSqlModeReadsTheModesThatChangeQuotes) {
    struct Case {
        std::string sqlMode;
        bool ansiQuotes, backslashEscapes;
    } cases[] = {
        {"", false, true},
        {"STRICT_TRANS_TABLES,NO_ENGINE_SUBSTITUTION", false, true},
        {"REAL_AS_FLOAT,PIPES_AS_CONCAT,ANSI_QUOTES,IGNORE_SPACE,ANSI", true, true},
        {"NO_BACKSLASH_ESCAPES", false, false},
        {"ANSI_QUOTES,NO_BACKSLASH_ESCAPES", true, false},
        {"NO_ANSI_QUOTES_X", false, true},
    };
    for (const Case& c : cases) {
        const SSqlQuoting quoting = QuotingOfSqlMode(c.sqlMode);
        EXPECT_EQ(quoting.ansiQuotes, c.ansiQuotes) << c.sqlMode;
        EXPECT_EQ(quoting.backslashEscapes, c.backslashEscapes) << c.sqlMode;
    }
}

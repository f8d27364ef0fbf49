/*
 * Tests the naming helpers. QuoteName back-quotes a name and doubles inner back-quotes, and
 * without quoting leaves a name bare only when it is plain, not a key word, not number-like and
 * not a character-set introducer. QuoteForLike builds a single-quoted LIKE literal,
 * MakeRoutineDelimiter picks a run of semicolons missing from a text, UnquoteBareNames takes
 * needless quotes off server output, and QuotingOfSqlMode reads the two quote-related modes. Each
 * test is a table of inputs with expected outputs.
 */
#include "mysql/DumpNames.h"

#include <gtest/gtest.h>

// With quote 1 every name is wrapped, even the empty one; with 0 the empty name still gets ``
// since it cannot stand bare. `_Latin1` is quoted while `_latin` and `_` stay bare, so the
// introducer check ignores case and matches whole names only.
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
        // A character set's name after "_" would introduce a literal.
        {"_binary", 0, "`_binary`"},
        {"_Latin1", 0, "`_Latin1`"},
        {"_utf8mb4", 0, "`_utf8mb4`"},
        {"_utf8", 0, "`_utf8`"},
        {"_filename", 0, "`_filename`"},
        {"_latin", 0, "_latin"},
        {"latin1", 0, "latin1"},
        {"_", 0, "_"},
        {"", 0, "``"},
        {"d\xC3\xA9j\xC3\xA0", 0, "`d\xC3\xA9j\xC3\xA0`"},
    };
    // The name and flag are streamed so a failure shows which case broke.
    for (const Case& c : cases)
        EXPECT_EQ(QuoteName(c.name, c.quote), c.expected) << c.name << " " << c.quote;
}

TEST(DumpNames, QuoteForLikeEscapesInOrder) {
    // Percent, underscore, backslash and single quote are each escaped with a backslash; the
    // result is wrapped in single quotes.
    EXPECT_EQ(QuoteForLike("50%_off"), "'50\\%\\_off'");
    EXPECT_EQ(QuoteForLike("a_b's"), "'a\\_b\\'s'");
    // The backslash is doubled first, so the backslashes added later stay single.
    EXPECT_EQ(QuoteForLike("x\\y'"), "'x\\\\y\\''");
    // Double quotes need no escape inside the single-quoted literal, and an empty text gives an
    // empty literal.
    EXPECT_EQ(QuoteForLike("say \"hi\""), "'say \"hi\"'");
    EXPECT_EQ(QuoteForLike(""), "''");
}

TEST(DumpNames, MakeRoutineDelimiterIsTheShortestRunNotInTheText) {
    // Starts at two semicolons and goes one past the longest run in the text: a;;;;b;;;c has runs
    // of 4 and 3, so 5 are returned.
    EXPECT_EQ(MakeRoutineDelimiter("DO SELECT 1; SELECT 2;"), ";;");
    EXPECT_EQ(MakeRoutineDelimiter("a;;b"), ";;;");
    EXPECT_EQ(MakeRoutineDelimiter("a;;;;b;;;c"), ";;;;;");
    EXPECT_EQ(MakeRoutineDelimiter(""), ";;");
    // Runs of 1536 at most, returned even when the text holds one.
    EXPECT_EQ(MakeRoutineDelimiter(std::string(2000, ';')), std::string(1536, ';'));
    // A run of 1535 calls for 1536, which is also the cap.
    EXPECT_EQ(MakeRoutineDelimiter(std::string(1535, ';')), std::string(1536, ';'));
}

// The server asked for bare names leaves 1e3 and 0x1f bare, which then read as numbers: asked for
// quoted ones, the dump takes the quotes off only where the name may stand bare and is no key word.
TEST(DumpNames, UnquoteBareNamesKeepsTheQuotesANameNeeds) {
    // The key-word test is passed in, so here only date and window count as key words. select
    // stays quoted although this predicate does not name it, so the function keeps it quoted by a
    // rule of its own.
    const auto keyword = [](std::string_view name) { return name == "date" || name == "window"; };
    const struct {
        const char* what;
        std::string text, expected;
    } cases[] = {
        {"a table",
         "CREATE TABLE `0x1f` (`1e3` double DEFAULT 1e3, `date` int, `a b` int, `select` int, `plain_1$` "
         "int, "
         "CONSTRAINT `c` CHECK (`0x1f` < 0x1f))",
         "CREATE TABLE `0x1f` (`1e3` double DEFAULT 1e3, `date` int, `a b` int, `select` int, plain_1$ int, "
         "CONSTRAINT c CHECK (`0x1f` < 0x1f))"},
        {"a view",
         "CREATE DEFINER=`root`@`localhost` VIEW `v` AS select `t`.`1e3` AS `1e3`,`w`.`a` AS `a` from (`t` "
         "join `u` `window`)",
         "CREATE DEFINER=root@localhost VIEW v AS select t.`1e3` AS `1e3`,w.a AS a from (t join u `window`)"},
        {"literals and comments", "DEFAULT 'it''s `x`' COMMENT \"`y`\" /* `z` */ `t`",
         "DEFAULT 'it''s `x`' COMMENT \"`y`\" /* `z` */ t"},
        {"version comments are code", "/*!50100 PARTITION BY HASH (`id`) */",
         "/*!50100 PARTITION BY HASH (id) */"},
        {"doubled back-quotes", "`a``b`", "`a``b`"},
        {"names like introducers", "KEY `_ucs2` (`_BINARY`,`_filename`,`_x`)",
         "KEY `_ucs2` (`_BINARY`,`_filename`,_x)"},
        {"a word touching the name", "_latin1`x` `y`AS", "_latin1`x` `y`AS"},
        {"unclosed", "x `abc", "x `abc"},
        {"non-ASCII", "`caf\xC3\xA9`", "`caf\xC3\xA9`"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnquoteBareNames(c.text, keyword), c.expected) << c.what;
}

// Modes are matched as whole words of the comma list: NO_ANSI_QUOTES_X sets nothing, and an empty
// mode keeps backslash escapes on with ANSI quotes off.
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

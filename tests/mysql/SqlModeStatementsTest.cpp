/*
 * Tests how the dump reads sql_mode out of SQL text. MaySetSqlMode decides whether one statement
 * might change the session's mode. CSqlModeFollower keeps the quoting rules that each statement of
 * a script leaves behind: whether double quotes delimit names and whether a backslash escapes
 * inside strings. The cases cover version comments, backticked and @@ names, EXECUTE, PREPARE,
 * compound blocks and several forms of value.
 */
#include "mysql/SqlModeStatements.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SqlModeStatements, ASetThatNamesSqlModeMaySetIt) {
    // A name counts only as the variable being set. It does not count when it appears inside a
    // string, as a user variable, or as part of a longer identifier. A bare EXECUTE counts as
    // possibly setting it.
    const std::pair<const char*, bool> cases[] = {
        {"SET sql_mode = 'NO_BACKSLASH_ESCAPES'", true},
        {"/*!50003 SET sql_mode              = 'NO_BACKSLASH_ESCAPES' */", true},
        {"set @@SESSION.SQL_MODE=''", true},
        {"/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */", true},
        {"  -- why\nSET sql_mode = DEFAULT", true},
        {"SET NAMES utf8mb4", false},
        {"SET @a = 'sql_mode'", false},
        {"SELECT @@sql_mode", false},
        {"INSERT INTO t VALUES ('SET sql_mode = 1')", false},
        {"SETTING sql_mode", false},
        {"SET `sql_mode`='NO_BACKSLASH_ESCAPES'", true},
        {"SET @@session.`SQL_MODE`='NO_BACKSLASH_ESCAPES'", true},
        {"EXECUTE s", true},
        {"EXECUTE IMMEDIATE 'SET sql_mode=''NO_BACKSLASH_ESCAPES'''", true},
        {"PREPARE s FROM 'SET sql_mode=''NO_BACKSLASH_ESCAPES'''", false}, // sets it only when executed
        // The session has its mode back when the block ends.
        {"BEGIN NOT ATOMIC SET sql_mode = 'NO_BACKSLASH_ESCAPES'; SELECT 1; END", false},
        {"SET `sql_mode_x` = 1", false},
    };
    // Every statement is scanned under a default-constructed SSqlQuoting.
    for (const auto& [statement, sets] : cases)
        EXPECT_EQ(MaySetSqlMode(statement, SSqlQuoting{}), sets) << statement;
}

// The statements of a script, one after the other, and the quoting after each.
TEST(SqlModeStatements, TheFollowerTakesTheModeEachStatementLeaves) {
    // The statement and the quoting expected right after it has been followed.
    struct Step {
        const char* statement;
        bool ansiQuotes, backslashEscapes;
    };
    const std::vector<Step> steps = {
        {"SELECT 'sql_mode'", false, true},
        {"/*!50003 SET @saved_sql_mode       = @@sql_mode */", false, true},
        {"/*!50003 SET sql_mode              = 'STRICT_TRANS_TABLES,NO_BACKSLASH_ESCAPES' */;", false, false},
        {"SET @inner = @@SESSION.sql_mode", false, false},
        {"SET sql_mode = 'oracle'", true, true},
        {"/*!50003 SET sql_mode              = @saved_sql_mode */", false, true},
        {"SET SESSION sql_mode := \"ANSI_QUOTES,NO_BACKSLASH_ESCAPES\"", true, false},
        {"SET sql_mode = CONCAT(@@sql_mode, ',PIPES_AS_CONCAT')", true, false}, // not told: as it was
        {"SET LOCAL sql_mode = @inner;", false, false},
        {"SET @@sql_mode = DEFAULT, @x = 1", false, true},
        {"SET GLOBAL sql_mode = 'NO_BACKSLASH_ESCAPES'", false, true}, // not this session's
        {"SET @@local.sql_mode = 'NO_BACKSLASH_ESCAPES'", false, false},
        {"SET @unknown = 'x', sql_mode = @unknown", false, false},
        {"SET STATEMENT sql_mode = '' FOR SELECT 1", false, false},
        {"SET `sql_mode` = ''", false, true},
        {"SET @@session.`sql_mode` = 'NO_BACKSLASH_ESCAPES'", false, false},
        {"SET sql_mode = _utf8mb4'ANSI_QUOTES'", true, true},
        {"SET sql_mode = N'NO_BACKSLASH_ESCAPES'", false, false},
        {"SET sql_mode = 'ANSI_' 'QUOTES'", true, true},
        {"SET sql_mode = (('NO_BACKSLASH_ESCAPES'))", false, false},
        {"SET sql_mode = X'4e4f'", false, false}, // a hex value is not told: as it was
    };
    // One follower runs through all the steps, so each expectation depends on the mode left by the
    // earlier ones. This includes the user variables saved and restored along the way, such as
    // @inner, which later brings NO_BACKSLASH_ESCAPES back. A value the follower cannot work out
    // leaves the quoting as it was.
    CSqlModeFollower follower;
    for (const Step& step : steps) {
        follower.Follow(step.statement);
        EXPECT_EQ(follower.Quoting().ansiQuotes, step.ansiQuotes) << step.statement;
        EXPECT_EQ(follower.Quoting().backslashEscapes, step.backslashEscapes) << step.statement;
    }
}

} // namespace

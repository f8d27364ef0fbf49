// The splitting rule of the SQL script pages, as a table of scripts and the statements they give.

#include "wizard/script/SplitSqlScript.h"

#include <gtest/gtest.h>

namespace {

using Statements = std::vector<std::string>;

TEST(SplitSqlScript, ScriptsAndTheirStatements) {
    struct Case {
        const char* what;
        std::string script;
        Statements statements;
    } cases[] = {
        {"empty script", "", {}},
        {"only blanks and line breaks", "  \r\n\t\n\r\n", {}},
        {"statement across lines keeps the line break", "SELECT a\nFROM t;", {"SELECT a\nFROM t;"}},
        {"indented continuation",
         "DELETE FROM log\r\n  WHERE id < 10;\r\n",
         {"DELETE FROM log\n  WHERE id < 10;"}},
        {"the example script",
         "-- nightly\r\nDELETE FROM log\r\n  WHERE id < 10;\r\n\r\nOPTIMIZE TABLE log",
         {"DELETE FROM log\n  WHERE id < 10;", "OPTIMIZE TABLE log;"}},
        {"last statement without semicolon", "SELECT 1;\nSELECT 2", {"SELECT 1;", "SELECT 2;"}},
        {"last line ends in a semicolon", "SELECT 1;", {"SELECT 1;"}},
        {"comment lines between statements",
         "# one\n/* two */\n-- three\nSELECT 1;\n-- four\n",
         {"SELECT 1;"}},
        {"a comment line inside a statement comments out only itself",
         "SELECT a,\n-- the second column\nb FROM t;",
         {"SELECT a,\n-- the second column\nb FROM t;"}},
        {"empty lines inside a statement", "SELECT a\n\nFROM t;", {"SELECT a\n\nFROM t;"}},
        {"blanks after a semicolon do not end it", "SELECT 1;  \nSELECT 2;", {"SELECT 1;  \nSELECT 2;"}},
        {"two statements on one line stay one", "SELECT 1; SELECT 2;", {"SELECT 1; SELECT 2;"}},
        {"no DELIMITER knowledge: a semicolon inside a line does not split",
         "CREATE PROCEDURE p() BEGIN SELECT 1; END;\n",
         {"CREATE PROCEDURE p() BEGIN SELECT 1; END;"}},
        {"a statement beginning with a parenthesis or a digit is dropped",
         "(SELECT 1);\n1;\nSELECT 2;",
         {"SELECT 2;"}},
        {"dropped at the end of the script too", "(SELECT 1)", {}},
        {"lower case is accepted", "select 1;", {"select 1;"}},
        {"an accented first letter is not A-Z", "\xc3\x89TAT;\nSELECT 1;", {"SELECT 1;"}},
        {"leading blanks before a statement", "   SELECT 1;", {"SELECT 1;"}},
        {"a lone carriage return ends a line",
         "SELECT a\rFROM t;\rSELECT 2;",
         {"SELECT a\nFROM t;", "SELECT 2;"}},
        {"a line feed then a carriage return are two line ends",
         "SELECT a\n\rFROM t;",
         {"SELECT a\n\nFROM t;"}},
        {"a block comment spread over lines is dropped only with its first line",
         "/* first\nsecond line */\nSELECT 1;",
         {"second line */\nSELECT 1;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Statements statements;
        SplitSqlScript(statements, c.script);
        EXPECT_EQ(statements, c.statements);
    }
}

TEST(SplitSqlScript, AppendsToTheList) {
    Statements statements = {"SELECT 0;"};
    SplitSqlScript(statements, "SELECT 1;");
    EXPECT_EQ(statements, (Statements{"SELECT 0;", "SELECT 1;"}));
}

TEST(SplitSqlScript, TheShownTextSplitsBackIntoTheSameStatements) {
    const Statements stored = {"DELETE FROM log\n  WHERE id < 10;", "SELECT a,\n-- note\nb FROM t;",
                               "OPTIMIZE TABLE log;"};
    EXPECT_EQ(SqlScriptText(stored), "DELETE FROM log\n  WHERE id < 10;\n\nSELECT a,\n-- note\nb FROM t;\n\n"
                                     "OPTIMIZE TABLE log;\n\n");
    Statements again;
    SplitSqlScript(again, SqlScriptText(stored));
    EXPECT_EQ(again, stored);
    EXPECT_EQ(SqlScriptText({}), "");
}

TEST(SplitSqlScript, TheFirstDelimiterLineIsFound) {
    const std::pair<std::string, int> cases[] = {
        {"", 0},
        {"SELECT 1;", 0},
        {"DELIMITER //\nCREATE PROCEDURE p() BEGIN\nSELECT 1;\nEND //\nDELIMITER ;\n", 1},
        {"-- make p\r\n  delimiter $$\r\nSELECT 1;", 2},
        {"SELECT 1;\rDelimiter\rSELECT 2;", 2},
        {"SELECT 1;\n\tDELIMITER\t;;\n", 2},
        {"SELECT delimiter FROM t;\nDELIMITERS x;\n-- DELIMITER //\n", 0},
        {"UPDATE t SET a = 1\nDELIMITER_X;", 0},
    };
    for (const auto& [script, line] : cases)
        EXPECT_EQ(FirstDelimiterLine(script), line) << script;
}

// A line whose ";" ends a statement while a quote of it is open is found; one inside a comment, an
// escaped or doubled quote and a quote closed on the same line are no such cut.
TEST(SplitSqlScript, TheFirstLineThatCutsInsideAQuoteIsFound) {
    const std::pair<std::string, int> cases[] = {
        {"", 0},
        {"INSERT INTO t VALUES (5, 'multi;\nline');", 1},
        {"SELECT 1;\r\nINSERT INTO t VALUES (\"a;\r\nb\");", 2},
        {"SELECT `odd;\nname` FROM t;", 1},
        {"INSERT INTO t VALUES ('it''s;');\nSELECT 2;", 0},
        {"INSERT INTO t VALUES ('it\\'s;');\nSELECT 2;", 0},
        {"INSERT INTO t VALUES ('a;\nb;\nc');", 1},
        {"INSERT INTO t VALUES ('two\nlines');\nSELECT 'x';", 0},
        {"SELECT 1; -- it's;\nSELECT 2;", 0},
        {"SELECT 1 # it's\n;\nSELECT 2;", 0},
        {"SELECT /* it's */ 1;\nSELECT 2;", 0},
        {"SELECT 1;\nSELECT 'open;", 0}, // the last line is no cut: the statement ends there anyway
        {"UPDATE t SET a = 'x;\n", 1},
        // The body of a versioned comment is code: its quotes count, and a "*/" inside one of them
        // ends nothing.
        {"INSERT INTO t /*!50003 VALUES ('a;\nb') */;", 1},
        {"SELECT /*M!100100 '*/ it''s;\n' */ 1;", 1},
        {"SET @a = 1 /*!40101 + LENGTH('x;') */;\nSELECT 2;", 0},
        // A block comment over lines ends where its "*/" is, and quotes after it count again.
        {"SELECT 1 /* it's\nstill ' */, 'a;\nb';", 2},
        // A backslash escapes as the sql_mode that the statements before set has it.
        {"SET sql_mode = 'NO_BACKSLASH_ESCAPES';\nCREATE PROCEDURE p() SELECT 'C:\\';\nSELECT 2;", 0},
        {"/*!50003 SET sql_mode = 'NO_BACKSLASH_ESCAPES' */;\nSELECT 'a;\nb';", 2},
        {"SET @saved = @@sql_mode;\nSET sql_mode = 'NO_BACKSLASH_ESCAPES';\nSELECT 'C:\\';\n"
         "SET sql_mode = @saved;\nSELECT 'x\\';\n';",
         5},
    };
    for (const auto& [script, line] : cases)
        EXPECT_EQ(FirstLineCutInQuote(script), line) << script;
}

// The reader takes each line once: a script of 1 MB whose one quoted text runs over all its lines is
// read at once (a reader that went back to the quote's start at every line read it again at every
// line), and its statement comes whole. The work is counted, never timed: every byte of the script
// is looked at once.
TEST(SplitSqlScript, AQuotedTextOverManyLinesIsReadOnce) {
    std::string script = "INSERT INTO t VALUES ('";
    const std::string line = std::string(60, 'x') + " it''s \\' \"still\" quoted;,\n";
    while (script.size() < 1024 * 1024)
        script += line;
    script += "');\nSELECT 2;\n";
    std::vector<std::string> statements;
    SplitSqlScript(statements, script);
    std::size_t bytesRead = 0;
    EXPECT_EQ(FirstLineCutInQuote(script, &bytesRead), 0);
    EXPECT_EQ(bytesRead, script.size());
    ASSERT_EQ(statements.size(), 2u);
    EXPECT_EQ(statements[0], script.substr(0, script.find("');\n") + 3));
    EXPECT_EQ(statements[1], "SELECT 2;");
}

} // namespace

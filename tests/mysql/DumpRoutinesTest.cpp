/*
 * Tests how stored procedures and functions are written: each routine gets a DROP line, then its
 * CREATE text between DELIMITER lines, inside statements that set and restore the SQL mode and,
 * where the server gives them, the character sets. A fake source answers SHOW ... STATUS and SHOW
 * CREATE queries; RoutinesText yields the file text, and DumpSettingsFor drives a destination
 * connection instead. Cases cover an old server, routines that vanish or are withheld, release of
 * the lock on failure, and the connection sink.
 */
#include "mysql/DumpRoutines.h"

#include "WriterTexts.h"
#include "engine/CTaskRunLog.h"
#include "support/DumpCapture.h"
#include "support/DumpSettingsFor.h"
#include "support/ObjectDumpHelpers.h"

#include <gtest/gtest.h>

using namespace testsupport;
using namespace writertext;

namespace {

// sql_mode is empty. FakeValue lets a test give an empty or null CREATE text, and withCharsets
// false drops the character-set columns, as an older server would.
FakeResult ShowCreate(const std::string& name, FakeValue create, bool withCharsets = true) {
    std::vector<std::string> names{"Procedure", "sql_mode", "Create Procedure"};
    FakeRow row{name, "", create};
    if (withCharsets) {
        names.insert(names.end(), {"character_set_client", "collation_connection", "Database Collation"});
        row.insert(row.end(), {"utf8", "utf8_general_ci", "latin1_swedish_ci"});
    }
    return FakeTable(names, {row});
}

} // namespace

TEST(DumpRoutines, OldServerWithoutCharacterSets) {
    // Version 50020 gives the old-server line instead of character-set settings.
    FakeSqlConnection source(50020);
    AnswerCollation(source);
    // The apostrophe in the database name is backslash-escaped in the status query, and the
    // `it's`. prefix is later taken out of the body.
    source.Answer("SHOW PROCEDURE STATUS WHERE Db = 'it\\'s'", FakeTable({"Db", "Name"}, {{"it's", "p"}}));
    source.Answer("SHOW CREATE PROCEDURE `p`",
                  ShowCreate("p", "CREATE PROCEDURE `p`() SELECT * FROM `it's`.t", false));
    EXPECT_EQ(
        RoutinesText(DumpProcedures, source, "it's", 1),
        "/*!50003 DROP PROCEDURE IF EXISTS `p` */;\n-- The old server version.\n" + CreationSqlModeText("") +
            "DELIMITER ;;\nCREATE PROCEDURE `p`() SELECT * FROM t ;;\nDELIMITER ;\n" + RestoreSqlModeText());
}

TEST(DumpRoutines, RoutinesThatCannotBeShown) {
    FakeSqlConnection source;
    AnswerCollation(source);
    source.Answer(
        "SHOW PROCEDURE STATUS",
        FakeTable({"Db", "Name"}, {{"d", "gone"}, {"d", "empty"}, {"d", "p"}, {"d", "hidden"}, {"d", "q"}}));
    source.Refuse("SHOW CREATE PROCEDURE `gone`", 1305, "does not exist");
    source.Answer("SHOW CREATE PROCEDURE `empty`", ShowCreate("empty", ""));
    source.Answer("SHOW CREATE PROCEDURE `p`", ShowCreate("p", "CREATE PROCEDURE p() SELECT 1"));
    source.Answer("SHOW CREATE PROCEDURE `hidden`", ShowCreate("hidden", std::nullopt));
    source.Answer("SHOW CREATE PROCEDURE `q`", ShowCreate("q", "CREATE PROCEDURE q() SELECT 2"));
    SBackupOptions options;
    // DROP lines are left out. Only p is written: gone is refused with 1305, empty has an empty
    // CREATE text and is skipped, and the dump stops at hidden, whose text is null, so q never
    // appears.
    options.ADD_DROP_TABLE = 0;
    // A routine that went is passed over; one whose statement the server withholds fails the call.
    EXPECT_EQ(RoutinesText(DumpProcedures, source, "d", 1, options, 0),
              CreationSettingsText("utf8", "utf8_general_ci", "") +
                  "DELIMITER ;;\nCREATE PROCEDURE p() SELECT 1 ;;\nDELIMITER ;\n" + RestoreSettingsText());
}

TEST(DumpRoutines, LockAndResultCharacterSetAreReleasedOnEveryPath) {
    struct Case {
        const char* refused;
        int result;
    } cases[] = {{nullptr, 1}, {"SHOW FUNCTION STATUS", 0}, {"select @@collation_database", 0}};
    for (const Case& c : cases) {
        FakeSqlConnection source;
        if (c.refused)
            source.Refuse(c.refused);
        AnswerCollation(source);
        source.Answer("SHOW FUNCTION STATUS", FakeTable({"Db", "Name"}, {}));
        SBackupOptions options;
        options.LOCK_TABLES = 1;
        EXPECT_EQ(RoutinesText(DumpFunctions, source, "d", 1, options, c.result), "");
        const std::string label = c.refused ? c.refused : "none refused";
        // On every path the lock is the first statement and the unlock the last, and each save of
        // the result character set is matched by a restore.
        EXPECT_EQ(source.Sent().front(), "LOCK TABLES mysql.proc READ") << label;
        EXPECT_EQ(source.Sent().back(), "UNLOCK TABLES") << label;
        EXPECT_EQ(source.SentStartingWith("SET @dorvane_saved_results").size(),
                  source.SentStartingWith("SET SESSION character_set_results = @dorvane").size())
            << label;
    }
}

TEST(DumpRoutines, ConnectionSinkGetsEachStatementWholeAndNoDelimiter) {
    FakeSqlConnection source;
    AnswerCollation(source);
    source.Answer("SHOW PROCEDURE STATUS", FakeTable({"Db", "Name"}, {{"d", "p"}}));
    source.Answer("SHOW CREATE PROCEDURE `p`", ShowCreate("p", "CREATE PROCEDURE p() BEGIN SELECT 1; END"));
    FakeSqlConnection destination;
    CTaskItem task;
    CTaskRunLog runLog(task);
    EXPECT_TRUE(DumpProcedures(DumpSettingsFor(&source, &destination, nullptr, runLog, "d")));
    const auto& sent = destination.Sent();
    // The connection gets 14 separate statements: DROP first, the CREATE text with its trailing
    // space but no delimiter, then the sql_mode restore. The semicolon inside BEGIN...END travels
    // within the one statement.
    ASSERT_EQ(sent.size(), 14u);
    EXPECT_EQ(sent[0], "/*!50003 DROP PROCEDURE IF EXISTS `p` */");
    EXPECT_EQ(sent[9], "CREATE PROCEDURE p() BEGIN SELECT 1; END ");
    EXPECT_EQ(sent[10], "/*!50003 SET sql_mode              = @saved_sql_mode */");
    // Without any sink the call fails.
    EXPECT_FALSE(DumpProcedures(DumpSettingsFor(&source, nullptr, nullptr, runLog, "d")));
}

#include "mysql/DumpViews.h"
#include "mysql/DumpDatabase.h"

#include "WriterTexts.h"
#include "engine/CTaskRunLog.h"
#include "support/DumpCapture.h"
#include "support/DumpSettingsFor.h"
#include "support/ObjectDumpHelpers.h"

#include <gtest/gtest.h>

using namespace testsupport;
using namespace writertext;

TEST(DumpViewStructure, WithoutTheViewsCharacterSetsTheStatementAsItIs) {
    FakeSqlConnection source(50001);
    source.Answer(
        "SHOW CREATE TABLE `v`",
        FakeTable({"View", "Create View"},
                  {{"v", "CREATE ALGORITHM=UNDEFINED VIEW `v` AS select `d`.`t`.`n` AS `n` from `d`.`t`"}}));
    source.Refuse("SELECT CHECK_OPTION", 1054, "Unknown column");
    EXPECT_EQ(ViewText(Pass::Structure, source, "d", "v", 1),
              "/*!50001 DROP VIEW IF EXISTS `v`*/;\n"
              "/*!50001 CREATE ALGORITHM=UNDEFINED VIEW `v` AS select `d`.`t`.`n` AS `n` from `d`.`t` */;\n");
    // Names go into the query as escaped literals.
    EXPECT_EQ(
        source.SentStartingWith("SELECT CHECK_OPTION").at(0),
        "SELECT CHECK_OPTION, DEFINER, SECURITY_TYPE,        CHARACTER_SET_CLIENT, COLLATION_CONNECTION "
        "FROM information_schema.views WHERE table_name='v' AND table_schema='d'");
}

TEST(DumpViewStructure, DefinerOrCheckOptionNotFoundStayInTheOuterComment) {
    FakeSqlConnection source;
    source.Answer(
        "SHOW CREATE TABLE",
        FakeTable({"View", "Create View"},
                  {{"v", "CREATE ALGORITHM=UNDEFINED DEFINER=u SQL SECURITY DEFINER VIEW v AS select 1 AS a "
                         "WITH CASCADED CHECK OPTION"}}));
    // The row's definer is "u", and the head keeps DEFINER=u inside the outer 50001 comment. The
    // trailing WITH CASCADED CHECK OPTION moves into its own 50002 comment. CHARACTER_SET_CLIENT
    // and COLLATION_CONNECTION feed the lines before the statement.
    source.Answer("SELECT CHECK_OPTION",
                  FakeTable({"CHECK_OPTION", "DEFINER", "SECURITY_TYPE", "CHARACTER_SET_CLIENT",
                             "COLLATION_CONNECTION"},
                            {{"CASCADED", "u", "DEFINER", "utf8", "utf8_general_ci"}}));
    EXPECT_EQ(
        ViewText(Pass::Structure, source, "d", "v", 0),
        "/*!50001 DROP VIEW IF EXISTS v*/;\n" + CharsetLines("utf8", "utf8_general_ci") +
            "/*!50001 CREATE ALGORITHM=UNDEFINED DEFINER=u SQL SECURITY DEFINER VIEW v AS select 1 AS a */ "
            "/*!50002 WITH CASCADED CHECK OPTION */;\n" +
            kRestoreCharsets);
}

// The check option ends the statement and the definer stands in its head: the same words in the
// definition's literals stay as they are.
TEST(DumpViewStructure, WordsOfTheHeadInsideLiteralsStay) {
    FakeSqlConnection source;
    const std::string literal = "'DEFINER=`u`@`h` SQL SECURITY DEFINER WITH LOCAL CHECK OPTION'";
    source.Answer(
        "SHOW CREATE TABLE",
        FakeTable({"View", "Create View"},
                  {{"v", "CREATE ALGORITHM=UNDEFINED DEFINER=`u`@`h` SQL SECURITY DEFINER VIEW `v` AS "
                         "select " +
                             literal + " AS `a` WITH LOCAL CHECK OPTION"}}));
    source.Answer("SELECT CHECK_OPTION", FakeTable({"CHECK_OPTION", "DEFINER", "SECURITY_TYPE",
                                                    "CHARACTER_SET_CLIENT", "COLLATION_CONNECTION"},
                                                   {{"LOCAL", "u@h", "DEFINER", "utf8", "utf8_general_ci"}}));
    // Only the head's DEFINER=`u`@`h` SQL SECURITY DEFINER goes into the 50013 comment, and only
    // the final check option goes into the 50002 comment. The same words inside the literal are
    // left where they are.
    EXPECT_EQ(ViewText(Pass::Structure, source, "d", "v", 1),
              "/*!50001 DROP VIEW IF EXISTS `v`*/;\n" + CharsetLines("utf8", "utf8_general_ci") +
                  "/*!50001 CREATE ALGORITHM=UNDEFINED */ /*!50013 DEFINER=`u`@`h` SQL SECURITY DEFINER */ "
                  "/*!50001 VIEW `v` AS select " +
                  literal + " AS `a` */ /*!50002 WITH LOCAL CHECK OPTION */;\n" + kRestoreCharsets);
}

TEST(DumpViews, FailedQueriesWriteNothing) {
    struct Case {
        Pass pass;
        const char* refused;   // refused statement, or
        const char* noRowsFor; // statement answered without rows
    } cases[] = {
        {Pass::StandIn, "SHOW FIELDS", nullptr},
        {Pass::StandIn, "SET @dorvane_saved_results", nullptr},
        {Pass::Structure, "SHOW CREATE TABLE", nullptr},
        {Pass::Structure, nullptr, "SELECT CHECK_OPTION"},
        {Pass::Structure, nullptr, "SHOW CREATE TABLE"},
    };
    // Each case makes one query fail, either refused or answered with no rows, while every other
    // query is answered. The whole call must then write no text at all.
    for (const Case& c : cases) {
        FakeSqlConnection source;
        if (c.refused)
            source.Refuse(c.refused);
        // The empty answer for the chosen statement is set up before the answers with rows below.
        if (c.noRowsFor)
            source.Answer(c.noRowsFor, FakeTable({"a", "b", "c", "d", "e"}, {}));
        source.Answer("SHOW FIELDS", FakeTable({"Field"}, {{"a"}}));
        source.Answer("SHOW CREATE TABLE",
                      FakeTable({"View", "Create View"}, {{"v", "CREATE VIEW v AS select 1"}}));
        source.Answer("SELECT CHECK_OPTION",
                      FakeTable({"CHECK_OPTION", "DEFINER", "SECURITY_TYPE", "CHARACTER_SET_CLIENT",
                                 "COLLATION_CONNECTION"},
                                {{"NONE", "u@h", "DEFINER", "utf8", "utf8_general_ci"}}));
        const std::string label = c.refused ? c.refused : c.noRowsFor;
        EXPECT_EQ(ViewText(c.pass, source, "d", "v", 1, SBackupOptions(), 0), "") << label;
        // The result character set is put back however the call ends.
        if (label != "SET @dorvane_saved_results") {
            EXPECT_EQ(source.Sent().back(), "SET SESSION character_set_results = @dorvane_saved_results")
                << label;
        }
    }
}

TEST(DumpViewStandIn, LogTableNamesGetNoDropTable) {
    FakeSqlConnection source;
    source.Answer("SHOW FIELDS", FakeTable({"Field"}, {{"a"}}));
    EXPECT_EQ(
        ViewText(Pass::StandIn, source, "MySQL", "Slow_Log", 1),
        "/*!50001 DROP VIEW IF EXISTS `Slow_Log`*/;\nSET @saved_cs_client     = @@character_set_client;\n"
        "SET character_set_client = utf8;\n/*!50001 CREATE VIEW `Slow_Log` AS SELECT  1 AS `a`*/;\n"
        "SET character_set_client = @saved_cs_client;\n");
}

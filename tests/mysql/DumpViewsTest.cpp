#include "mysql/DumpViews.h"
#include "mysql/DumpDatabase.h"

#include "engine/CTaskRunLog.h"
#include "support/DumpCapture.h"
#include "support/DumpSettingsFor.h"
#include "support/ObjectDumpHelpers.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

enum class Pass { StandIn, Structure };

std::string ViewText(Pass pass, CSqlConnection& source, const std::string& database, const std::string& view,
                     int quote, const SBackupOptions& options = SBackupOptions(),
                     bool expectedResult = true) {
    DumpCapture capture;
    CTaskItem task;
    CTaskRunLog runLog(task);
    auto writer = pass == Pass::StandIn ? DumpViewStandIn : DumpViewStructure;
    SDumpSettings dump = DumpSettingsFor(&source, nullptr, capture.File(), runLog, database, "\n", quote);
    dump.options = options;
    EXPECT_EQ(writer(dump, view), expectedResult) << view;
    return capture.Text();
}

const std::string kRestoreCharsets = "/*!50001 SET character_set_client      = @saved_cs_client */;\n"
                                     "/*!50001 SET character_set_results     = @saved_cs_results */;\n"
                                     "/*!50001 SET collation_connection      = @saved_col_connection */;\n";

std::string CharsetLines(const std::string& charset, const std::string& collation) {
    return "/*!50001 SET @saved_cs_client          = @@character_set_client */;\n"
           "/*!50001 SET @saved_cs_results         = @@character_set_results */;\n"
           "/*!50001 SET @saved_col_connection     = @@collation_connection */;\n"
           "/*!50001 SET character_set_client      = " +
           charset + " */;\n/*!50001 SET character_set_results     = " + charset +
           " */;\n/*!50001 SET collation_connection      = " + collation + " */;\n";
}

// Names with quotes of every kind, in a database whose name has a single quote.
class ViewsOnServer : public ScratchSourceTest {
protected:
    void SetUp() override {
        OpenScratch("view's");
        const std::string d = Prefix();
        m_server.Exec("CREATE TABLE " + d + "t (n int, `b``c` int)");
        m_server.Exec("CREATE VIEW " + d + "`it's \"v\"` AS SELECT n, `b``c` FROM " + d +
                      "t WHERE n > 0 WITH LOCAL CHECK OPTION");
        m_server.Exec("CREATE ALGORITHM=MERGE SQL SECURITY INVOKER VIEW " + d + "`v``2` AS SELECT n FROM " +
                      d + "`it's \"v\"`");
        auto shown = m_server.Query("SHOW CREATE VIEW " + d + "`it's \"v\"`");
        ASSERT_EQ(shown.size(), 1u);
        m_charsets = CharsetLines(shown[0][2], shown[0][3]);
    }

    std::string m_charsets;
};

} // namespace

TEST_F(ViewsOnServer, StandInHasTheViewsColumnNames) {
    SBackupOptions options;
    EXPECT_EQ(ViewText(Pass::StandIn, *m_source, m_db->Name(), "it's \"v\"", 1, options),
              "DROP TABLE IF EXISTS `it's \"v\"`;\n/*!50001 DROP VIEW IF EXISTS `it's \"v\"`*/;\n"
              "SET @saved_cs_client     = @@character_set_client;\nSET character_set_client = utf8;\n"
              "/*!50001 CREATE VIEW `it's \"v\"` AS SELECT  1 AS `n`, 1 AS `b``c`*/;\n"
              "SET character_set_client = @saved_cs_client;\n");
    // Without quoting the statements name plain names bare and quote the others; the source is
    // still asked about the right view.
    options.ADD_DROP_TABLE = 0;
    EXPECT_EQ(
        ViewText(Pass::StandIn, *m_source, m_db->Name(), "v`2", 0, options),
        "SET @saved_cs_client     = @@character_set_client;\nSET character_set_client = utf8;\n"
        "/*!50001 CREATE VIEW `v``2` AS SELECT  1 AS n*/;\nSET character_set_client = @saved_cs_client;\n");
}

TEST_F(ViewsOnServer, DefinitionWithItsCheckOptionDefinerAndCharacterSets) {
    EXPECT_EQ(
        ViewText(Pass::Structure, *m_source, m_db->Name(), "it's \"v\"", 1),
        "/*!50001 DROP VIEW IF EXISTS `it's \"v\"`*/;\n" + m_charsets +
            "/*!50001 CREATE ALGORITHM=UNDEFINED */ /*!50013 DEFINER=`dorvane`@`127.0.0.1` SQL SECURITY "
            "DEFINER */ /*!50001 VIEW `it's \"v\"` AS select `t`.`n` AS `n`,`t`.`b``c` AS `b``c` from `t` "
            "where `t`.`n` > 0 */ /*!50002 WITH LOCAL CHECK OPTION */;\n" +
            kRestoreCharsets);
}

TEST_F(ViewsOnServer, TablesLockedForReadLeaveTheViewsWritable) {
    std::vector<std::string> unlocked;
    for (const char* view : {"it's \"v\"", "v`2"})
        for (Pass pass : {Pass::StandIn, Pass::Structure})
            unlocked.push_back(ViewText(pass, *m_source, m_db->Name(), view, 1));

    STableInfo table;
    table.SELECTED = Selected::Whole;
    table.TABLE_TYPE = TableType::Table;
    table.DATABASE = m_db->Name();
    table.TABLE_NAME = "t";
    CTaskItem task;
    CTaskRunLog runLog(task);
    ASSERT_TRUE(
        LockTablesForRead(DumpSettingsFor(m_source.get(), nullptr, nullptr, runLog, m_db->Name()), {table}));
    // The server does not show a view that the lock leaves out.
    EXPECT_FALSE(m_source->Query("SHOW CREATE TABLE `v``2`"));
    std::vector<std::string> locked;
    for (const char* view : {"it's \"v\"", "v`2"})
        for (Pass pass : {Pass::StandIn, Pass::Structure})
            locked.push_back(ViewText(pass, *m_source, m_db->Name(), view, 1));
    EXPECT_EQ(locked, unlocked);
    EXPECT_TRUE(UnlockTables(*m_source));
}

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
    for (const Case& c : cases) {
        FakeSqlConnection source;
        if (c.refused)
            source.Refuse(c.refused);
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

#include "mysql/DumpRoutines.h"

#include "engine/CTaskRunLog.h"
#include "support/DumpCapture.h"
#include "support/DumpSettingsFor.h"
#include "support/ObjectDumpHelpers.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

using Writer = bool (*)(const SDumpSettings&);

std::string RoutinesText(Writer writer, CSqlConnection& source, const std::string& database, int quote,
                         const SBackupOptions& options = SBackupOptions(), bool expectedResult = true) {
    DumpCapture capture;
    CTaskItem task;
    CTaskRunLog runLog(task);
    SDumpSettings dump = DumpSettingsFor(&source, nullptr, capture.File(), runLog, database, "\n", quote);
    dump.options = options;
    EXPECT_EQ(writer(dump), expectedResult);
    return capture.Text();
}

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

class RoutinesOnServer : public ScratchSourceTest {};

TEST_F(RoutinesOnServer, TheServersStatementBetweenItsSettings) {
    OpenScratch("rout's");
    const std::string d = Prefix();
    m_server.Exec("CREATE TABLE " + d + "t (n int)");
    m_server.Exec("CREATE FUNCTION " + d +
                  "`f``1`(x INT) RETURNS INT DETERMINISTIC RETURN x + (SELECT COUNT(*) FROM " + d +
                  "t) -- counted");
    auto shown = m_server.Query("SHOW CREATE FUNCTION " + d + "`f``1`");
    ASSERT_EQ(shown.size(), 1u);
    std::string create = shown[0][2];
    create.erase(create.find(d), d.size());

    // The statement ends in a line comment: the delimiter goes on the next line.
    EXPECT_EQ(RoutinesText(DumpFunctions, *m_source, m_db->Name(), 1),
              "/*!50003 DROP FUNCTION IF EXISTS `f``1` */;\n" +
                  CreationSettingsText(shown[0][3], shown[0][4], shown[0][1]) + "DELIMITER ;;\n" + create +
                  "\n;;\nDELIMITER ;\n" + RestoreSettingsText());
    EXPECT_EQ(RoutinesText(DumpProcedures, *m_source, m_db->Name(), 1), "");

    // Without quoting the routine is still found; the DROP line quotes it all the same, as its
    // name cannot stand bare.
    std::string bare = RoutinesText(DumpFunctions, *m_source, m_db->Name(), 0);
    EXPECT_EQ(bare.rfind("/*!50003 DROP FUNCTION IF EXISTS `f``1` */;\n", 0), 0u) << bare;
    EXPECT_NE(bare.find("CREATE DEFINER="), std::string::npos) << bare;
}

TEST(DumpRoutines, OldServerWithoutCharacterSets) {
    FakeSqlConnection source(50020);
    AnswerCollation(source);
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
    ASSERT_EQ(sent.size(), 14u);
    EXPECT_EQ(sent[0], "/*!50003 DROP PROCEDURE IF EXISTS `p` */");
    EXPECT_EQ(sent[9], "CREATE PROCEDURE p() BEGIN SELECT 1; END ");
    EXPECT_EQ(sent[10], "/*!50003 SET sql_mode              = @saved_sql_mode */");
    // Without any sink the call fails.
    EXPECT_FALSE(DumpProcedures(DumpSettingsFor(&source, nullptr, nullptr, runLog, "d")));
}

#include "mysql/DumpDatabase.h"
#include "mysql/DumpViews.h"

#include "WriterTexts.h"
#include "support/ObjectDumpHelpers.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using namespace testsupport;
using namespace writertext;

namespace {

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
        // The expected definition is built around these lines from the server's reply, so it
        // matches whatever character settings the server uses.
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
    // Only t is locked, which leaves both views outside the lock, so the server then refuses to
    // show them, as the next check confirms. ViewText must still produce the same text as before
    // the lock.
    ASSERT_TRUE(
        LockTablesForRead(DumpSettingsFor(m_source.get(), nullptr, nullptr, runLog, m_db->Name()), {table}));
    // The server does not show a view that the lock leaves out.
    EXPECT_FALSE(m_source->Query("SHOW CREATE TABLE `v``2`"));
    std::vector<std::string> locked;
    for (const char* view : {"it's \"v\"", "v`2"})
        for (Pass pass : {Pass::StandIn, Pass::Structure})
            locked.push_back(ViewText(pass, *m_source, m_db->Name(), view, 1));
    // Both runs loop over the views and passes in the same order, so the two vectors compare
    // element by element.
    EXPECT_EQ(locked, unlocked);
    EXPECT_TRUE(UnlockTables(*m_source));
}

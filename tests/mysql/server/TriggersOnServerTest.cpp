/*
 * Checks the trigger text written for one table on a live server. SetUp creates three tables and
 * two triggers in a scratch database, and keeps the server's creation settings for the first
 * trigger. Each test compares TriggersText output with those settings, then an optional drop line,
 * the create statement between delimiter lines, and the restore lines.
 */
#include "mysql/DumpTriggers.h"

#include "WriterTexts.h"
#include "support/ObjectDumpHelpers.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using namespace testsupport;
using namespace writertext;

namespace {

// Two tables that an unescaped LIKE pattern would mix up, a trigger whose name needs quoting and
// whose body names the database.
class TriggersOnServer : public ScratchSourceTest {
protected:
    void SetUp() override {
        OpenScratch("trig");
        const std::string d = Prefix();
        m_server.Exec("CREATE TABLE " + d + "a_b (n int)");
        m_server.Exec("CREATE TABLE " + d + "axb (n int)");
        m_server.Exec("CREATE TABLE " + d + "plain (n int)");
        // The doubled backtick gives the trigger the name tr`1, so every written form of that name
        // has to be quoted.
        m_server.Exec("CREATE TRIGGER " + d + "`tr``1` BEFORE INSERT ON " + d +
                      "a_b FOR EACH ROW SET NEW.n = (SELECT COUNT(*) FROM " + d + "axb)");
        m_server.Exec("CREATE TRIGGER " + d + "other AFTER INSERT ON " + d + "axb FOR EACH ROW SET @x = 1");
        auto shown = m_server.Query("SHOW CREATE TRIGGER " + d + "`tr``1`");
        ASSERT_EQ(shown.size(), 1u);
        // Building the expected text from the server's own reply keeps it valid whatever modes and
        // character sets the server reports.
        m_settings = CreationSettingsText(shown[0][3], shown[0][4], shown[0][1]);
    }

    std::string m_settings;
};

} // namespace

TEST_F(TriggersOnServer, OnlyTheTablesTriggersInVersionedCommentsWithoutTheDatabase) {
    const std::string create =
        "/*!50003 CREATE*/ /*!50017 DEFINER=`dorvane`@`127.0.0.1`*/ /*!50003 TRIGGER `tr``1` "
        "BEFORE INSERT ON a_b FOR EACH ROW SET NEW.n = (SELECT COUNT(*) FROM axb) */;;\n";
    struct Case {
        int quote;
        std::uint8_t addDrop;
        std::string drop;
    } cases[] = {
        {1, 1, "/*!50032 DROP TRIGGER IF EXISTS `tr``1` */;\n"},
        {0, 1, "/*!50032 DROP TRIGGER IF EXISTS `tr``1` */;\n"}, // a name that cannot stand bare
        {1, 0, ""},
    };
    // The drop line appears only when addDrop is 1; the quote flag changes nothing in the expected
    // text.
    for (const Case& c : cases) {
        SBackupOptions options;
        options.ADD_DROP_TABLE = c.addDrop;
        // The database goes from the server's text, back-quoted there, whatever the quote flag.
        EXPECT_EQ(TriggersText(*m_source, m_db->Name(), "a_b", c.quote, options),
                  m_settings + c.drop + "DELIMITER ;;\n" + create + "DELIMITER ;\n" + RestoreSettingsText());
    }
}

TEST_F(TriggersOnServer, ATableWithoutTriggersWritesNothing) {
    // The table plain has no trigger, so not even the settings or delimiter lines are written for
    // it.
    EXPECT_EQ(TriggersText(*m_source, m_db->Name(), "plain", 1, SBackupOptions()), "");
}

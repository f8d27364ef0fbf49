#include "mysql/DumpRoutines.h"

#include "WriterTexts.h"
#include "support/ObjectDumpHelpers.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using namespace testsupport;
using namespace writertext;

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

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

// Every package comes before the bodies, each between its settings: its DROP, which the server reads
// only under the package's sql_mode, after the line that sets it.
TEST_F(RoutinesOnServer, PackagesBeforeTheirBodiesEachDroppedUnderItsOwnMode) {
    OpenScratch("pack");
    const std::string d = Prefix();
    m_server.Exec("SET SESSION sql_mode = 'ORACLE'");
    m_server.Exec("CREATE PACKAGE " + d + "zeta AS FUNCTION one RETURN INT; END");
    m_server.Exec("CREATE PACKAGE BODY " + d + "zeta AS FUNCTION one RETURN INT AS BEGIN RETURN 1; END; END");
    m_server.Exec("CREATE PACKAGE " + d + "alpha AS FUNCTION two RETURN INT; END");
    m_server.Exec("CREATE PACKAGE BODY " + d +
                  "alpha AS FUNCTION two RETURN INT AS BEGIN RETURN zeta.one + 1; END; END");
    m_server.Exec("SET SESSION sql_mode = DEFAULT");

    std::string expected;
    for (const std::string kind : {"PACKAGE", "PACKAGE BODY"})
        for (const std::string name : {"alpha", "zeta"}) {
            auto shown = m_server.Query("SHOW CREATE " + kind + " " + d + name);
            ASSERT_EQ(shown.size(), 1u);
            expected += CreationSettingsText(shown[0][3], shown[0][4], shown[0][1]) + "/*!50003 DROP " +
                        kind + " IF EXISTS `" + name + "` */;\nDELIMITER ;;\n" + shown[0][2] +
                        " ;;\nDELIMITER ;\n" + RestoreSettingsText();
        }
    SBackupOptions options;
    options.ADD_DROP_TABLE = 1;
    EXPECT_EQ(RoutinesText(DumpPackages, *m_source, m_db->Name(), 1, options), expected);
    EXPECT_EQ(PackagesOf(*m_source, m_db->Name()), (std::vector<std::string>{"alpha", "zeta"}));
}

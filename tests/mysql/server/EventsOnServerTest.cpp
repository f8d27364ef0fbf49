/*
 * Checks on a real server that events dumped with 0 as the last argument still quote a name
 * holding a backtick, doubling it, both in the versioned DROP line and in the CREATE text.
 */
#include "mysql/DumpEvents.h"

#include "WriterTexts.h"
#include "support/ObjectDumpHelpers.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using namespace testsupport;
using namespace writertext;

class EventsOnServer : public ScratchSourceTest {};

TEST_F(EventsOnServer, NamesThatNeedQuotingWithoutTheQuoteFlag) {
    OpenScratch("events");
    m_server.Exec("CREATE EVENT " + Prefix() + "`ev``1` ON SCHEDULE EVERY 1 DAY DISABLE DO SET @a = 1");
    std::string text = EventsText(*m_source, m_db->Name(), 0);
    EXPECT_NE(text.find("/*!50106 DROP EVENT IF EXISTS `ev``1` */;\nDELIMITER ;;\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("EVENT `ev``1` ON SCHEDULE EVERY 1 DAY"), std::string::npos) << text;
}

// The views in the walk of the dump order, on a server's own views: their definitions and their
// streams each after the views they use, across databases, and the warning lines of the views that
// read a database whose file comes later.

#include "mysql/ViewOrder.h"

#include "RecordingDumpWalk.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using namespace testsupport;
using Events = std::vector<std::string>;

namespace {

// "reports" holds daily (reading app.open_orders) and plain (reading nothing); "app" holds the table
// orders, open_orders (reading it), back (reading reports.plain) and unchosen, a view not chosen.
class ViewOrderOnServer : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string r = "`" + m_reports.Name() + "`.";
        const std::string a = "`" + m_app.Name() + "`.";
        for (const std::string& statement : {
                 "CREATE TABLE " + a + "orders (id INT)",
                 "CREATE VIEW " + a + "open_orders AS SELECT id FROM " + a + "orders",
                 "CREATE VIEW " + r + "daily AS SELECT id FROM " + a + "open_orders",
                 "CREATE VIEW " + r + "plain AS SELECT 1 AS one",
                 "CREATE VIEW " + a + "back AS SELECT one FROM " + r + "plain",
                 "CREATE VIEW " + a + "unchosen AS SELECT id FROM " + r + "daily",
             })
            m_server.Exec(statement);
        m_source = ConnectTo(m_server);
        m_dump.source = m_source.get();
        m_databases = {
            ChosenDatabase(m_reports.Name(), {{"daily", TableType::View}, {"plain", TableType::View}}),
            ChosenDatabase(m_app.Name(), {{"orders", TableType::Table},
                                          {"unchosen", TableType::View},
                                          {"open_orders", TableType::View},
                                          {"back", TableType::View}}),
        };
        m_databases[1].TABLES[1].SELECTED = Selected::NotChosen;
    }

    std::vector<const SDatabaseInfo*> Walked() const { return {&m_databases[0], &m_databases[1]}; }

    TestServer m_server;
    ScratchDatabase m_reports{m_server, "vreports"};
    ScratchDatabase m_app{m_server, "vapp"};
    std::unique_ptr<CMySQLConnection> m_source;
    SDumpSettings m_dump;
    std::vector<SDatabaseInfo> m_databases;
    RecordingDumpWalk m_walk;
    ViewOrder m_order{m_walk, m_walk, m_dump};
};

} // namespace

// The definitions of the chosen views of every database, each after the views it uses in any of
// them, each view's database entered again in the stream.
TEST_F(ViewOrderOnServer, DefinitionsComeEachAfterTheViewsItUses) {
    const std::string r = "enter " + m_reports.Name() + " in stream";
    const std::string a = "enter " + m_app.Name() + " in stream";
    m_order.WriteDefinitions(Walked());
    EXPECT_EQ(m_walk.events,
              (Events{a, "view open_orders", r, "view daily", r, "view plain", a, "view back"}));

    // A database that cannot be entered gets none of its views; an ended dump takes no further view.
    m_walk.events.clear();
    m_walk.unenterable = {m_app.Name()};
    m_walk.endAfter = 4;
    m_order.WriteDefinitions(Walked());
    EXPECT_EQ(m_walk.events, (Events{a, r, "view daily", r, "view plain"}));
}

// A stream per view, each with the stand-in and the definition, in the same order; the stream of a
// view is whole when both steps were taken.
TEST_F(ViewOrderOnServer, StreamsComeEachAfterTheStreamsOfTheViewsItUses) {
    const std::string r = "enter " + m_reports.Name();
    const std::string a = "enter " + m_app.Name();
    m_order.WriteStreams(Walked());
    EXPECT_EQ(m_walk.events,
              (Events{a, "open open_orders_view.sql", "stand-in open_orders", "view open_orders", "whole",
                      r, "open daily_view.sql",       "stand-in daily",       "view daily",       "whole",
                      r, "open plain_view.sql",       "stand-in plain",       "view plain",       "whole",
                      a, "open back_view.sql",        "stand-in back",        "view back",        "whole"}));

    // Ended after a stand-in: its stream is not whole, and no other follows.
    m_walk.events.clear();
    m_walk.endAfter = 3;
    m_order.WriteStreams(Walked());
    EXPECT_EQ(m_walk.events, (Events{a, "open open_orders_view.sql", "stand-in open_orders", "not whole"}));
}

// In a stream per database, a view reading a database whose file comes later is named; in the other
// order the other view is.
TEST_F(ViewOrderOnServer, ViewsReadingALaterFileAreNamed) {
    m_order.WarnOfViewsReadingLaterFiles(m_databases);
    EXPECT_EQ(m_walk.events,
              (Events{"warning " + ViewReadingLaterFileWarning(m_reports.Name(), "daily", m_app.Name())}));

    m_walk.events.clear();
    m_order.WarnOfViewsReadingLaterFiles({m_databases[1], m_databases[0]});
    EXPECT_EQ(m_walk.events,
              (Events{"warning " + ViewReadingLaterFileWarning(m_app.Name(), "back", m_reports.Name())}));
}

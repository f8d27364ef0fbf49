// The MERGE tables in the walk of the dump order, on a server's own MERGE tables: which are deferred
// or named in warning lines when they unite a table of a database the walk writes later, and the
// deferred tables' steps after every database.

#include "mysql/MergeTableOrder.h"

#include "RecordingDumpWalk.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using namespace testsupport;
using Events = std::vector<std::string>;

namespace {

// "merges" holds ab (uniting parts.y1 and its own z1), ac (uniting parts.y2 and parts.y1), own
// (uniting z1 alone), a plain table and z1; "parts" holds y1 and y2.
class MergeTableOrderOnServer : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string m = "`" + m_merges.Name() + "`.";
        const std::string p = "`" + m_parts.Name() + "`.";
        for (const std::string& statement : {
                 "CREATE TABLE " + p + "y1 (id INT) ENGINE=MyISAM",
                 "CREATE TABLE " + p + "y2 (id INT) ENGINE=MyISAM",
                 "CREATE TABLE " + m + "z1 (id INT) ENGINE=MyISAM",
                 "CREATE TABLE " + m + "ab (id INT) ENGINE=MRG_MyISAM UNION=(" + p + "y1, " + m + "z1)",
                 "CREATE TABLE " + m + "ac (id INT) ENGINE=MRG_MyISAM UNION=(" + p + "y2, " + p + "y1)",
                 "CREATE TABLE " + m + "own (id INT) ENGINE=MRG_MyISAM UNION=(" + m + "z1)",
                 "CREATE TABLE " + m + "plain (id INT)",
             })
            m_server.Exec(statement);
        m_source = ConnectTo(m_server);
        m_dump.source = m_source.get();
    }

    SDatabaseInfo Merges() const {
        return ChosenDatabase(m_merges.Name(), {{"ab", TableType::Table},
                                                {"ac", TableType::Table},
                                                {"own", TableType::Table},
                                                {"plain", TableType::Table},
                                                {"z1", TableType::Table}});
    }
    SDatabaseInfo Parts() const {
        return ChosenDatabase(m_parts.Name(), {{"y1", TableType::Table}, {"y2", TableType::Table}});
    }
    // The walk enters the database: the settings write it, with its shortcuts.
    void Plan(const SDatabaseInfo& database, const DumpedDatabases& dumped) {
        m_dump.database = database.DATABASE;
        m_order.Plan(database, CDumpShortcuts::Read(*m_source, database.DATABASE), dumped);
    }

    TestServer m_server;
    ScratchDatabase m_merges{m_server, "mrgowner"};
    ScratchDatabase m_parts{m_server, "mrgparts"};
    std::unique_ptr<CMySQLConnection> m_source;
    SDumpSettings m_dump;
    RecordingDumpWalk m_walk;
    MergeTableOrder m_order{m_walk, m_walk, m_dump};
};

} // namespace

// A stream per database names each MERGE table with each table of a later database it unites, in a
// warning line, and defers none; with the parts first, or the merges' database not written, none is
// named.
TEST_F(MergeTableOrderOnServer, AStreamPerDatabaseNamesThoseUnitingALaterDatabase) {
    const SDatabaseInfo merges = Merges();
    const std::string m = m_merges.Name();
    const std::string p = m_parts.Name();
    SDatabaseInfo mergesNotChosen = merges;
    mergesNotChosen.SELECTED = Selected::NotChosen;
    const struct {
        const char* name;
        std::vector<SDatabaseInfo> walked;
        Events warnings;
    } cases[] = {
        {"the parts later",
         {merges, Parts()},
         {"warning " + MergeTableOfLaterDatabaseWarning(m, "ab", {p, "y1"}),
          "warning " + MergeTableOfLaterDatabaseWarning(m, "ac", {p, "y1"}),
          "warning " + MergeTableOfLaterDatabaseWarning(m, "ac", {p, "y2"})}},
        {"the parts first", {Parts(), merges}, {}},
        {"the merges not written", {mergesNotChosen, Parts()}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_walk.events.clear();
        Plan(merges, DumpedDatabases(c.walked));
        EXPECT_EQ(m_walk.events, c.warnings);
        EXPECT_FALSE(m_order.Deferred(&merges, "ab"));
    }
}

// One stream and the per-object streams defer those tables, naming none, and write their steps after
// every database, their database entered again with its shortcuts; the deferrals are then cleared.
TEST_F(MergeTableOrderOnServer, OtherShapesDeferThemToAfterEveryDatabase) {
    const SDatabaseInfo merges = Merges();
    const SDatabaseInfo parts = Parts();
    const DumpedDatabases partsLater({merges, parts});
    for (const bool inStream : {true, false}) {
        SCOPED_TRACE(inStream ? "one stream" : "a stream per object");
        m_walk.events.clear();
        m_order.DeferOutOfOrder();
        Plan(merges, partsLater);
        for (const auto& [table, deferred] : std::vector<std::pair<std::string, bool>>{
                 {"ab", true}, {"ac", true}, {"own", false}, {"plain", false}, {"z1", false}})
            EXPECT_EQ(m_order.Deferred(&merges, table), deferred) << table;
        EXPECT_FALSE(m_order.Deferred(&parts, "ab")); // a table of another database
        Plan(parts, partsLater);
        EXPECT_EQ(m_walk.events, Events());

        m_order.WriteDeferred(inStream,
                              [&](const std::string& table) { m_walk.events.push_back("steps " + table); });
        EXPECT_EQ(m_walk.events,
                  (Events{"enter " + merges.DATABASE + (inStream ? " in stream" : "") + " with shortcuts",
                          "steps ab", "steps ac"}));
        EXPECT_FALSE(m_order.Deferred(&merges, "ab"));
        m_walk.events.clear();
        m_order.WriteDeferred(inStream,
                              [&](const std::string& table) { m_walk.events.push_back("steps " + table); });
        EXPECT_EQ(m_walk.events, Events());
    }

    // With the parts first nothing waits; an ended dump takes no deferred step.
    Plan(parts, DumpedDatabases({parts, merges}));
    Plan(merges, DumpedDatabases({parts, merges}));
    EXPECT_FALSE(m_order.Deferred(&merges, "ab"));
    Plan(merges, partsLater);
    m_walk.events.clear();
    m_walk.endAfter = 2;
    m_order.WriteDeferred(true, [&](const std::string& table) { m_walk.events.push_back("steps " + table); });
    EXPECT_EQ(m_walk.events, (Events{"enter " + merges.DATABASE + " in stream with shortcuts", "steps ab"}));
}

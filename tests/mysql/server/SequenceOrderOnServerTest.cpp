// The sequences in the walk of the dump order, on a server's own sequences and column defaults: the
// warning lines of the defaults that call a sequence written later or not at all, and the sequences'
// states written again after every table.

#include "mysql/SequenceOrder.h"

#include "RecordingDumpWalk.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using namespace testsupport;
using Events = std::vector<std::string>;

namespace {

// "tables" holds a table whose default calls a sequence of "owner", a table whose default calls its
// own sequence, that sequence (listed after them) and a plain table; "owner" holds the called
// sequence and another one.
class SequenceOrderOnServer : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string t = "`" + m_tables.Name() + "`.";
        const std::string o = "`" + m_owner.Name() + "`.";
        for (const std::string& statement : {
                 "CREATE SEQUENCE " + o + "s",
                 "CREATE SEQUENCE " + o + "other",
                 "CREATE SEQUENCE " + t + "own",
                 "CREATE TABLE " + t + "calls_owner (id INT DEFAULT NEXTVAL(" + o + "s))",
                 "CREATE TABLE " + t + "calls_own (id INT DEFAULT NEXTVAL(" + t + "own))",
                 "CREATE TABLE " + t + "plain (id INT)",
             })
            m_server.Exec(statement);
        m_source = ConnectTo(m_server);
        m_dump.source = m_source.get();
    }

    SDatabaseInfo Tables() const {
        return ChosenDatabase(m_tables.Name(), {{"calls_owner", TableType::Table},
                                                {"calls_own", TableType::Table},
                                                {"own", TableType::Table},
                                                {"plain", TableType::Table}});
    }
    SDatabaseInfo Owner() const {
        return ChosenDatabase(m_owner.Name(), {{"s", TableType::Table}, {"other", TableType::Table}});
    }
    CDumpShortcuts Shortcuts(const SDatabaseInfo& database) const {
        return CDumpShortcuts::Read(*m_source, database.DATABASE);
    }

    TestServer m_server;
    ScratchDatabase m_tables{m_server, "seqtables"};
    ScratchDatabase m_owner{m_server, "seqowner"};
    std::unique_ptr<CMySQLConnection> m_source;
    SDumpSettings m_dump;
    RecordingDumpWalk m_walk;
    SequenceOrder m_order{m_walk, m_walk, m_dump};
};

} // namespace

// Only the default calling the sequence of a database written later, or not written, is named; a
// default calling its own database's sequence never is, nor is a database the walk does not write.
TEST_F(SequenceOrderOnServer, DefaultsCallingASequenceWrittenLaterOrNotAtAllAreNamed) {
    const SDatabaseInfo tables = Tables();
    const SObjectName called{m_owner.Name(), "s"};
    const std::string later =
        "warning " + SequenceOfLaterDatabaseWarning(tables.DATABASE, "calls_owner", called);
    const std::string missing =
        "warning " + SequenceNotInBackupWarning(tables.DATABASE, "calls_owner", called);
    SDatabaseInfo unchosenSequence = Owner();
    unchosenSequence.TABLES[0].SELECTED = Selected::NotChosen;
    SDatabaseInfo tablesNotChosen = tables;
    tablesNotChosen.SELECTED = Selected::NotChosen;
    const struct {
        const char* name;
        std::vector<SDatabaseInfo> walked;
        Events warnings;
    } cases[] = {
        {"the sequence's database later", {tables, Owner()}, {later}},
        {"the sequence's database first", {Owner(), tables}, {}},
        {"the sequence's database not in the walk", {tables}, {missing}},
        {"the sequence not chosen", {unchosenSequence, tables}, {missing}},
        {"the table's database not written", {tablesNotChosen, Owner()}, {}},
    };
    const CDumpShortcuts shortcuts = Shortcuts(tables);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_walk.events.clear();
        m_order.WarnOfCallsOutOfOrder(tables, shortcuts, DumpedDatabases(c.walked));
        EXPECT_EQ(m_walk.events, c.warnings);
    }
}

// The noted sequences of each database, in list order, come again after every table, each database
// entered again: in the stream of the walk, or in a stream of each database's own; the notes are
// then cleared. Without rows nothing is noted.
TEST_F(SequenceOrderOnServer, TheStatesOfTheNotedSequencesComeAgainPerDatabase) {
    const SDatabaseInfo tables = Tables();
    const SDatabaseInfo owner = Owner();
    const std::string t = m_tables.Name();
    const std::string o = m_owner.Name();
    const struct {
        const char* name;
        bool ownStreams;
        Events events;
    } cases[] = {
        {"in the stream",
         false,
         {"enter " + t + " in stream", "sequence state own", "enter " + o + " in stream", "sequence state s",
          "sequence state other"}},
        {"a stream per database",
         true,
         {"enter " + t, "open _sequences.sql", "sequence state own", "whole", "enter " + o,
          "open _sequences.sql", "sequence state s", "sequence state other", "whole"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_walk.events.clear();
        m_order.Note(tables, Shortcuts(tables));
        m_order.Note(owner, Shortcuts(owner));
        m_order.WriteStates(!c.ownStreams, c.ownStreams);
        EXPECT_EQ(m_walk.events, c.events);
        m_walk.events.clear();
        m_order.WriteStates(!c.ownStreams, c.ownStreams);
        EXPECT_EQ(m_walk.events, Events());
    }

    // A database that cannot be entered again gets no states; an ended dump takes no further step.
    m_walk.unenterable = {t};
    m_walk.endAfter = 3;
    m_order.Note(tables, Shortcuts(tables));
    m_order.Note(owner, Shortcuts(owner));
    m_order.WriteStates(true, false);
    EXPECT_EQ(m_walk.events,
              (Events{"enter " + t + " in stream", "enter " + o + " in stream", "sequence state s"}));

    m_walk.events.clear();
    m_walk.endAfter = 0;
    m_dump.options.RECORDS = 0;
    m_order.Note(tables, Shortcuts(tables));
    m_order.WriteStates(true, false);
    EXPECT_EQ(m_walk.events, Events());
}

// The history of system-versioned tables on real servers: the period columns the rows writer finds,
// and a copy of the rows onto destinations that take the history and that cannot.

#include "mysql/DumpTableRows.h"
#include "mysql/TableHistory.h"

#include "engine/CTaskRunLog.h"
#include "model/TaskCodes.h"
#include "support/DumpSettingsFor.h"
#include "support/PrivateTestServer.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <functional>

using testsupport::ScratchDatabase;
using testsupport::TestServer;

namespace {

const char* const kHistoryTable = "CREATE TABLE t (id INT PRIMARY KEY, v VARCHAR(10)) WITH SYSTEM VERSIONING";

// Every row of t, current and history, with its row times.
const char* const kEveryRow =
    "SELECT id, v, ROW_START, ROW_END FROM t FOR SYSTEM_TIME ALL ORDER BY ROW_START, id";

class TableHistoryOnServer : public testing::Test {
protected:
    void SetUp() override {
        m_db = std::make_unique<ScratchDatabase>(m_server, "history");
        m_server.Exec("USE `" + m_db->Name() + "`");
    }

    // The table t with a current row, an old version of it and a deleted row.
    void MakeTableWithHistory() {
        m_server.Exec(kHistoryTable);
        m_server.Exec("INSERT INTO t VALUES (1, 'old'), (2, 'gone')");
        m_server.Exec("UPDATE t SET v = 'new' WHERE id = 1");
        m_server.Exec("DELETE FROM t WHERE id = 2");
    }

    // Copies the rows of t into the table t of the database target of destination, with the
    // settings a run makes as adjust changes them; the warning lines of the copy, which logs no
    // error line.
    std::vector<std::string> CopyRowsOfT(TestServer& destination, const std::string& target,
                                         const std::function<void(SDumpSettings&)>& adjust) {
        auto source = testsupport::ConnectTo(m_server);
        auto writer = testsupport::ConnectTo(destination);
        EXPECT_TRUE(source->SelectDb(m_db->Name()));
        EXPECT_TRUE(writer->SelectDb(target));
        CTaskItem task;
        CTaskRunLog runLog(task);
        SDumpSettings dump =
            testsupport::DumpSettingsFor(source.get(), writer.get(), nullptr, runLog, m_db->Name());
        adjust(dump);
        EXPECT_TRUE(DumpTableRows(dump, "t"));
        std::vector<std::string> warnings;
        for (const STaskLogItem& line : task.GetPendingLog()) {
            EXPECT_NE(line.TYPE, LogType::Error) << line.INFORMATION;
            if (line.TYPE == LogType::Warning)
                warnings.push_back(line.INFORMATION);
        }
        return warnings;
    }

    TestServer m_server;
    std::unique_ptr<ScratchDatabase> m_db;
};

} // namespace

TEST_F(TableHistoryOnServer, ReadsWhetherATableKeepsHistoryAndItsPeriodColumns) {
    const struct {
        const char* table;
        const char* create; // "" for a table that does not exist
        bool versioned;
        const char* rowStart;
        const char* rowEnd;
        bool transactionPrecise;
    } cases[] = {
        {"plain", "CREATE TABLE plain (id INT, g INT AS (id + 1) STORED)", false, "", "", false},
        {"implicit", "CREATE TABLE implicit (id INT) WITH SYSTEM VERSIONING", true, "", "", false},
        {"hidden",
         "CREATE TABLE hidden (id INT, s TIMESTAMP(6) GENERATED ALWAYS AS ROW START INVISIBLE, e "
         "TIMESTAMP(6) "
         "GENERATED ALWAYS AS ROW END INVISIBLE, PERIOD FOR SYSTEM_TIME (s, e)) WITH SYSTEM VERSIONING",
         true, "s", "e", false},
        {"named",
         "CREATE TABLE named (id INT, `start at` TIMESTAMP(6) GENERATED ALWAYS AS ROW START, `end``at` "
         "TIMESTAMP(6) GENERATED ALWAYS AS ROW END, PERIOD FOR SYSTEM_TIME (`start at`, `end``at`)) "
         "WITH SYSTEM VERSIONING",
         true, "start at", "end`at", false},
        {"precise",
         "CREATE TABLE precise (id INT, s BIGINT UNSIGNED GENERATED ALWAYS AS ROW START, e BIGINT UNSIGNED "
         "GENERATED ALWAYS AS ROW END, PERIOD FOR SYSTEM_TIME (s, e)) ENGINE = InnoDB WITH SYSTEM VERSIONING",
         true, "s", "e", true},
        {"missing", "", false, "", "", false},
    };
    auto source = testsupport::ConnectTo(m_server);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        if (*c.create)
            m_server.Exec(c.create);
        STableHistory history;
        history.versioned = !c.versioned; // read over
        ASSERT_TRUE(ReadTableHistory(*source, m_db->Name(), c.table, history));
        EXPECT_EQ(history.versioned, c.versioned);
        EXPECT_EQ(history.rowStart, c.rowStart);
        EXPECT_EQ(history.rowEnd, c.rowEnd);
        EXPECT_EQ(history.transactionPrecise, c.transactionPrecise);
    }
}

// The rows of a table with history copied onto a destination: one that takes history gets every row
// with its row times; one older than MariaDB 10.11, one that refuses to set row times
// (secure_timestamp), and any from a source older than MariaDB 10.11 get the current rows alone, and
// the run a warning line naming the table. No error line either way.
TEST_F(TableHistoryOnServer, ACopyKeepsTheHistoryWhereTheDestinationTakesIt) {
    MakeTableWithHistory();
    const auto everyRow = m_server.Query(kEveryRow);
    ASSERT_EQ(everyRow.size(), 3u);
    const auto currentRows = m_server.Query("SELECT id, v FROM t ORDER BY id");
    testsupport::PrivateTestServer secure({"--secure-timestamp=YES"});

    const struct {
        const char* name;
        TestServer* destination;
        unsigned long sourceVersion;      // 0: the source's own
        unsigned long destinationVersion; // 0: the destination's own
        const char* warning;              // "": the history is kept
    } cases[] = {
        {"takes it", &m_server, 0, 0, ""},
        {"older than 10.11", &m_server, 0, 101000,
         "the destination server cannot insert it (MariaDB 10.11 on)"},
        {"from a source older than 10.11", &m_server, 100600, 0,
         "the source server is older than MariaDB 10.11, which a replay of history needs, and the dump may "
         "be "
         "replayed on such a server"},
        {"refuses row times", &secure.Server(), 0, 0,
         "the destination server refuses to set row times (secure_timestamp)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDatabase target(*c.destination, "historycopy");
        c.destination->Exec("CREATE TABLE `" + target.Name() + "`." + std::string(kHistoryTable).substr(13));
        const std::vector<std::string> warnings =
            CopyRowsOfT(*c.destination, target.Name(), [&c](SDumpSettings& dump) {
                if (c.sourceVersion)
                    dump.version = c.sourceVersion;
                if (c.destinationVersion)
                    dump.destinationVersion = c.destinationVersion;
            });
        const std::string copied = "`" + target.Name() + "`.t";
        if (!*c.warning) {
            EXPECT_EQ(warnings, std::vector<std::string>());
            c.destination->Exec("USE `" + target.Name() + "`");
            EXPECT_EQ(c.destination->Query(kEveryRow), everyRow);
        } else {
            EXPECT_EQ(warnings, std::vector<std::string>{"The history of the system-versioned table " +
                                                         m_db->Name() + ".t is left out: " + c.warning +
                                                         "; only its current rows are kept, and they get new "
                                                         "row start times"});
            EXPECT_EQ(
                c.destination->Query("SELECT id, v FROM " + copied + " FOR SYSTEM_TIME ALL ORDER BY id"),
                currentRows);
        }
        m_server.Exec("USE `" + m_db->Name() + "`");
    }
}

// A copy onto a table of the same rows and history, under the options that write over what the
// destination holds: "DELETE all rows" leaves the table the source's rows and history, each time;
// REPLACE, which takes no row times, leaves the history out with a warning line naming the table
// and replaces the current rows. No error line either way.
TEST_F(TableHistoryOnServer, ACopyOverTheSameRowsKeepsTheSourcesHistoryOrSaysWhyNot) {
    MakeTableWithHistory();
    const auto everyRow = m_server.Query(kEveryRow);
    ASSERT_EQ(everyRow.size(), 3u);
    const auto currentRows = m_server.Query("SELECT id, v FROM t ORDER BY id");

    const struct {
        const char* name;
        bool deleteAll;
        bool replace;
        const char* warning; // "": the history is kept
    } cases[] = {
        {"DELETE all rows", true, false, ""},
        {"REPLACE", false, true, "the task writes REPLACE statements, which take no row times"},
        {"DELETE all rows and REPLACE", true, true,
         "the task writes REPLACE statements, which take no row times"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDatabase target(m_server, "historyover");
        m_server.Exec("CREATE TABLE `" + target.Name() + "`." + std::string(kHistoryTable).substr(13));
        std::vector<std::string> warnings;
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass);
            for (const std::string& warning : CopyRowsOfT(m_server, target.Name(), [&c](SDumpSettings& dump) {
                     dump.options.ADD_DELETE_ALL = c.deleteAll ? 1 : 0;
                     dump.options.USE_REPLACE = c.replace ? 1 : 0;
                 }))
                warnings.push_back(warning);
        }
        m_server.Exec("USE `" + target.Name() + "`");
        if (!*c.warning) {
            EXPECT_EQ(warnings, std::vector<std::string>());
            EXPECT_EQ(m_server.Query(kEveryRow), everyRow);
        } else {
            const std::string warning = "The history of the system-versioned table " + m_db->Name() +
                                        ".t is left out: " + c.warning +
                                        "; only its current rows are kept, and they get new row start times";
            EXPECT_EQ(warnings, std::vector<std::string>(2, warning));
            EXPECT_EQ(m_server.Query("SELECT id, v FROM t ORDER BY id"), currentRows);
        }
        m_server.Exec("USE `" + m_db->Name() + "`");
    }
}

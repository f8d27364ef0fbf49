#include "mysql/CStatementRunner.h"
#include "model/TaskCodes.h"
#include "mysql/CStatementList.h"
#include "mysql/JoinableStatement.h"

#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using testsupport::TestServer;

namespace {

// A scratch database with the table t (a INT, s TEXT) and a connection that uses it.
struct RunnerTable {
    explicit RunnerTable(TestServer& on)
        : db(on, "runner"), destination(testsupport::ConnectTo(on)), server(on) {
        server.Exec("CREATE TABLE `" + db.Name() + "`.t (a INT, s TEXT)");
        EXPECT_TRUE(destination->SelectDb(db.Name()));
    }
    std::string Values() {
        return server.Scalar("SELECT IFNULL(GROUP_CONCAT(a ORDER BY a), '') FROM `" + db.Name() + "`.t");
    }
    testsupport::ScratchDatabase db;
    std::unique_ptr<CMySQLConnection> destination;
    TestServer& server;
};

std::vector<std::string> LogLines(CTaskItem& task) {
    std::vector<std::string> lines;
    for (const STaskLogItem& line : task.TakePendingLog())
        lines.push_back(line.INFORMATION);
    return lines;
}

std::string Refused(const std::string& statement) {
    return "Failed to execute the SQL statement: " + statement;
}

} // namespace

// A query left running is finished before the next list: its refused statement is logged, and with
// go-on the rest of its list runs, before any statement of the next list; without go-on neither the
// rest nor the next list runs.
TEST(StatementRunner, OutstandingQueryIsFinishedBeforeTheNextList) {
    TestServer server;
    const std::vector<std::string> first{"INSERT INTO t (a) VALUES (1)", "INSERT INTO missing VALUES (2)",
                                         "INSERT INTO t (a) VALUES (3)"};
    const std::vector<std::string> second{"INSERT INTO t (a) VALUES (4)", "INSERT INTO missing VALUES (5)"};
    for (int goOn : {0, 1}) {
        SCOPED_TRACE("go on " + std::to_string(goOn));
        RunnerTable table(server);
        CTaskItem task;
        // Queries of at most 60 bytes: the first two statements go together, the third waits.
        CStatementRunner runner(*table.destination, task, 60);
        EXPECT_TRUE(runner.Run(std::vector<std::string>(first), goOn, true));
        EXPECT_TRUE(runner.Outstanding());
        EXPECT_EQ(runner.WaitingStatements(), 1u);
        EXPECT_TRUE(task.GetPendingLog().empty()) << "nothing of it is known yet";
        EXPECT_FALSE(runner.Run(std::vector<std::string>(second), 1, false));
        EXPECT_FALSE(runner.Outstanding());
        const std::vector<std::string> lines = LogLines(task);
        ASSERT_EQ(lines.size(), goOn ? 4u : 2u) << testing::PrintToString(lines);
        EXPECT_EQ(lines[0], Refused(first[1]));
        EXPECT_EQ(lines[1].rfind("Error NO. 1146  ", 0), 0u) << lines[1];
        if (goOn) {
            EXPECT_EQ(lines[2], Refused(second[1]));
        }
        EXPECT_EQ(table.Values(), goOn ? "1,3,4" : "1");
    }
}

// The next list is joined as the session stands after the outstanding query and the statements
// that waited: a SET of sql_mode makes a quote with a backslash end where the server will read it,
// so a text with a ";" after that quote still goes alone (joined, it would delete the rows).
TEST(StatementRunner, NextListIsReadAsTheOutstandingQueryLeftTheSession) {
    TestServer server;
    RunnerTable table(server);
    CTaskItem task;
    CStatementRunner runner(*table.destination, task);
    EXPECT_TRUE(
        runner.Run({"INSERT INTO t (a) VALUES (1)", "SET sql_mode = 'NO_BACKSLASH_ESCAPES'"}, 1, true));
    EXPECT_TRUE(runner.Outstanding());
    EXPECT_EQ(runner.WaitingStatements(), 1u) << "the SET goes with the next list";
    const std::string deleting = "INSERT INTO t (a, s) VALUES (2, 'x\\'); DELETE FROM t; SELECT (')";
    const bool second = runner.Run({deleting, "INSERT INTO t (a) VALUES (3)"}, 1, true);
    const bool collected = runner.Collect();
    EXPECT_FALSE(second && collected);
    EXPECT_FALSE(runner.Outstanding());
    const std::vector<std::string> lines = LogLines(task);
    ASSERT_EQ(lines.size(), 2u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[0], Refused(deleting));
    EXPECT_EQ(lines[1].rfind("Error NO. 1064  ", 0), 0u) << lines[1];
    EXPECT_EQ(table.Values(), "1,3");
}

// A writer that stops between queries leaves nothing running: when the runner, or the statement
// list that flushed soon, goes, the outstanding query is finished (its refusal logged, the rest of
// it run) and the connection takes the next statement.
TEST(StatementRunner, NothingIsLeftOutstandingWhenTheRunnerGoes) {
    TestServer server;
    RunnerTable table(server);
    CTaskItem task;
    {
        CStatementRunner runner(*table.destination, task);
        EXPECT_TRUE(runner.Run({"INSERT INTO t (a) VALUES (1)", "INSERT INTO missing VALUES (2)",
                                "INSERT INTO t (a) VALUES (3)"},
                               1, true));
    }
    std::vector<std::string> lines = LogLines(task);
    ASSERT_EQ(lines.size(), 2u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[0], Refused("INSERT INTO missing VALUES (2)"));
    EXPECT_EQ(table.Values(), "1,3");
    EXPECT_TRUE(table.destination->Query("DELETE FROM t")) << table.destination->Error();

    const std::string lineEnd = "\n";
    {
        CStatementList list(table.destination.get(), nullptr, lineEnd, task);
        for (std::size_t i = 1; i <= kMostJoinedStatements + 1; ++i) {
            list.Add(i == 5 ? "INSERT INTO missing VALUES (5)"
                            : "INSERT INTO t (a) VALUES (" + std::to_string(i) + ")");
            EXPECT_TRUE(list.FlushSoon(";"));
        }
        EXPECT_FALSE(list.Empty()) << "the statement after the full query waits";
    }
    lines = LogLines(task);
    ASSERT_EQ(lines.size(), 2u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[0], Refused("INSERT INTO missing VALUES (5)"));
    EXPECT_TRUE(table.destination->Query("SELECT 1")) << table.destination->Error();
    table.destination->StoreResult();
    EXPECT_EQ(table.server.Scalar("SELECT COUNT(*) FROM `" + table.db.Name() + "`.t"),
              std::to_string(kMostJoinedStatements - 1));
}

// A statement alone, as a large INSERT goes, is left running as well; a CALL's several results are
// all read when it is collected.
TEST(StatementRunner, StatementAloneIsLeftRunningToo) {
    TestServer server;
    RunnerTable table(server);
    server.Exec("CREATE PROCEDURE `" + table.db.Name() + "`.two() BEGIN SELECT 1; SELECT 2; END");
    server.Exec("ALTER TABLE `" + table.db.Name() + "`.t MODIFY s MEDIUMTEXT");
    const std::string large = "INSERT INTO t (a, s) VALUES (1, '" + std::string(kMostJoinedBytes, 'x') + "')";
    CTaskItem task;
    CStatementRunner runner(*table.destination, task);
    EXPECT_TRUE(runner.Run({"INSERT INTO t (a) VALUES (2)", large}, 0, true));
    EXPECT_TRUE(runner.Outstanding());
    EXPECT_TRUE(runner.Run({"CALL two()"}, 0, true));
    EXPECT_TRUE(runner.Outstanding());
    EXPECT_TRUE(runner.Run({"INSERT INTO t (a) VALUES (3)"}, 0, false));
    EXPECT_TRUE(task.GetPendingLog().empty());
    EXPECT_EQ(table.Values(), "1,2,3");
}

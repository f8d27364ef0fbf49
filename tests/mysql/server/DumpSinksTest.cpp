#include "mysql/DumpSinks.h"
#include "engine/CTaskRunLog.h"
#include "model/TaskCodes.h"
#include "mysql/CStatementList.h"
#include "mysql/CStatementRunner.h"
#include "mysql/JoinableStatement.h"
#include "mysql/TextUtil.h"

#include "support/FakeSqlConnection.h"
#include "support/ServerRecord.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using testsupport::ReadWholeFile;
using testsupport::TempFolder;
using testsupport::TestServer;

namespace {

std::string WriteToFile(const std::vector<std::string>& statements, const std::string& terminator,
                        const std::string& lineEnd) {
    TempFolder folder;
    CDumpFile file;
    EXPECT_TRUE(file.Open(folder.File("out.sql")));
    EXPECT_TRUE(WriteStatementsToFile(&file, statements, terminator, lineEnd));
    EXPECT_TRUE(file.Close());
    return ReadWholeFile(folder.File("out.sql"));
}

} // namespace

TEST(DumpSinks, FileSinkTerminatesStatementsButNotCommentsOrShortLines) {
    EXPECT_EQ(WriteToFile({"-- note", "", "SELECT 1"}, ";", "\r\n"), "-- note\r\n\r\nSELECT 1;\r\n");
    EXPECT_EQ(WriteToFile({"x", " -- not a comment"}, ";", "\n"), "x\n -- not a comment;\n");
    EXPECT_EQ(WriteToFile({"DELIMITER ", "CREATE ...", "DELIMITER "}, ";;", "\n"),
              "DELIMITER ;;\nCREATE ...;;\nDELIMITER ;;\n");
    EXPECT_EQ(WriteToFile({}, ";", "\n"), "");
    // Zero bytes and long statements go through whole.
    std::string binary("INSERT \0 x", 10);
    std::string big(3 * CDumpFile::kDefaultBufferSize, 'y');
    EXPECT_EQ(WriteToFile({binary, big}, ";", "\n"), binary + ";\n" + big + ";\n");
}

TEST(DumpSinks, NoSinkWritesNothingAndFails) {
    CTaskItem task;
    CTaskRunLog runLog(task);
    EXPECT_FALSE(WriteStatementsToFile(nullptr, {"SELECT 1"}, ";", "\n"));
    EXPECT_FALSE(ExecuteStatements(nullptr, {"SELECT 1"}, 1, runLog));
    std::string lineEnd = "\n";
    CStatementList list(nullptr, nullptr, lineEnd, runLog);
    list.Add("SELECT 1");
    EXPECT_FALSE(list.Flush(";", 1));
    EXPECT_TRUE(list.Empty());
}

TEST(DumpSinks, FailedWritesFailTheSinkAndStayFailed) {
    CDumpFile file;
    ASSERT_TRUE(file.Open("/dev/full"));
    CTaskItem task;
    CTaskRunLog runLog(task);
    std::string lineEnd = "\n";
    CStatementList list(nullptr, &file, lineEnd, runLog);
    list.Add("SELECT 1");
    // A small statement only reaches the buffer; the writer's last flush writes it out and fails.
    EXPECT_FALSE(list.FinalFlush(";", 1));
    EXPECT_TRUE(file.Failed());
    EXPECT_FALSE(WriteStatementsToFile(&file, {"SELECT 2"}, ";", "\n"));
    EXPECT_FALSE(file.Close());
}

TEST(DumpSinks, SmallBufferWritesTheSameBytes) {
    TempFolder folder;
    CDumpFile file(7);
    ASSERT_TRUE(file.Open(folder.File("small.sql")));
    std::string expected;
    for (int i = 0; i < 50; ++i) {
        std::string piece(static_cast<std::size_t>(i % 13), static_cast<char>('a' + i % 26));
        EXPECT_TRUE(file.Write(piece));
        expected += piece;
    }
    EXPECT_EQ(file.BytesWritten(), expected.size());
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadWholeFile(folder.File("small.sql")), expected);
}

TEST(DumpSinks, ConnectionSinkRunsOnlyStatementsAndReadsTheirResults) {
    TestServer server;
    testsupport::ScratchDatabase db(server, "sinks");
    auto destination = testsupport::ConnectTo(server);
    ASSERT_TRUE(destination->SelectDb(db.Name()));
    CTaskItem task;
    CTaskRunLog runLog(task);
    std::vector<std::string> statements{
        "-- CREATE TABLE never (a int)",
        "",
        "x",
        "delimiter $$",
        "DELIMITER ;",
        "CREATE TABLE t (a int)",
        "SELECT 1",
        std::string("INSERT INTO t VALUES (1)"),
        "SHOW TABLES",
        "INSERT INTO t VALUES (2)",
    };
    EXPECT_TRUE(ExecuteStatements(destination.get(), statements, 0, runLog));
    EXPECT_TRUE(task.GetPendingLog().empty());
    EXPECT_EQ(server.Scalar("SELECT GROUP_CONCAT(a ORDER BY a) FROM `" + db.Name() + "`.t"), "1,2");
    server.Exec("DELETE FROM `" + db.Name() + "`.t");
    EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='" +
                            db.Name() + "' AND TABLE_NAME='never'"),
              "0");
    EXPECT_TRUE(ExecuteStatements(destination.get(), {}, 0, runLog));
    // A procedure that gives several results leaves the connection ready for the next statement.
    server.Exec("CREATE PROCEDURE `" + db.Name() + "`.two() BEGIN SELECT 1; SELECT 2; END");
    EXPECT_TRUE(ExecuteStatements(destination.get(), {"CALL two()", "INSERT INTO t VALUES (3)"}, 0, runLog));
    EXPECT_TRUE(task.GetPendingLog().empty());
    // The word alone is no DELIMITER line: it is sent, and refused.
    EXPECT_FALSE(ExecuteStatements(destination.get(), {"DELIMITER"}, 1, runLog));
}

TEST(DumpSinks, ConnectionSinkLogsRefusedStatementsAndHonoursGoOn) {
    TestServer server;
    testsupport::ScratchDatabase db(server, "goon");
    auto destination = testsupport::ConnectTo(server);
    ASSERT_TRUE(destination->SelectDb(db.Name()));
    server.Exec("CREATE TABLE `" + db.Name() + "`.t (a int)");
    const std::vector<std::string> statements{"INSERT INTO t VALUES (1)", "INSERT INTO missing VALUES (2)",
                                              "INSERT INTO t VALUES (3)"};
    for (int goOn : {0, 1}) {
        server.Exec("DELETE FROM `" + db.Name() + "`.t");
        CTaskItem task;
        CTaskRunLog runLog(task);
        EXPECT_FALSE(ExecuteStatements(destination.get(), statements, goOn, runLog));
        auto log = task.GetPendingLog();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].TYPE, LogType::Error);
        EXPECT_EQ(log[0].INFORMATION, "Failed to execute the SQL statement: INSERT INTO missing VALUES (2)");
        EXPECT_EQ(log[1].TYPE, LogType::Error);
        EXPECT_EQ(log[1].INFORMATION.rfind("Error NO. 1146  ", 0), 0u) << log[1].INFORMATION;
        EXPECT_EQ(server.Scalar("SELECT GROUP_CONCAT(a ORDER BY a) FROM `" + db.Name() + "`.t"),
                  goOn ? "1,3" : "1");
    }
}

namespace {

// A scratch database with the table t (a INT, s TEXT) and a connection that uses it.
struct SinkTable {
    explicit SinkTable(TestServer& on)
        : db(on, "joined"), destination(testsupport::ConnectTo(on)), server(on) {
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

} // namespace

// Statements that go out together in one query fail one by one, as when each went alone: the
// refused statement is logged with the very error it gets alone (a syntax error quotes what follows
// it, which must not be its neighbours), the statements before it ran, and with go-on the ones after
// it still run, a second refusal included; without go-on none of them does. Result sets in between
// are read and skipped.
TEST(DumpSinks, JoinedStatementsFailOneByOne) {
    TestServer server;
    struct Case {
        std::vector<std::string> statements;
        const char* stopped; // the values left without go-on, and with it
        const char* wentOn;
        std::size_t refusals; // with go-on
    };
    const std::vector<Case> cases{
        {{"INSERT INTO t (a) VALUES (1)", "INSERT INTO t (a) VALUES (2", "INSERT INTO t (a) VALUES (3)"},
         "1",
         "1,3",
         1},
        {{"INSERT INTO missing VALUES (1)", "INSERT INTO t (a) VALUES (2)", "INSERT INTO t (a) VALUES (3)"},
         "",
         "2,3",
         1},
        {{"CREATE UNIQUE INDEX u ON t (a)", "INSERT INTO t (a) VALUES (1)", "INSERT INTO t (a) VALUES (1)"},
         "1",
         "1",
         1},
        {{"INSERT INTO t (a) VALUES (1)", "SELECT a, s FROM t", "INSERT INTO t (a) VALUES (2)",
          "SELECT nosuch FROM t", "SELECT 1 UNION SELECT 2", "INSERT INTO t (a) VALUES (3)",
          "SELECT a FROM t WHERE", "INSERT INTO t (a) VALUES (4)"},
         "1,2",
         "1,2,3,4",
         2},
    };
    SinkTable table(server);
    auto recreate = [&] {
        ASSERT_TRUE(table.destination->Query("DROP TABLE t"));
        ASSERT_TRUE(table.destination->Query("CREATE TABLE t (a INT, s TEXT)"));
    };
    for (const Case& c : cases) {
        for (int goOn : {0, 1}) {
            SCOPED_TRACE(c.statements[1] + ", go on " + std::to_string(goOn));
            // What the statements do one query each.
            CTaskItem aloneTask;
            CTaskRunLog aloneLog(aloneTask);
            for (std::size_t i = 0; i < c.statements.size(); ++i)
                if (!ExecuteStatements(table.destination.get(), {c.statements[i]}, goOn, aloneLog) &&
                    goOn == 0)
                    break;
            EXPECT_EQ(table.Values(), goOn ? c.wentOn : c.stopped);
            const std::vector<std::string> aloneLines = LogLines(aloneTask);
            EXPECT_EQ(aloneLines.size(), 2 * (goOn ? c.refusals : 1));
            recreate();

            CTaskItem task;
            CTaskRunLog runLog(task);
            EXPECT_FALSE(ExecuteStatements(table.destination.get(), c.statements, goOn, runLog));
            EXPECT_EQ(LogLines(task), aloneLines);
            EXPECT_EQ(table.Values(), goOn ? c.wentOn : c.stopped);
            recreate();
        }
    }
}

// What goes out together must mean what it meant alone: a routine body and text that holds ";"
// outside quoted text go alone with the multi-statement mode off (two statements in one are
// refused as before, even after joined ones), a line comment at a statement's end swallows nothing,
// and under NO_BACKSLASH_ESCAPES and in sjis a quote is read as the session reads it.
TEST(DumpSinks, JoiningKeepsWhatStatementsMean) {
    TestServer server;
    SinkTable table(server);
    const std::string twoInOne = "INSERT INTO t (a) VALUES (10); INSERT INTO t (a) VALUES (11)";
    const std::vector<std::string> statements{
        "INSERT INTO t (a, s) VALUES (1, 'semi;colon'), (2, 'it\\'s \\\\')",
        "CREATE PROCEDURE p() BEGIN INSERT INTO t (a) VALUES (3); INSERT INTO t (a) VALUES (4); END",
        "CALL p()",
        "INSERT INTO t (a) VALUES (5) -- five",
        "INSERT INTO t (a) VALUES (6)",
        twoInOne,
        "INSERT INTO t (a) VALUES (7)",
        "SET sql_mode = 'NO_BACKSLASH_ESCAPES'",
        "INSERT INTO t (a) VALUES (8)",
        "INSERT INTO t (a, s) VALUES (9, 'x\\'); DELETE FROM t; SELECT (')",
        "INSERT INTO t (a) VALUES (12)",
    };
    CTaskItem task;
    CTaskRunLog runLog(task);
    EXPECT_FALSE(ExecuteStatements(table.destination.get(), statements, 1, runLog));
    // Both texts with a ";" of their own are refused whole, as ever: the second because under
    // NO_BACKSLASH_ESCAPES its first quoted text ends before the ";" (joined, it would delete the rows).
    const std::vector<std::string> lines = LogLines(task);
    ASSERT_EQ(lines.size(), 4u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "Failed to execute the SQL statement: " + twoInOne);
    EXPECT_EQ(lines[1].rfind("Error NO. 1064  ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "Failed to execute the SQL statement: " + statements[9]);
    EXPECT_EQ(lines[3].rfind("Error NO. 1064  ", 0), 0u) << lines[3];
    EXPECT_EQ(table.Values(), "1,2,3,4,5,6,7,8,12");
    EXPECT_EQ(
        server.Scalar("SELECT GROUP_CONCAT(s ORDER BY a SEPARATOR '|') FROM `" + table.db.Name() + "`.t"),
        "semi;colon|it's \\");

    // In sjis the bytes 0x95 0x5C are one character: the quote after them ends the text.
    SinkTable sjis(server);
    const std::string sjisText = "INSERT INTO t (a) VALUES (('\x95\x5c')); DELETE FROM t; SELECT (')";
    EXPECT_FALSE(ExecuteStatements(
        sjis.destination.get(),
        {"SET NAMES sjis", "INSERT INTO t (a) VALUES (1)", sjisText, "INSERT INTO t (a) VALUES (2)"}, 1,
        runLog));
    const std::vector<std::string> sjisLines = LogLines(task);
    ASSERT_EQ(sjisLines.size(), 2u) << testing::PrintToString(sjisLines);
    EXPECT_EQ(sjisLines[1].rfind("Error NO. 1064  ", 0), 0u) << sjisLines[1];
    EXPECT_EQ(sjis.Values(), "1,2");
}

// Statements flushed soon wait in the list, up to the limit of one query, and go out with the next
// flush; a refusal among them does not stop the rest, whatever that flush's go-on says.
TEST(DumpSinks, FlushSoonWaitsForTheNextFlushOrAFullQuery) {
    TestServer server;
    SinkTable table(server);
    CTaskItem task;
    CTaskRunLog runLog(task);
    std::string lineEnd = "\n";
    CStatementList list(table.destination.get(), nullptr, lineEnd, runLog);
    for (const char* statement :
         {"INSERT INTO t (a) VALUES (1)", "INSERT INTO missing VALUES (2)", "INSERT INTO t (a) VALUES (3)"}) {
        list.Add(statement);
        EXPECT_TRUE(list.FlushSoon(";"));
    }
    EXPECT_EQ(table.Values(), "");
    list.Add("INSERT INTO missing VALUES (4)");
    list.Add("INSERT INTO t (a) VALUES (5)");
    EXPECT_FALSE(list.FinalFlush(";", 0));
    EXPECT_EQ(table.Values(), "1,3");
    const std::vector<std::string> lines = LogLines(task);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Failed to execute the SQL statement: INSERT INTO missing VALUES (2)");
    EXPECT_EQ(lines[2], "Failed to execute the SQL statement: INSERT INTO missing VALUES (4)");

    server.Exec("DELETE FROM `" + table.db.Name() + "`.t");
    for (std::size_t i = 1; i <= kMostJoinedStatements; ++i) {
        list.Add("INSERT INTO t (a) VALUES (" + std::to_string(i) + ")");
        EXPECT_TRUE(list.FlushSoon(";"));
    }
    EXPECT_TRUE(list.Empty()) << "a full query went out";
    EXPECT_TRUE(list.FinalFlush(";", 0));
    EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM `" + table.db.Name() + "`.t"),
              std::to_string(kMostJoinedStatements));
}

TEST(DumpSinks, LoggedStatementIsCut) {
    TestServer server;
    auto destination = testsupport::ConnectTo(server);
    CTaskItem task;
    CTaskRunLog runLog(task);
    std::string huge = "SELECT * FROM no_such_database.t WHERE a = '" + std::string(5000, 'z') + "'";
    EXPECT_FALSE(ExecuteStatements(destination.get(), {huge}, 1, runLog));
    auto log = task.GetPendingLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].INFORMATION, "Failed to execute the SQL statement: " + huge.substr(0, 200) + "...");
}

// A deadlock rolls back only the statement when no transaction is open: it is sent again, and the
// task goes on without an error. Inside a transaction, or when the server keeps refusing, the
// failure stands and is logged.
TEST(DumpSinks, StatementRolledBackAsDeadlockIsRetriedOnlyOutsideATransaction) {
    const std::string alter = "/*!40000 ALTER TABLE `payment` ENABLE KEYS */";
    const struct {
        bool inTransaction;
        unsigned deadlocks;
        bool succeeds;
        std::size_t sends;
    } cases[] = {{false, 1, true, 2}, {false, 4, true, 5}, {false, 100, false, 5}, {true, 1, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("in transaction " + std::to_string(c.inTransaction) + ", deadlocks " +
                     std::to_string(c.deadlocks));
        testsupport::FakeSqlConnection connection;
        connection.SetInTransaction(c.inTransaction);
        connection.Refuse(alter, 1213, "Deadlock found when trying to get lock; try restarting transaction",
                          c.deadlocks);
        CTaskItem task;
        CTaskRunLog runLog(task);
        EXPECT_EQ(ExecuteStatements(&connection, {alter, "SELECT 1"}, 0, runLog), c.succeeds);
        EXPECT_EQ(connection.SentStartingWith(alter).size(), c.sends);
        EXPECT_EQ(connection.SentStartingWith("SELECT 1").size(), c.succeeds ? 1u : 0u);
        const auto log = task.GetPendingLog();
        if (c.succeeds) {
            EXPECT_TRUE(log.empty());
        } else {
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(log[1].INFORMATION,
                      "Error NO. 1213  Deadlock found when trying to get lock; try restarting transaction");
        }
    }
}

// A real session tells whether a transaction is open.
TEST(DumpSinks, ConnectionTellsWhetherATransactionIsOpen) {
    TestServer server;
    auto connection = testsupport::ConnectTo(server);
    const struct {
        const char* statement;
        bool inTransaction;
    } steps[] = {{"SELECT 1", false},        {"BEGIN", true},
                 {"SELECT 1", true},         {"COMMIT", false},
                 {"SET autocommit=0", true}, {"SET autocommit=1", false}};
    CTaskItem task;
    CTaskRunLog runLog(task);
    for (const auto& step : steps) {
        ASSERT_TRUE(ExecuteStatements(connection.get(), {step.statement}, 0, runLog)) << step.statement;
        EXPECT_EQ(connection->InTransaction(), step.inTransaction) << step.statement;
    }
}

namespace {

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
        SinkTable table(server);
        CTaskItem task;
        CTaskRunLog runLog(task);
        // Queries of at most 60 bytes: the first two statements go together, the third waits.
        CStatementRunner runner(*table.destination, runLog, 60);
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
    SinkTable table(server);
    CTaskItem task;
    CTaskRunLog runLog(task);
    CStatementRunner runner(*table.destination, runLog);
    EXPECT_TRUE(
        runner.Run({"INSERT INTO t (a) VALUES (1)", "SET sql_mode = 'NO_BACKSLASH_ESCAPES'"}, 1, true));
    EXPECT_TRUE(runner.Outstanding());
    EXPECT_EQ(runner.WaitingStatements(), 1u) << "the SET goes with the next list";
    const std::string deleting = "INSERT INTO t (a, s) VALUES (2, 'x\\'); DELETE FROM t; SELECT (')";
    const bool second = runner.Run({deleting, "INSERT INTO t (a) VALUES (3)"}, 1, true);
    const bool finished = runner.Finish();
    EXPECT_FALSE(second && finished);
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
    SinkTable table(server);
    CTaskItem task;
    CTaskRunLog runLog(task);
    {
        CStatementRunner runner(*table.destination, runLog);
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
        CStatementList list(table.destination.get(), nullptr, lineEnd, runLog);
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
    SinkTable table(server);
    server.Exec("CREATE PROCEDURE `" + table.db.Name() + "`.two() BEGIN SELECT 1; SELECT 2; END");
    server.Exec("ALTER TABLE `" + table.db.Name() + "`.t MODIFY s MEDIUMTEXT");
    const std::string large = "INSERT INTO t (a, s) VALUES (1, '" + std::string(kMostJoinedBytes, 'x') + "')";
    CTaskItem task;
    CTaskRunLog runLog(task);
    CStatementRunner runner(*table.destination, runLog);
    EXPECT_TRUE(runner.Run({"INSERT INTO t (a) VALUES (2)", large}, 0, true));
    EXPECT_TRUE(runner.Outstanding());
    EXPECT_TRUE(runner.Run({"CALL two()"}, 0, true));
    EXPECT_TRUE(runner.Outstanding());
    EXPECT_TRUE(runner.Run({"INSERT INTO t (a) VALUES (3)"}, 0, false));
    EXPECT_TRUE(task.GetPendingLog().empty());
    EXPECT_EQ(table.Values(), "1,2,3");
}

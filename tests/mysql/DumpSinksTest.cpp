/*
 * Tests where statements end up. WriteStatementsToFile appends a terminator and line end to each
 * statement and writes through CDumpFile's buffer; ExecuteStatements sends them to a connection,
 * reads their results, logs refused ones and retries deadlocks outside a transaction.
 * CStatementList gathers statements and flushes them to whichever sink it holds. Some tests use a
 * FakeSqlConnection that records what is sent, others a real TestServer with a scratch database,
 * and StatementForLog shortens long statements for the log.
 */
#include "mysql/DumpSinks.h"
#include "model/TaskCodes.h"
#include "mysql/CStatementList.h"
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

// The file is read back only after Close, so bytes still in the buffer are part of what is
// compared.
std::string WriteToFile(const std::vector<std::string>& statements, const std::string& terminator,
                        const std::string& lineEnd) {
    TempFolder folder;
    CDumpFile file;
    EXPECT_TRUE(file.Open(folder.File("out.sql")));
    CTaskItem task;
    EXPECT_TRUE(WriteStatementsToFile(&file, statements, terminator, lineEnd, task));
    EXPECT_TRUE(file.Close());
    return ReadWholeFile(folder.File("out.sql"));
}

} // namespace

TEST(DumpSinks, FileSinkTerminatesStatementsButNotCommentsOrShortLines) {
    // Comment lines and empty lines get only the line end; ' -- not a comment' starts with a space
    // and so is treated as a statement.
    EXPECT_EQ(WriteToFile({"-- note", "", "SELECT 1"}, ";", "\r\n"), "-- note\r\n\r\nSELECT 1;\r\n");
    EXPECT_EQ(WriteToFile({"x", " -- not a comment"}, ";", "\n"), "x\n -- not a comment;\n");
    // A DELIMITER line gets the terminator right after its trailing space, declaring the delimiter
    // the following statements use; an empty list gives an empty file.
    EXPECT_EQ(WriteToFile({"DELIMITER ", "CREATE ...", "DELIMITER "}, ";;", "\n"),
              "DELIMITER ;;\nCREATE ...;;\nDELIMITER ;;\n");
    EXPECT_EQ(WriteToFile({}, ";", "\n"), "");
    // Zero bytes and long statements go through whole.
    std::string binary("INSERT \0 x", 10);
    // Three buffers' worth makes a single write larger than the buffer.
    std::string big(3 * CDumpFile::kDefaultBufferSize, 'y');
    EXPECT_EQ(WriteToFile({binary, big}, ";", "\n"), binary + ";\n" + big + ";\n");
}

TEST(DumpSinks, NoSinkWritesNothingAndFails) {
    CTaskItem task;
    // A null file, a null connection or a list without sinks all fail; the list is still emptied
    // after its failed Flush.
    EXPECT_FALSE(WriteStatementsToFile(nullptr, {"SELECT 1"}, ";", "\n", task));
    EXPECT_FALSE(ExecuteStatements(nullptr, {"SELECT 1"}, 1, task));
    std::string lineEnd = "\n";
    CStatementList list(nullptr, nullptr, lineEnd, task);
    list.Add("SELECT 1");
    EXPECT_FALSE(list.Flush(";", 1));
    EXPECT_TRUE(list.Empty());
}

TEST(DumpSinks, FailedWritesFailTheSinkAndStayFailed) {
    CDumpFile file;
    // /dev/full opens but refuses every write.
    ASSERT_TRUE(file.Open("/dev/full"));
    CTaskItem task;
    std::string lineEnd = "\n";
    CStatementList list(nullptr, &file, lineEnd, task);
    list.Add("SELECT 1");
    // A small statement only reaches the buffer; the writer's last flush writes it out and fails.
    EXPECT_FALSE(list.FinalFlush(";", 1));
    EXPECT_TRUE(file.Failed());
    // Once the file has failed, later writes fail as well and Close reports it.
    EXPECT_FALSE(WriteStatementsToFile(&file, {"SELECT 2"}, ";", "\n", task));
    EXPECT_FALSE(file.Close());
}

TEST(DumpSinks, SmallBufferWritesTheSameBytes) {
    TempFolder folder;
    // A 7-byte buffer with pieces of 0 to 12 bytes crosses the buffer edge many times;
    // BytesWritten counts every byte handed in, checked before Close.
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
    // The comment, the empty line, the lone x and DELIMITER lines of either case are never sent,
    // or x would be refused and logged. The results of SELECT and SHOW are read so the following
    // INSERT can run.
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
    EXPECT_TRUE(ExecuteStatements(destination.get(), statements, 0, task));
    EXPECT_TRUE(task.GetPendingLog().empty());
    EXPECT_EQ(server.Scalar("SELECT GROUP_CONCAT(a ORDER BY a) FROM `" + db.Name() + "`.t"), "1,2");
    server.Exec("DELETE FROM `" + db.Name() + "`.t");
    // The commented-out CREATE TABLE left no table behind.
    EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='" +
                            db.Name() + "' AND TABLE_NAME='never'"),
              "0");
    // An empty list succeeds.
    EXPECT_TRUE(ExecuteStatements(destination.get(), {}, 0, task));
    // A procedure that gives several results leaves the connection ready for the next statement.
    server.Exec("CREATE PROCEDURE `" + db.Name() + "`.two() BEGIN SELECT 1; SELECT 2; END");
    // Without draining every result of CALL two(), the INSERT after it could not be sent.
    EXPECT_TRUE(ExecuteStatements(destination.get(), {"CALL two()", "INSERT INTO t VALUES (3)"}, 0, task));
    EXPECT_TRUE(task.GetPendingLog().empty());
    // The word alone is no DELIMITER line: it is sent, and refused.
    EXPECT_FALSE(ExecuteStatements(destination.get(), {"DELIMITER"}, 1, task));
}

TEST(DumpSinks, ConnectionSinkLogsRefusedStatementsAndHonoursGoOn) {
    TestServer server;
    testsupport::ScratchDatabase db(server, "goon");
    auto destination = testsupport::ConnectTo(server);
    ASSERT_TRUE(destination->SelectDb(db.Name()));
    server.Exec("CREATE TABLE `" + db.Name() + "`.t (a int)");
    const std::vector<std::string> statements{"INSERT INTO t VALUES (1)", "INSERT INTO missing VALUES (2)",
                                              "INSERT INTO t VALUES (3)"};
    // Each refusal logs two errors: the statement, then the server's number and message. With goOn
    // 0 the third insert is skipped, leaving only 1; with goOn 1 it runs too, yet the call still
    // returns false.
    for (int goOn : {0, 1}) {
        server.Exec("DELETE FROM `" + db.Name() + "`.t");
        CTaskItem task;
        EXPECT_FALSE(ExecuteStatements(destination.get(), statements, goOn, task));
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

TEST(DumpSinks, LoggedStatementIsCut) {
    TestServer server;
    auto destination = testsupport::ConnectTo(server);
    CTaskItem task;
    std::string huge = "SELECT * FROM no_such_database.t WHERE a = '" + std::string(5000, 'z') + "'";
    EXPECT_FALSE(ExecuteStatements(destination.get(), {huge}, 1, task));
    auto log = task.GetPendingLog();
    ASSERT_EQ(log.size(), 2u);
    // The 5000-byte statement is logged as its first 200 bytes and '...'.
    EXPECT_EQ(log[0].INFORMATION, "Failed to execute the SQL statement: " + huge.substr(0, 200) + "...");
}

// No line holds more than 200 bytes of a statement, and none cuts a character in two.
TEST(StatementForLog, KeepsTheBeginningOfALongStatementOnACharacterBoundary) {
    // Exactly 200 bytes stay whole with no marker.
    EXPECT_EQ(StatementForLog(std::string(200, 'a')), std::string(200, 'a'));
    EXPECT_EQ(StatementForLog(std::string(201, 'a')), std::string(200, 'a') + "...");
    // A two-byte character across the 200th byte stays out whole.
    const std::string text = std::string(199, 'a') + "\xc3\xa9" + std::string(50, 'b');
    // The two-byte character starts at byte 200, so the cut falls back to byte 199.
    EXPECT_EQ(StatementForLog(text), std::string(199, 'a') + "...");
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
        // The fake refuses the statement c.deadlocks times with error 1213.
        connection.Refuse(alter, 1213, "Deadlock found when trying to get lock; try restarting transaction",
                          c.deadlocks);
        CTaskItem task;
        EXPECT_EQ(ExecuteStatements(&connection, {alter, "SELECT 1"}, 0, task), c.succeeds);
        EXPECT_EQ(connection.SentStartingWith(alter).size(), c.sends);
        // goOn is 0, so SELECT 1 is sent only when the ALTER finally succeeds.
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
    for (const auto& step : steps) {
        ASSERT_TRUE(ExecuteStatements(connection.get(), {step.statement}, 0, task)) << step.statement;
        EXPECT_EQ(connection->InTransaction(), step.inTransaction) << step.statement;
    }
}

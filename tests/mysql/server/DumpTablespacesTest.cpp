/*
 * Checks the dump of logfile groups and tablespaces, mostly against a FakeSqlConnection that
 * answers queries by their opening words and records what was sent, and once against a real test
 * server. Each test sets answers for the two INFORMATION_SCHEMA.FILES queries, the logfile groups
 * first and the tablespaces second, and runs DumpTablespaces or DumpTablespacesOfDatabases with
 * settings that write to a captured file. It then compares the captured text and, where it
 * matters, the statements the connection received.
 */
#include "mysql/DumpTablespaces.h"

#include "engine/CTaskRunLog.h"
#include "support/DumpCapture.h"
#include "support/DumpSettingsFor.h"
#include "support/ObjectDumpHelpers.h"
#include "support/SampleDatabases.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Each call builds a fresh task and run log and returns what the run wrote. expectedResult lets a
// test check a failing run too, because EXPECT_EQ records a mismatch without leaving the function.
std::string TablespacesText(CSqlConnection& source, const std::string& condition,
                            bool expectedResult = true) {
    DumpCapture capture;
    CTaskItem task;
    CTaskRunLog runLog(task);
    EXPECT_EQ(DumpTablespaces(DumpSettingsFor(&source, nullptr, capture.File(), runLog), condition),
              expectedResult);
    return capture.Text();
}

// The columns follow the SELECT list of the logfile group query, in order, and the rows give their
// values by position.
FakeResult LogfileGroups(std::vector<FakeRow> rows) {
    return FakeTable({"LOGFILE_GROUP_NAME", "FILE_NAME", "TOTAL_EXTENTS", "INITIAL_SIZE", "ENGINE", "EXTRA"},
                     std::move(rows));
}

FakeResult Tablespaces(std::vector<FakeRow> rows) {
    return FakeTable(
        {"TABLESPACE_NAME", "FILE_NAME", "LOGFILE_GROUP_NAME", "EXTENT_SIZE", "INITIAL_SIZE", "ENGINE"},
        std::move(rows));
}

// The text expected for AnswerSpaces' two rows: the first file of ts gives the CREATE with its
// logfile group and extent size, and the second gives an ALTER that adds only the datafile,
// initial size and engine.
const std::string kSpaces =
    "-- Tablespace: ts\n"
    "CREATE TABLESPACE `ts`  ADD DATAFILE 'd1'  USE LOGFILE GROUP `lg`  EXTENT_SIZE x  "
    "INITIAL_SIZE j  ENGINE=e;\n"
    "ALTER TABLESPACE `ts`  ADD DATAFILE 'd2'  INITIAL_SIZE j  ENGINE=e;\n";

void AnswerSpaces(FakeSqlConnection& source) {
    source.Answer("SELECT DISTINCT TABLESPACE_NAME",
                  Tablespaces({{"ts", "d1", "lg", "x", "j", "e"}, {"ts", "d2", "lg", "x", "j", "e"}}));
}

} // namespace

TEST(DumpTablespaces, GroupsAndTablespacesWithTheirFiles) {
    FakeSqlConnection source;
    // The first row's EXTRA holds a second setting after the semicolon, and only b reaches the
    // CREATE. The second row's own UNDO_BUFFER_SIZE is not written into its ALTER.
    source.Answer("SELECT LOGFILE_GROUP_NAME",
                  LogfileGroups({{"lg", "u1", "1", "i", "e", "UNDO_BUFFER_SIZE=b;X=1"},
                                 {"lg", "u2", "1", "i", "e", "UNDO_BUFFER_SIZE=b"}}));
    AnswerSpaces(source);
    EXPECT_EQ(TablespacesText(source, ""),
              "-- Logfile group: lg\n"
              "CREATE LOGFILE GROUP `lg`  ADD UNDOFILE 'u1'  UNDO_BUFFER_SIZE b  INITIAL_SIZE i  ENGINE=e;\n"
              "ALTER LOGFILE GROUP `lg`  ADD UNDOFILE 'u2'  INITIAL_SIZE i  ENGINE=e;\n" +
                  kSpaces);
    EXPECT_EQ(source.Sent(),
              (std::vector<std::string>{
                  "SELECT LOGFILE_GROUP_NAME, FILE_NAME, TOTAL_EXTENTS, INITIAL_SIZE, ENGINE, EXTRA FROM "
                  "INFORMATION_SCHEMA.FILES WHERE FILE_TYPE = 'UNDO LOG' AND FILE_NAME IS NOT NULL AND "
                  "LOGFILE_GROUP_NAME IS NOT NULL GROUP BY LOGFILE_GROUP_NAME, FILE_NAME, ENGINE ORDER "
                  "BY LOGFILE_GROUP_NAME",
                  "SELECT DISTINCT TABLESPACE_NAME, FILE_NAME, LOGFILE_GROUP_NAME, EXTENT_SIZE, "
                  "INITIAL_SIZE, ENGINE FROM INFORMATION_SCHEMA.FILES WHERE FILE_TYPE = 'DATAFILE' ORDER "
                  "BY TABLESPACE_NAME, LOGFILE_GROUP_NAME"}));
}

TEST(DumpTablespaces, AGroupWithoutUndoBufferSizeEndsTheGroups) {
    // For each EXTRA without UNDO_BUFFER_SIZE (another key, empty, NULL), lg gets only its comment
    // line and no statement, and lh's row after it is not written. The tablespaces still follow.
    for (FakeValue extra : {FakeValue("CLUSTER=1"), FakeValue(""), FakeValue(std::nullopt)}) {
        FakeSqlConnection source;
        source.Answer("SELECT LOGFILE_GROUP_NAME",
                      LogfileGroups({{"lg", "u1", "1", "i", "e", extra},
                                     {"lh", "u3", "1", "i", "e", "UNDO_BUFFER_SIZE=b"}}));
        AnswerSpaces(source);
        EXPECT_EQ(TablespacesText(source, ""), "-- Logfile group: lg\n" + kSpaces) << extra.value_or("NULL");
    }
}

TEST(DumpTablespaces, NamesCannotBreakOutOfTheirPlaces) {
    FakeSqlConnection source;
    source.Answer("SELECT LOGFILE_GROUP_NAME", LogfileGroups({}));
    // The name holds a backtick and a newline. In the identifier the backtick is doubled; in the
    // comment line the newline becomes a space, so the rest cannot start a line of its own. The
    // file name's quote is escaped with a backslash.
    source.Answer("SELECT DISTINCT TABLESPACE_NAME",
                  Tablespaces({{"t`s\nDROP DATABASE x", "it's.dat", "lg", "x", "j", "e"}}));
    EXPECT_EQ(TablespacesText(source, ""),
              "-- Tablespace: t`s DROP DATABASE x\nCREATE TABLESPACE `t``s\nDROP DATABASE x`  ADD DATAFILE "
              "'it\\'s.dat'  USE LOGFILE GROUP `lg`  EXTENT_SIZE x  INITIAL_SIZE j  ENGINE=e;\n");
}

TEST(DumpTablespaces, TheDatabasesConditionRestrictsBothQueries) {
    FakeSqlConnection source;
    // The prefix "SELECT" matches both queries, and the empty result leaves the capture empty.
    source.Answer("SELECT", LogfileGroups({}));
    CTaskItem task;
    CTaskRunLog runLog(task);
    DumpCapture capture;
    EXPECT_TRUE(
        DumpTablespacesOfDatabases(DumpSettingsFor(&source, nullptr, capture.File(), runLog), {"a", "b'c"}));
    EXPECT_EQ(capture.Text(), "");
    // b'c is escaped as b\'c inside the IN list. The logfile group query is narrowed through the
    // datafiles of the tablespaces that those databases' partitions use.
    const std::string condition = " AND TABLESPACE_NAME IN (SELECT DISTINCT TABLESPACE_NAME FROM "
                                  "INFORMATION_SCHEMA.PARTITIONS WHERE TABLE_SCHEMA IN ('a','b\\'c'))";
    ASSERT_EQ(source.Sent().size(), 2u);
    EXPECT_NE(source.Sent()[0].find(" AND LOGFILE_GROUP_NAME IN (SELECT DISTINCT LOGFILE_GROUP_NAME FROM "
                                    "INFORMATION_SCHEMA.FILES WHERE FILE_TYPE = 'DATAFILE'" +
                                    condition + ") GROUP BY"),
              std::string::npos)
        << source.Sent()[0];
    EXPECT_NE(source.Sent()[1].find("WHERE FILE_TYPE = 'DATAFILE'" + condition + " ORDER BY"),
              std::string::npos)
        << source.Sent()[1];
}

// Each run refuses one of the two queries. Refusing the tablespace query after a usable group row
// shows that nothing read so far is written, and the run reports false.
TEST(DumpTablespaces, FailedQueriesWriteNothing) {
    for (const char* refused : {"SELECT LOGFILE_GROUP_NAME", "SELECT DISTINCT TABLESPACE_NAME"}) {
        FakeSqlConnection source;
        source.Refuse(refused);
        source.Answer("SELECT LOGFILE_GROUP_NAME",
                      LogfileGroups({{"lg", "u1", "1", "i", "e", "UNDO_BUFFER_SIZE=b"}}));
        AnswerSpaces(source);
        EXPECT_EQ(TablespacesText(source, "", 0), "") << refused;
    }
}

TEST(DumpTablespaces, AServerWithoutTablespacesWritesNothing) {
    // A fresh server holds no undo files or datafiles, so both the full dump and the one narrowed
    // to a database write nothing.
    TestServer server;
    auto source = ConnectTo(server);
    EXPECT_EQ(TablespacesText(*source, ""), "");
    DumpCapture capture;
    CTaskItem task;
    CTaskRunLog runLog(task);
    EXPECT_TRUE(DumpTablespacesOfDatabases(DumpSettingsFor(source.get(), nullptr, capture.File(), runLog),
                                           {testsupport::Awkward().name}));
    EXPECT_EQ(capture.Text(), "");
}

/*
 * Checks DumpTableRows, which reads one table's rows from a source connection and turns them into
 * INSERT text, either into a dump file or run on a destination connection. PlainOptions, RowsRun
 * and RowsSettings build the settings for one run, and RowsText captures what a file sink
 * received. A real TestServer covers real column types, character sets, sessions and replays.
 * FakeSqlConnection answers SHOW COLUMNS and SELECT with scripted or generated results, so the
 * cases can check the exact text, which queries were sent, the log lines, and how many rows the
 * target held while the rows were still being read.
 */
#include "mysql/DumpTableRows.h"

#include "engine/CTaskRunLog.h"
#include "mysql/DumpNames.h"

#include "support/DumpCapture.h"
#include "support/DumpSettingsFor.h"
#include "support/FakeSqlConnection.h"
#include "support/SampleDatabases.h"
#include "support/ServerRecord.h"
#include "support/ServerSessions.h"
#include "support/TaskTestEnvironment.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

using testsupport::DumpCapture;
using testsupport::FakeField;
using testsupport::FakeResult;
using testsupport::FakeRow;
using testsupport::FakeShowColumns;
using testsupport::FakeSqlConnection;
using testsupport::QueryScalar;
using testsupport::ScratchDatabase;
using testsupport::TestServer;

namespace {

// Options with every switch of the rows writer off.
SBackupOptions PlainOptions() {
    // Only the six switches below are set; every other field keeps its SBackupOptions default.
    // With those defaults the baseline case still writes plain INSERT INTO, so neither REPLACE,
    // DELAYED nor IGNORE is on by default.
    SBackupOptions options;
    options.ADD_DELETE_ALL = 0;
    options.ADD_LOCK_TABLES = 0;
    options.DISABLE_KEYS = 0;
    options.SET_AUTOCOMMIT_ZERO = 0;
    options.USE_INSERT_ROWS = 0;
    options.BLOB_TO_HEX_CODE = 0;
    return options;
}

// The knobs of one run. The defaults are PlainOptions, a default buffer (no batching), default
// tuning (no pause), names quoted, and "\n" after each statement.
struct RowsRun {
    SBackupOptions options = PlainOptions();
    SBufferOptions buffer;
    SIniSettings tuning;
    // 1 wraps table names in backticks; 0 writes them bare, as the "names not quoted" case shows
    // with "INSERT INTO t VALUES".
    int quote = 1;
    std::string lineEnd = "\n";
};

// The settings of the run's rows of the database from source into the file or onto destination.
SDumpSettings RowsSettings(const RowsRun& run, CSqlConnection& source, CSqlConnection* destination,
                           CDumpFile* file, IRunLog& runLog, const std::string& database,
                           const std::string& target = "") {
    // DumpSettingsFor fills in the connections, the sink, the log and the names. The run's
    // options, buffer and tuning are assigned afterwards, so they replace whatever it put there.
    SDumpSettings dump = testsupport::DumpSettingsFor(&source, destination, file, runLog, database,
                                                      run.lineEnd, run.quote, target);
    dump.options = run.options;
    dump.buffer = run.buffer;
    dump.tuning = run.tuning;
    return dump;
}

// The destination is null, so the rows go only into the capture file. The text is returned even
// when the step is expected to fail (expectedResult false), which lets the cases check what was
// written before the failure. The task and its log are local, so log lines are dropped.
std::string RowsText(CSqlConnection& source, const std::string& database, const std::string& table,
                     const RowsRun& run = RowsRun(), bool expectedResult = true) {
    DumpCapture capture;
    CTaskItem task;
    CTaskRunLog runLog(task);
    EXPECT_EQ(DumpTableRows(RowsSettings(run, source, nullptr, capture.File(), runLog, database), table),
              expectedResult);
    return capture.Text();
}

// A scratch database holding the table t of three rows: a number, a text and a binary value.
class RowsFixture : public ::testing::Test {
protected:
    // Each case gets its own scratch database and source connection, so deleting or adding tables
    // here does not reach other cases.
    void SetUp() override {
        m_db = std::make_unique<ScratchDatabase>(m_server, "rows");
        m_server.Exec("CREATE TABLE `" + m_db->Name() + "`.t (f double, s varchar(10), b varbinary(10))");
        // The rows are chosen for their edge cases. 'a''b' stores a'b, which must be escaped. Row
        // 2 holds a NULL text and an empty binary value. -0.5 is a negative fraction, and 0x41 is
        // the single byte 'A'.
        m_server.Exec("INSERT INTO `" + m_db->Name() +
                      "`.t VALUES (1,'a''b',0x00FF),(2,NULL,''),(-0.5,'x',0x41)");
        m_source = testsupport::ConnectTo(m_server);
        // The dump's SELECT names the table without its database (see
        // ProcOfTheSystemDatabaseLeavesOutSys), so the source must have the database selected.
        ASSERT_TRUE(m_source->SelectDb(m_db->Name()));
    }
    std::string Text(const RowsRun& run) { return RowsText(*m_source, m_db->Name(), "t", run); }

    // Declared first, so it is destroyed last, after the database and the connection that use it.
    TestServer m_server;
    std::unique_ptr<ScratchDatabase> m_db;
    std::unique_ptr<CMySQLConnection> m_source;
};

} // namespace

TEST_F(RowsFixture, EachOptionChangesTheText) {
    // Expected pieces. The quote in a'b is escaped with a backslash, binary values become hex
    // literals, and the empty binary value is written as '' rather than as hex.
    const std::string row1 = "(1,'a\\'b',0x00FF)", row2 = "(2,NULL,'')", row3 = "(-0.5,'x',0x41)";
    const std::string insert = "INSERT INTO `t` VALUES ";
    // With two rows per statement, rows 1 and 2 share the first INSERT and row 3 gets one of its
    // own.
    const std::string rows = insert + row1 + "," + row2 + ";\n" + insert + row3 + ";\n";
    // Each case names one change to the baseline run and the whole text that change must give.
    struct Case {
        const char* name;
        std::function<void(RowsRun&)> change;
        std::string expected;
    } cases[] = {
        {"two rows per statement", [](RowsRun&) {}, rows},
        {"one row per statement", [](RowsRun& r) { r.options.USE_INSERT_ROWS = 0; },
         insert + row1 + ";\n" + insert + row2 + ";\n" + insert + row3 + ";\n"},
        {"zero rows per statement", [](RowsRun& r) { r.options.NUMBER_OF_INSERT_ROWS = 0; },
         insert + row1 + ";\n" + insert + row2 + ";\n" + insert + row3 + ";\n"},
        {"more rows than the table", [](RowsRun& r) { r.options.NUMBER_OF_INSERT_ROWS = 10; },
         insert + row1 + "," + row2 + "," + row3 + ";\n"},
        {"binary as strings", [](RowsRun& r) { r.options.BLOB_TO_HEX_CODE = 0; },
         insert + "(1,'a\\'b','\\0\xFF'),(2,NULL,'');\n" + insert + "(-0.5,'x','A');\n"},
        {"replace", [](RowsRun& r) { r.options.USE_REPLACE = 1; },
         "REPLACE INTO `t` VALUES " + row1 + "," + row2 + ";\nREPLACE INTO `t` VALUES " + row3 + ";\n"},
        {"delayed", [](RowsRun& r) { r.options.USE_INSERT_DELAYED = 1; },
         "INSERT DELAYED INTO `t` VALUES " + row1 + "," + row2 + ";\nINSERT DELAYED INTO `t` VALUES " + row3 +
             ";\n"},
        {"ignore", [](RowsRun& r) { r.options.USE_INSERT_IGNORE = 1; },
         "INSERT IGNORE INTO `t` VALUES " + row1 + "," + row2 + ";\nINSERT IGNORE INTO `t` VALUES " + row3 +
             ";\n"},
        {"replace delayed ignore",
         [](RowsRun& r) {
             // All three words together appear in the order REPLACE DELAYED IGNORE, with one
             // keyword line per statement as usual.
             r.options.USE_REPLACE = r.options.USE_INSERT_DELAYED = r.options.USE_INSERT_IGNORE = 1;
         },
         "REPLACE DELAYED IGNORE INTO `t` VALUES " + row1 + "," + row2 +
             ";\nREPLACE DELAYED IGNORE INTO `t` VALUES " + row3 + ";\n"},
        {"delete all", [](RowsRun& r) { r.options.ADD_DELETE_ALL = 1; }, "DELETE FROM `t`;\n" + rows},
        {"lock tables", [](RowsRun& r) { r.options.ADD_LOCK_TABLES = 1; },
         "LOCK TABLES `t` WRITE;\n" + rows + "UNLOCK TABLES;\n"},
        {"disable keys", [](RowsRun& r) { r.options.DISABLE_KEYS = 1; },
         "/*!40000 ALTER TABLE `t` DISABLE KEYS */;\n" + rows + "/*!40000 ALTER TABLE `t` ENABLE KEYS */;\n"},
        {"autocommit", [](RowsRun& r) { r.options.SET_AUTOCOMMIT_ZERO = 1; },
         "set autocommit=0;\n" + rows + "commit;\n"},
        {"every opening and closing statement",
         [](RowsRun& r) {
             // Opening statements come in the order DELETE, LOCK, DISABLE KEYS, autocommit.
             // Closing ones are ENABLE KEYS, UNLOCK, commit, so commit comes after UNLOCK TABLES.
             r.options.ADD_DELETE_ALL = r.options.ADD_LOCK_TABLES = r.options.DISABLE_KEYS =
                 r.options.SET_AUTOCOMMIT_ZERO = 1;
         },
         "DELETE FROM `t`;\nLOCK TABLES `t` WRITE;\n/*!40000 ALTER TABLE `t` DISABLE KEYS */;\nset "
         "autocommit=0;\n" +
             rows + "/*!40000 ALTER TABLE `t` ENABLE KEYS */;\nUNLOCK TABLES;\ncommit;\n"},
        {"switch not exactly 1", [](RowsRun& r) { r.options.ADD_DELETE_ALL = r.options.USE_REPLACE = 2; },
         rows},
        {"full inserts are not consulted", [](RowsRun& r) { r.options.USE_FULL_INSERT = 1; }, rows},
        {"names not quoted", [](RowsRun& r) { r.quote = 0; },
         "INSERT INTO t VALUES " + row1 + "," + row2 + ";\nINSERT INTO t VALUES " + row3 + ";\n"},
        {"line end", [](RowsRun& r) { r.lineEnd = "\r\n"; },
         insert + row1 + "," + row2 + ";\r\n" + insert + row3 + ";\r\n"},
        {"buffer mode 1",
         [](RowsRun& r) { r.buffer.BUFFER_MODE = BufferMode::Batches, r.buffer.BUFFER_SIZE = 2; }, rows},
        {"buffer mode 2", [](RowsRun& r) { r.buffer.BUFFER_MODE = BufferMode::WholeTable; }, rows},
        {"pause before each row", [](RowsRun& r) { r.tuning.nDelay = 5; }, rows},
    };
    // Each case starts from the baseline (multi-row on, two rows, hex binary) and then applies its
    // own change. That is why "one row per statement" has to switch USE_INSERT_ROWS back off.
    for (const Case& c : cases) {
        RowsRun run;
        run.options.USE_INSERT_ROWS = 1;
        run.options.NUMBER_OF_INSERT_ROWS = 2;
        run.options.BLOB_TO_HEX_CODE = 1;
        c.change(run);
        // The buffer modes and the pause cases expect the baseline text: into a file they change
        // only timing, never bytes.
        EXPECT_EQ(Text(run), c.expected) << c.name;
    }
}

TEST_F(RowsFixture, EmptyTableGetsOnlyTheSurroundingStatements) {
    // With no rows, no INSERT is written at all, not even an empty VALUES list.
    m_server.Exec("DELETE FROM `" + m_db->Name() + "`.t");
    RowsRun run;
    run.options.ADD_LOCK_TABLES = 1;
    // The lock statements still surround the empty table. With only the default switches the
    // output is the empty string.
    EXPECT_EQ(Text(run), "LOCK TABLES `t` WRITE;\nUNLOCK TABLES;\n");
    EXPECT_EQ(Text(RowsRun()), "");
}

TEST_F(RowsFixture, RowsAreReadInTheDumpCharacterSetAndTheSettingComesBack) {
    m_server.Exec("CREATE TABLE `" + m_db->Name() + "`.u (s varchar(10) CHARACTER SET utf8mb4)");
    // A four-byte character that latin1 cannot hold. It only comes back intact if the rows are
    // read in a Unicode character set rather than the session's latin1.
    m_server.Exec("INSERT INTO `" + m_db->Name() + "`.u VALUES ('\xF0\x9F\x98\x80\xC3\xA9')");
    ASSERT_TRUE(m_source->Query("SET NAMES latin1"));
    EXPECT_EQ(RowsText(*m_source, m_db->Name(), "u"),
              "INSERT INTO `u` VALUES ('\xF0\x9F\x98\x80\xC3\xA9');\n");
    // The session's result character set is restored after the dump. A later query on this
    // connection would otherwise read in the dump's set.
    EXPECT_EQ(QueryScalar(*m_source, "SELECT @@character_set_results"), "latin1");

    // Versions decide the character set, and below 4.1.0 nothing is switched.
    for (auto [version, expected] : {std::pair{40099ul, ""}, {40100ul, "utf8"}, {50503ul, "utf8mb4"}}) {
        // A fake server of the given version. SHOW COLUMNS is answered but SELECT is not, so the
        // step fails (hence expectedResult 0). Only the statements that were sent are checked.
        FakeSqlConnection source(version);
        source.Answer("SHOW COLUMNS", FakeShowColumns({"a"}));
        RowsText(source, "d", "t", RowsRun(), 0); // the fake has no rows for it
        auto switches = source.SentStartingWith("SET @dorvane_saved_results");
        // At 40099, below 4.1.0, no switch is sent. At 40100 and at 50503 exactly one is sent.
        ASSERT_EQ(switches.size(), *expected ? 1u : 0u) << version;
        if (*expected) {
            // The switch names the chosen character set in quotes, for example 'utf8mb4' for
            // version 50503.
            EXPECT_NE(switches[0].find(std::string("'") + expected + "'"), std::string::npos) << switches[0];
        }
    }
}

TEST_F(RowsFixture, NoBackslashEscapesInTheSessionDoesNotChangeTheEscaping) {
    m_server.Exec("CREATE TABLE `" + m_db->Name() + "`.e (s varchar(20))");
    // The SQL literal 'a\\''b\nc' stores a, backslash, quote, b, newline, c.
    m_server.Exec("INSERT INTO `" + m_db->Name() + "`.e VALUES ('a\\\\''b\\nc')");
    ASSERT_TRUE(m_source->Query("SET SESSION sql_mode='NO_BACKSLASH_ESCAPES'"));
    // Even with the session under NO_BACKSLASH_ESCAPES, the dump escapes that value as a\\\'b\nc,
    // with the backslash doubled, the quote as \' and the newline as \n.
    EXPECT_EQ(RowsText(*m_source, m_db->Name(), "e"), "INSERT INTO `e` VALUES ('a\\\\\\'b\\nc');\n");
}

TEST(DumpTableRows, NumbersAndTheirExceptions) {
    TestServer server;
    ScratchDatabase db(server, "numbers");
    server.Exec("CREATE TABLE `" + db.Name() + "`.n (i int, d decimal(6,2), f float, b bigint)");
    server.Exec("INSERT INTO `" + db.Name() + "`.n VALUES (0,12.50,0.25,-7),(-3,-0.50,-0.5,0),(NULL,0,0,1)");
    auto source = testsupport::ConnectTo(server);
    ASSERT_TRUE(source->SelectDb(db.Name()));
    // Numbers are written unquoted, as the server sends them. DECIMAL(6,2) gives 0.00 for 0, and a
    // NULL int gives NULL.
    EXPECT_EQ(RowsText(*source, db.Name(), "n"), "INSERT INTO `n` VALUES (0,12.50,0.25,-7);\n"
                                                 "INSERT INTO `n` VALUES (-3,-0.50,-0.5,0);\n"
                                                 "INSERT INTO `n` VALUES (NULL,0.00,0,1);\n");

    // What no current server sends: the old DECIMAL type, and texts that are no numbers.
    FakeResult numbers;
    numbers.fields = {FakeField("old", MYSQL_TYPE_DECIMAL, NUM_FLAG),
                      FakeField("d", MYSQL_TYPE_DOUBLE, NUM_FLAG),
                      FakeField("e", MYSQL_TYPE_DOUBLE, NUM_FLAG)};
    // Each row holds an old DECIMAL value, a DOUBLE text that is infinite or not a number, and a
    // DOUBLE text that is odd but kept.
    numbers.rows = {{"12.50", "inf", "-0"}, {"-1", "nan", "  12"}, {"0.5", "-inf", ""}};
    FakeSqlConnection fake;
    fake.Answer("SHOW COLUMNS", FakeShowColumns({"old", "d", "e"}));
    fake.Answer("SELECT", numbers);
    // The old DECIMAL type is quoted like text. The inf, nan and -inf texts become NULL. "-0" and
    // "  12" are written unquoted as they came. An empty numeric text is written as ''.
    EXPECT_EQ(RowsText(fake, "d", "t"), "INSERT INTO `t` VALUES ('12.50',NULL,-0);\n"
                                        "INSERT INTO `t` VALUES ('-1',NULL,  12);\n"
                                        "INSERT INTO `t` VALUES ('0.5',NULL,'');\n");
}

TEST(DumpTableRows, TwentyFiveRowsByTen) {
    TestServer server;
    ScratchDatabase db(server, "rows25");
    server.Exec("CREATE TABLE `" + db.Name() + "`.s AS SELECT seq FROM `" + db.Name() + "`.seq_1_to_25");
    auto source = testsupport::ConnectTo(server);
    ASSERT_TRUE(source->SelectDb(db.Name()));
    RowsRun run;
    run.options.USE_INSERT_ROWS = 1;
    run.options.NUMBER_OF_INSERT_ROWS = 10;
    std::string text = RowsText(*source, db.Name(), "s", run);
    std::string expected;
    for (int first : {1, 11, 21}) {
        expected += "INSERT INTO `s` VALUES ";
        // With first = 21, i runs over 21..25. A comma follows every row while i < 29 and i < 25,
        // so rows 21..24 get one and 25 ends the statement.
        for (int i = first; i < first + 10 && i <= 25; ++i)
            expected += "(" + std::to_string(i) + ")" + (i < first + 9 && i < 25 ? "," : "");
        expected += ";\n";
    }
    EXPECT_EQ(text, expected);
}

TEST(DumpTableRows, StatementsEndNearOneMegabyteWithoutSplittingRows) {
    TestServer server;
    ScratchDatabase db(server, "bigrows");
    const std::string t = "`" + db.Name() + "`.big";
    server.Exec("CREATE TABLE " + t + " (id int PRIMARY KEY, v longtext)");
    // 30 rows of 100000 bytes each, about 3 MB, which is too much for one statement.
    server.Exec("INSERT INTO " + t + " SELECT seq, REPEAT(CHAR(65 + seq % 26), 100000) FROM `" + db.Name() +
                "`.seq_1_to_30");
    // A single 2.5 MB row, which cannot fit under the limit even alone, followed by a small row.
    server.Exec("INSERT INTO " + t + " VALUES (31, REPEAT('z', 2500000)), (32, 'small')");
    auto source = testsupport::ConnectTo(server);
    ASSERT_TRUE(source->SelectDb(db.Name()));
    RowsRun run;
    run.options.USE_INSERT_ROWS = 1;
    run.options.NUMBER_OF_INSERT_ROWS = 1000;
    std::string text = RowsText(*source, db.Name(), "big", run);

    std::vector<std::string> statements;
    // Splitting on ";\n" is enough here, since the values hold only letters and digits.
    for (std::size_t start = 0, end; (end = text.find(";\n", start)) != std::string::npos; start = end + 2)
        statements.push_back(text.substr(start, end - start));
    ASSERT_GE(statements.size(), 5u);
    int rows = 0;
    for (const std::string& statement : statements) {
        int inStatement = 0;
        // Counts the "),(" between rows; the ++ after the loop adds the first row.
        for (std::size_t at = 0; (at = statement.find("),(", at)) != std::string::npos; ++at)
            ++inStatement;
        ++inStatement;
        rows += inStatement;
        // Only a single row larger than the limit makes a larger statement.
        if (inStatement > 1) {
            // A statement with two or more rows must stay within kMostInsertBytes. Rows are never
            // split, so a lone oversized row is exempt from the limit.
            EXPECT_LE(statement.size(), kMostInsertBytes);
        }
        EXPECT_EQ(statement.rfind("INSERT INTO `big` VALUES (", 0), 0u);
    }
    // Every one of the 32 rows appears exactly once across the statements.
    EXPECT_EQ(rows, 32);
    // Each statement fits a packet of a little more than 1 MB, except the one with the large row.
    ScratchDatabase copy(server, "bigcopy");
    server.Exec("CREATE TABLE `" + copy.Name() + "`.big LIKE " + t);
    // Replays the text through the client into a copy. Equal checksums mean each statement was
    // accepted and carried its rows whole.
    EXPECT_EQ(server.RunClient(text, copy.Name()), 0);
    EXPECT_EQ(testsupport::TableChecksums(server, copy.Name()),
              testsupport::TableChecksums(server, db.Name()));
}

TEST(DumpTableRows, ConnectionSinkGoesOnInsideTheTableAndStopsInItsFinalGroup) {
    TestServer server;
    ScratchDatabase source_db(server, "goonsrc");
    ScratchDatabase target(server, "goondst");
    server.Exec("CREATE TABLE `" + source_db.Name() + "`.k (id int PRIMARY KEY) AS SELECT seq AS id FROM `" +
                source_db.Name() + "`.seq_1_to_5");
    server.Exec("CREATE TABLE `" + target.Name() + "`.k (id int PRIMARY KEY)");
    auto source = testsupport::ConnectTo(server);
    auto destination = testsupport::ConnectTo(server);
    ASSERT_TRUE(source->SelectDb(source_db.Name()));
    ASSERT_TRUE(destination->SelectDb(target.Name()));
    struct Case {
        std::uint8_t mode;
        std::string kept;
    } cases[] = {
        {0, "1,2,3,4,5"}, // the refused row 2 is logged, the rest runs
        {1, "1,2,3,4,5"}, // groups of two rows: the first group goes on
        {2, "1,2"},       // the whole table is the final group: it stops at row 2
    };
    for (const Case& c : cases) {
        server.Exec("DELETE FROM `" + target.Name() + "`.k");
        // Row 2 is already in the target, so the one-row INSERT of row 2 is refused as a duplicate
        // key.
        server.Exec("INSERT INTO `" + target.Name() + "`.k VALUES (2)");
        SBackupOptions options = PlainOptions();
        // ENABLE KEYS is the closing statement. In mode 2 the stop at row 2 keeps it from running.
        options.DISABLE_KEYS = 1; // a closing statement that the stop leaves out
        SBufferOptions buffer;
        buffer.BUFFER_MODE = c.mode;
        buffer.BUFFER_SIZE = 2;
        CTaskItem task;
        CTaskRunLog runLog(task);
        RowsRun run;
        run.options = options;
        run.buffer = buffer;
        run.lineEnd = "\r\n";
        // The step fails in every mode because one statement was refused. Only what ran before and
        // after it differs.
        EXPECT_FALSE(DumpTableRows(
            RowsSettings(run, *source, destination.get(), nullptr, runLog, source_db.Name(), target.Name()),
            "k"))
            << int(c.mode);
        EXPECT_EQ(server.Scalar("SELECT GROUP_CONCAT(id ORDER BY id) FROM `" + target.Name() + "`.k"), c.kept)
            << int(c.mode);
        auto log = task.GetPendingLog();
        // Each refusal gives two log lines, the refused statement and the server's error.
        ASSERT_EQ(log.size(), 2u) << int(c.mode);
        EXPECT_EQ(log[0].INFORMATION, "Failed to execute the SQL statement: INSERT INTO `k` VALUES (2)");
    }
}

TEST(DumpTableRows, BufferModesDecideWhenAConnectionRunsTheStatements) {
    TestServer server;
    ScratchDatabase target(server, "buffered");
    server.Exec("CREATE TABLE `" + target.Name() + "`.t (id int)");
    auto destination = testsupport::ConnectTo(server);
    ASSERT_TRUE(destination->SelectDb(target.Name()));
    // Without a buffer (0 or an unknown mode) and without a pause, the statements wait to go out
    // together, a few hundred at a time (here all six at the end); with a pause each goes at once.
    struct Case {
        std::uint8_t mode;
        std::int32_t size;
        // seen[i] is the target's row count just before row i + 1 is handed out.
        std::vector<std::string> seen; // rows in the target while row 1, 2, ... is read
        std::int32_t delay = 0;
    } cases[] = {
        {0, 200, {"0", "0", "0", "0", "0", "0"}},  {1, 3, {"0", "0", "0", "3", "3", "3"}},
        {1, 0, {"0", "1", "2", "3", "4", "5"}},    {2, 3, {"0", "0", "0", "0", "0", "0"}},
        {7, 3, {"0", "0", "0", "0", "0", "0"}},    {0, 200, {"0", "1", "2", "3", "4", "5"}, 1},
        {7, 3, {"0", "1", "2", "3", "4", "5"}, 1},
    };
    for (const Case& c : cases) {
        server.Exec("DELETE FROM `" + target.Name() + "`.t");
        std::vector<std::string> seen;
        FakeResult rows;
        rows.fields = {FakeField("id", MYSQL_TYPE_LONG, NUM_FLAG)};
        // The generator reads the target's count on each call, so it records how far the writer
        // had got while the source was still giving rows.
        rows.generator = [&](std::size_t index, FakeRow& row) {
            if (index >= 6)
                return false;
            seen.push_back(server.Scalar("SELECT COUNT(*) FROM `" + target.Name() + "`.t"));
            row = {std::to_string(index + 1)};
            return true;
        };
        FakeSqlConnection source;
        source.Answer("SHOW COLUMNS", FakeShowColumns({"id"}));
        source.Answer("SELECT", rows);
        SBufferOptions buffer;
        buffer.BUFFER_MODE = c.mode;
        buffer.BUFFER_SIZE = c.size;
        CTaskItem task;
        CTaskRunLog runLog(task);
        RowsRun run;
        run.buffer = buffer;
        run.lineEnd = "\r\n";
        run.tuning.nDelay = c.delay;
        // Whatever the timing, all six rows arrive and the step succeeds.
        EXPECT_TRUE(DumpTableRows(
            RowsSettings(run, source, destination.get(), nullptr, runLog, "d", target.Name()), "t"));
        EXPECT_EQ(seen, c.seen) << int(c.mode) << " " << c.size << " " << c.delay;
        EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM `" + target.Name() + "`.t"), "6");
    }
}

TEST(DumpTableRows, MemoryDoesNotGrowWithTheTable) {
    // A table of about 40 MB made on demand; while it is read, what was read before must have
    // left the process: into the file, or into the destination.
    const std::size_t rowCount = 400;
    const std::string value(100000, 'v');
    // The rows are made one at a time on demand, so the 40 MB table is never held by the fake
    // itself.
    auto makeRows = [&](std::function<void(std::size_t)> probe) {
        FakeResult rows;
        rows.fields = {FakeField("v")};
        // probe is copied into the generator because it is makeRows' own parameter and is gone
        // once makeRows returns. value and rowCount outlive the dump and are taken by reference.
        rows.generator = [&, probe](std::size_t index, FakeRow& row) {
            if (index >= rowCount)
                return false;
            probe(index);
            row = {value};
            return true;
        };
        return rows;
    };
    RowsRun run;
    run.options.USE_INSERT_ROWS = 1;
    // Even with the whole table as one buffer group, the rows read so far must already have left
    // memory.
    run.buffer.BUFFER_MODE = BufferMode::WholeTable;

    DumpCapture capture;
    std::uint64_t onDiskAtTheEnd = 0;
    FakeSqlConnection fileSource;
    fileSource.Answer("SHOW COLUMNS", FakeShowColumns({"v"}));
    fileSource.Answer("SELECT", makeRows([&](std::size_t index) {
                          if (index == rowCount - 1) {
                              // Measured when the last row (index 399) is handed out. It must
                              // exceed (400 - 20) * 100000 = 38,000,000 bytes, so at most about 20
                              // rows' worth were still held back.
                              struct stat info {};
                              stat(capture.Path().c_str(), &info);
                              onDiskAtTheEnd = static_cast<std::uint64_t>(info.st_size);
                          }
                      }));
    CTaskItem task;
    CTaskRunLog runLog(task);
    EXPECT_TRUE(DumpTableRows(RowsSettings(run, fileSource, nullptr, capture.File(), runLog, "d"), "t"));
    EXPECT_GT(onDiskAtTheEnd, (rowCount - 20) * value.size());
    std::string statement = "INSERT INTO `t` VALUES ";
    for (int i = 0; i < 10; ++i)
        statement += (i ? ",('" : "('") + value + "')";
    std::string text = capture.Text();
    // 400 rows at ten per statement make 40 statements, each followed by ";\n", which is the 2
    // added here.
    ASSERT_EQ(text.size(), rowCount / 10 * (statement.size() + 2));
    for (std::size_t at = 0; at < text.size(); at += statement.size() + 2)
        ASSERT_EQ(text.compare(at, statement.size() + 2, statement + ";\n"), 0) << at;

    TestServer server;
    ScratchDatabase target(server, "memory");
    server.Exec("CREATE TABLE `" + target.Name() + "`.t (v mediumtext)");
    auto destination = testsupport::ConnectTo(server);
    ASSERT_TRUE(destination->SelectDb(target.Name()));
    std::string inTargetAtTheEnd;
    FakeSqlConnection connectionSource;
    connectionSource.Answer("SHOW COLUMNS", FakeShowColumns({"v"}));
    connectionSource.Answer("SELECT", makeRows([&](std::size_t index) {
                                if (index == rowCount - 1)
                                    inTargetAtTheEnd =
                                        server.Scalar("SELECT COUNT(*) FROM `" + target.Name() + "`.t");
                            }));
    EXPECT_TRUE(DumpTableRows(
        RowsSettings(run, connectionSource, destination.get(), nullptr, runLog, "d", target.Name()), "t"));
    // When the last row is handed out, the target must already hold all rows except those that
    // kMostHeldStatementBytes can hold (divided by 100000 bytes a row), with 10 more allowed.
    EXPECT_GE(std::stoul(inTargetAtTheEnd), rowCount - kMostHeldStatementBytes / value.size() - 10);
    EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM `" + target.Name() + "`.t"), std::to_string(rowCount));
}

TEST(DumpTableRows, BrokenRowStreamsFailTheStep) {
    FakeResult rows;
    rows.fields = {FakeField("a", MYSQL_TYPE_LONG, NUM_FLAG), FakeField("b")};
    rows.rows = {{"1", "x"}, {"2", "y"}};
    // Both rows arrive, then the stream reports an error.
    rows.failAtEnd = true;
    FakeSqlConnection failing;
    failing.Answer("SHOW COLUMNS", FakeShowColumns({"a", "b"}));
    failing.Answer("SELECT", rows);
    RowsRun run;
    run.options.ADD_LOCK_TABLES = 1;
    // The rows that arrived and the closing statements are written; the step fails all the same.
    EXPECT_EQ(RowsText(failing, "d", "t", run, 0),
              "LOCK TABLES `t` WRITE;\nINSERT INTO `t` VALUES (1,'x');\nINSERT INTO `t` VALUES (2,'y');\n"
              "UNLOCK TABLES;\n");

    rows.failAtEnd = false;
    // The result describes fewer fields than its rows carry. LOCK TABLES is written, and then no
    // rows and no UNLOCK.
    rows.describedFields = 1;
    FakeSqlConnection undescribed;
    undescribed.Answer("SHOW COLUMNS", FakeShowColumns({"a", "b"}));
    undescribed.Answer("SELECT", rows);
    EXPECT_EQ(RowsText(undescribed, "d", "t", run, 0), "LOCK TABLES `t` WRITE;\n");

    FakeSqlConnection refused;
    refused.Answer("SHOW COLUMNS", FakeShowColumns({"a", "b"}));
    refused.Refuse("SELECT");
    // When the SELECT is refused, not even LOCK TABLES is written, so the rows are asked for
    // before any opening statement.
    EXPECT_EQ(RowsText(refused, "d", "t", run, 0), "");

    FakeSqlConnection noSink;
    noSink.Answer("SHOW COLUMNS", FakeShowColumns({"a", "b"}));
    noSink.Answer("SELECT", FakeResult{rows.fields, rows.rows, {}, false, ~0u});
    CTaskItem task;
    CTaskRunLog runLog(task);
    // With neither a file nor a destination, the step fails.
    EXPECT_FALSE(DumpTableRows(RowsSettings(run, noSink, nullptr, nullptr, runLog, "d"), "t"));
}

TEST(DumpTableRows, ColumnsThatCannotBeReadFailTheStepBeforeAnyRow) {
    for (bool refuse : {true, false}) {
        FakeSqlConnection source;
        if (refuse)
            source.Refuse("SHOW COLUMNS");
        else
            source.Answer("SHOW COLUMNS", FakeShowColumns({})); // a description without columns
        FakeResult rows;
        rows.fields = {FakeField("a", MYSQL_TYPE_LONG, NUM_FLAG)};
        rows.rows = {{"1"}};
        source.Answer("SELECT", rows);
        RowsRun run;
        run.options.ADD_LOCK_TABLES = 1;
        // When the columns are refused or come back empty, nothing is written, not even LOCK
        // TABLES.
        EXPECT_EQ(RowsText(source, "d", "t", run, 0), "") << refuse;
        // In both cases the rows' SELECT is never sent.
        EXPECT_EQ(source.SentStartingWith("SELECT /*!40001"), std::vector<std::string>()) << refuse;
    }
}

// Columns that SELECT * leaves out are read and named, generated ones are left out, and FLOAT values
// are written as the shortest text that gives back the same FLOAT; plain tables are written as
// before.
TEST(DumpTableRows, InvisibleGeneratedAndFloatColumns) {
    TestServer server;
    ScratchDatabase db(server, "kinds");
    // Each case gives a table, its columns, its rows and the exact dump text expected.
    struct Case {
        std::string table, definition, insert, expected;
    } cases[] = {
        {"plain", "id INT, v VARCHAR(5), d DOUBLE", "VALUES (1, 'a', 0.1)",
         "INSERT INTO `plain` VALUES (1,'a',0.1);\n"},
        {"invisible", "id INT, h INT INVISIBLE DEFAULT 7", "(id, h) VALUES (1, 11), (2, NULL)",
         "INSERT INTO `invisible` (`id`,`h`) VALUES (1,11);\nINSERT INTO `invisible` (`id`,`h`) VALUES "
         "(2,NULL);\n"},
        {"generated", "id INT, v INT AS (id * 2) VIRTUAL, s INT AS (id + 1) PERSISTENT, n INT",
         "(id, n) VALUES (1, 5)", "INSERT INTO `generated` (`id`,`n`) VALUES (1,5);\n"},
        {"float", "id INT, f FLOAT",
         "VALUES (1, 3.4028234e38), (2, -1.17549435e-38), (3, 1.1), (4, NULL), (5, 16777217), (6, 1.4e-45)",
         "INSERT INTO `float` VALUES (1,3.4028234663852886e+38);\nINSERT INTO `float` VALUES "
         "(2,-1.1754944e-38);\nINSERT INTO `float` VALUES (3,1.1);\nINSERT INTO `float` VALUES "
         "(4,NULL);\nINSERT INTO `float` VALUES (5,16777216);\nINSERT INTO `float` VALUES (6,1e-45);\n"},
        {"scaled", "m FLOAT(7,4) UNSIGNED ZEROFILL", "VALUES (1.1), (999.9999), (0.0001)",
         "INSERT INTO `scaled` VALUES (1.1);\nINSERT INTO `scaled` VALUES (999.9999);\nINSERT INTO `scaled` "
         "VALUES (1e-04);\n"},
        {"na`mes", "`a``b` FLOAT INVISIBLE, `\xC3\xBC` INT", "(`a``b`, `\xC3\xBC`) VALUES (2.5, 1)",
         "INSERT INTO `na``mes` (`a``b`,`\xC3\xBC`) VALUES (2.5,1);\n"},
    };
    auto source = testsupport::ConnectTo(server);
    ASSERT_TRUE(source->SelectDb(db.Name()));
    // When an INVISIBLE or generated column is present, the output lists the column names.
    // Generated columns are left out of the list and values. A FLOAT keeps the shortest text that
    // reads back as the same FLOAT: 16777217 is stored as 16777216, and 0.0001 is written as
    // 1e-04.
    for (const Case& c : cases) {
        // QuoteName(..., 1) quotes the names for the setup statements and doubles a backtick
        // inside a name, as in na``mes.
        const std::string table = QuoteName(db.Name(), 1) + "." + QuoteName(c.table, 1);
        server.Exec("CREATE TABLE " + table + " (" + c.definition + ")");
        server.Exec("INSERT INTO " + table + " " + c.insert);
        EXPECT_EQ(RowsText(*source, db.Name(), c.table), c.expected) << c.table;
    }
}

TEST(DumpTableRows, ProcOfTheSystemDatabaseLeavesOutSys) {
    // Both names are compared without regard to case. The filter is added only for the proc table
    // of the mysql database.
    for (auto [database, table, filtered] : {std::tuple{"mysql", "proc", true},
                                             {"MySQL", "PROC", true},
                                             {"shop", "proc", false},
                                             {"mysql", "db", false}}) {
        FakeSqlConnection source;
        source.Answer("SHOW COLUMNS", FakeShowColumns({"name"}));
        // There is no SELECT answer, so the step fails. Only the text of the one SELECT sent is
        // checked.
        RowsText(source, database, table, RowsRun(), 0);
        auto selects = source.SentStartingWith("SELECT /*!40001");
        ASSERT_EQ(selects.size(), 1u);
        EXPECT_EQ(selects[0], std::string("SELECT /*!40001 SQL_NO_CACHE */ * FROM `") + table + "`" +
                                  (filtered ? " WHERE db != 'sys'" : ""));
    }
}

// The server writes its InnoDB statistics itself, also of tables a replay has just made: the rows of
// the dump replace them rather than stop the replay at a duplicate key.
TEST(DumpTableRows, ServerStatisticsAreReplaced) {
    // REPLACE is used only for the two InnoDB statistics tables of the mysql database, and the
    // names are compared without regard to case.
    for (auto [database, table, replaced] : {std::tuple{"mysql", "innodb_table_stats", true},
                                             {"MYSQL", "InnoDB_Index_Stats", true},
                                             {"shop", "innodb_table_stats", false},
                                             {"mysql", "db", false}}) {
        FakeSqlConnection source;
        source.Answer("SHOW COLUMNS", FakeShowColumns({"name"}));
        FakeResult rows;
        rows.fields = {FakeField("name")};
        rows.rows = {{"x"}};
        source.Answer("SELECT", rows);
        EXPECT_EQ(RowsText(source, database, table, RowsRun()),
                  std::string(replaced ? "REPLACE" : "INSERT") + " INTO `" + table + "` VALUES ('x');\n")
            << database << "." << table;
    }
}

TEST(DumpTableRows, KilledOrCutConnectionFailsTheStep) {
    TestServer server;
    ScratchDatabase db(server, "killed");
    // 20000 rows of 2000 bytes, about 40 MB, so the dump is still reading when the connection is
    // cut.
    server.Exec("CREATE TABLE `" + db.Name() +
                "`.w (id int, v varchar(2000)) AS "
                "SELECT seq AS id, REPEAT('w', 2000) AS v FROM `" +
                db.Name() + "`.seq_1_to_20000");
    for (bool kill : {true, false}) {
        auto source = testsupport::ConnectTo(server);
        ASSERT_TRUE(source->SelectDb(db.Name()));
        std::string id = QueryScalar(*source, "SELECT CONNECTION_ID()");
        // Waits until the source session is running the SELECT on w. It then either kills that
        // session on the server or shuts the client side down.
        std::thread cutter([&] {
            EXPECT_TRUE(
                testsupport::WaitUntil([&] { return testsupport::SessionRunning(server, id, "FROM `w`"); },
                                       std::chrono::seconds(20)))
                << kill;
            if (kill)
                server.Exec("KILL CONNECTION " + id);
            else
                source->Shutdown();
        });
        RowsRun run;
        // A pause before each row keeps the dump slow enough for the cut to land mid-table.
        run.tuning.nDelay = 1;
        auto start = std::chrono::steady_clock::now();
        std::string text = RowsText(*source, db.Name(), "w", run, 0);
        cutter.join();
        // The step has to notice the cut and fail within a minute rather than hang. The text must
        // be shorter than the whole table.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60)) << kill;
        EXPECT_LT(text.size(), 20000u * 2000u) << kill;
    }
    // The server has let go of the table: nothing waits for the cut connection.
    auto start = std::chrono::steady_clock::now();
    // Dropping the table must not wait on the cut session.
    server.Exec("DROP TABLE `" + db.Name() + "`.w");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

class DumpRowsOfSample : public testing::TestWithParam<testsupport::SampleDatabase> {};

// Runs with the default SBackupOptions on each sample table, if that sample is present.
TEST_P(DumpRowsOfSample, FullDiskFailsTheStep) {
    const testsupport::SampleDatabase& sample = GetParam();
    SKIP_WITHOUT_SAMPLE(sample);
    TestServer server;
    auto source = testsupport::ConnectTo(server);
    ASSERT_TRUE(source->SelectDb(sample.name));
    CDumpFile full;
    // Writes to /dev/full fail with no space left, so the step fails and Close reports the failure
    // too.
    ASSERT_TRUE(full.Open("/dev/full"));
    CTaskItem task;
    CTaskRunLog runLog(task);
    RowsRun run;
    run.options = SBackupOptions();
    EXPECT_FALSE(
        DumpTableRows(RowsSettings(run, *source, nullptr, &full, runLog, sample.name), sample.table));
    EXPECT_FALSE(full.Close());
}

// One instance runs for each sample database, named by SampleName.
INSTANTIATE_TEST_SUITE_P(Samples, DumpRowsOfSample, testing::ValuesIn(testsupport::SampleDatabases()),
                         testsupport::SampleName);

/*
 * Tests DumpTableStructure, which writes a table's DROP and CREATE statements either to a captured
 * file or by running them on a destination connection. StructureText is the shared harness: it
 * builds dump settings around a capture, checks the call's return value and hands back the written
 * text. The tests against a live TestServer check the exact output, the rules for the log tables,
 * and that the session's results character set is left as it was found. The FakeSqlConnection
 * tests pin down the statements that are sent and the cases that fail. The parameterized suite
 * runs two of the checks for each sample database.
 */
#include "mysql/DumpTableStructure.h"

#include "engine/CTaskRunLog.h"
#include "support/DumpCapture.h"
#include "support/DumpSettingsFor.h"
#include "support/FakeSqlConnection.h"
#include "support/SampleDatabases.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using testsupport::DumpCapture;
using testsupport::DumpSettingsFor;
using testsupport::FakeField;
using testsupport::FakeResult;
using testsupport::FakeSqlConnection;
using testsupport::QueryScalar;
using testsupport::ScratchDatabase;
using testsupport::TestServer;

namespace {

// Expected lines in front of each CREATE in the captured text: they save the client character set
// and set it to utf8mb4, and kRestore puts it back after the statement.
const std::string kSave = "/*!40101 SET @saved_cs_client     = @@character_set_client */;\n"
                          "/*!40101 SET character_set_client = utf8mb4 */;\n";
const std::string kRestore = "/*!40101 SET character_set_client = @saved_cs_client */;\n";

// words: the server's words as a run reads them (CServerWords), or none.
std::string StructureText(CSqlConnection& source, const std::string& database, const std::string& table,
                          const SBackupOptions& options, int quote, int binary = 1,
                          bool expectedResult = true, const CServerWords* words = nullptr) {
    DumpCapture capture;
    CTaskItem task;
    CTaskRunLog runLog(task);
    // The capture's file is the only sink and no destination connection is given, so the
    // statements come back as text with "\n" line ends.
    SDumpSettings dump = DumpSettingsFor(&source, nullptr, capture.File(), runLog, database, "\n", quote);
    dump.options = options;
    dump.binary = binary;
    dump.words = words;
    // The EXPECT sits inside the helper, so a wrong return value fails the calling test while the
    // text is still returned for the caller's own checks.
    EXPECT_EQ(DumpTableStructure(dump, table), expectedResult);
    return capture.Text();
}

} // namespace

TEST(DumpTableStructure, DropAndCreateAsTheServerShowsThemWithTheirTexts) {
    TestServer server;
    ScratchDatabase db(server, "struct");
    const std::string q = "`" + db.Name() + "`";
    server.Exec("CREATE TABLE " + q + ".parent (id int PRIMARY KEY) ENGINE=InnoDB");
    // The child's name holds a backquote, which is written doubled inside quotes: the expected
    // DROP shows `chi``ld`, while the helper is given the raw name chi`ld.
    server.Exec("CREATE TABLE " + q + ".`chi``ld` (id int, p int, note varchar(40) DEFAULT '" + db.Name() +
                ".x', FOREIGN KEY (p) REFERENCES " + q + ".parent (id)) ENGINE=InnoDB COMMENT='see " + q +
                ".parent'");
    auto source = testsupport::ConnectTo(server);
    ASSERT_TRUE(source->SelectDb(db.Name()));
    // The expected CREATE is taken from row 0, column 1 of the server's own SHOW CREATE TABLE, so
    // the dump must pass that text through unchanged.
    std::string create = server.Query("SHOW CREATE TABLE " + q + ".`chi``ld`")[0][1];
    ASSERT_NE(create.find("see " + q + ".parent"), std::string::npos);

    // The server names the parent without its database; the default and the comment that name the
    // database are the table's own texts and stay.
    SBackupOptions options;
    EXPECT_EQ(StructureText(*source, db.Name(), "chi`ld", options, 1),
              "DROP TABLE IF EXISTS `chi``ld`;\n" + kSave + create + ";\n" + kRestore);
    options.ADD_DROP_TABLE = 0;
    EXPECT_EQ(StructureText(*source, db.Name(), "chi`ld", options, 1), kSave + create + ";\n" + kRestore);

    // Without quotes the names that may stand bare lose their quotes, and the default stays as well.
    const CServerWords words = CServerWords::Read(*source);
    // Known() must hold here, because with unknown words every quote is kept, as the scripted test
    // shows, and the bare-name checks below would not apply.
    ASSERT_TRUE(words.Known());
    std::string bare = StructureText(*source, db.Name(), "parent", options, 0, 1, true, &words);
    EXPECT_NE(bare.find("CREATE TABLE parent ("), std::string::npos) << bare;
    // plain is created after the words were read; its DEFAULT string holds the database name
    // followed by .x and must come back unaltered in bare mode.
    ASSERT_TRUE(
        source->Query("CREATE TABLE " + q + ".plain (note varchar(40) DEFAULT '" + db.Name() + ".x')"));
    bare = StructureText(*source, db.Name(), "plain", options, 0, 1, true, &words);
    EXPECT_NE(bare.find("DEFAULT '" + db.Name() + ".x'"), std::string::npos) << bare;
}

TEST(DumpTableStructure, LogTablesAreCreatedIfMissingAndNeverDropped) {
    TestServer server;
    auto source = testsupport::ConnectTo(server);
    ASSERT_TRUE(source->SelectDb("mysql"));
    SBackupOptions options;
    std::string text = StructureText(*source, "mysql", "slow_log", options, 1);
    EXPECT_EQ(text.find("DROP"), std::string::npos) << text;
    // rfind at position 0 checks that the text begins with the save lines followed by CREATE TABLE
    // IF NOT EXISTS, with nothing in front of them.
    EXPECT_EQ(text.rfind(kSave + "CREATE TABLE IF NOT EXISTS `slow_log` (", 0), 0u) << text;
    // The names are told in any letter case.
    FakeResult create;
    create.fields = {FakeField("Table"), FakeField("Create Table")};
    create.rows = {{"General_Log", "CREATE TABLE `General_Log` (a int)"}};
    FakeSqlConnection mixedCase;
    mixedCase.Answer("SHOW CREATE TABLE", create);
    // Here the database and table names differ in letter case from mysql and general_log, yet the
    // IF NOT EXISTS form is still chosen and the table keeps its own spelling.
    EXPECT_EQ(StructureText(mixedCase, "MySQL", "General_Log", options, 1),
              kSave + "CREATE TABLE IF NOT EXISTS `General_Log` (a int);\n" + kRestore);
    // Any other table of mysql, or a slow_log elsewhere, is an ordinary table.
    text = StructureText(*source, "mysql", "db", options, 1);
    // The table db of mysql gets the usual DROP line first and then a plain CREATE TABLE.
    EXPECT_EQ(text.rfind("DROP TABLE IF EXISTS `db`;\n" + kSave + "CREATE TABLE `db` (", 0), 0u) << text;
}

// Parameterized by sample database; INSTANTIATE_TEST_SUITE_P at the end runs each TEST_P once for
// every entry of SampleDatabases().
class StructureOfSample : public testing::TestWithParam<testsupport::SampleDatabase> {};

TEST_P(StructureOfSample, ResultCharacterSetComesBackAsItWas) {
    const testsupport::SampleDatabase& sample = GetParam();
    SKIP_WITHOUT_SAMPLE(sample);
    TestServer server;
    auto source = testsupport::ConnectTo(server);
    ASSERT_TRUE(source->SelectDb(sample.name));
    // latin1 differs from the character set the dump works in, so a results setting left switched
    // after a call would show in the check that follows it.
    ASSERT_TRUE(source->Query("SET NAMES latin1"));
    // The character set argument ("utf8") is not what the connection had: it keeps its own.
    EXPECT_NE(StructureText(*source, sample.name, sample.table, SBackupOptions(), 1), "");
    EXPECT_EQ(QueryScalar(*source, "SELECT @@character_set_results"), "latin1");
    // Also when the table is gone: nothing is written.
    EXPECT_EQ(StructureText(*source, sample.name, "no_such_table", SBackupOptions(), 1, 1, 0), "");
    EXPECT_EQ(QueryScalar(*source, "SELECT @@character_set_results"), "latin1");
}

TEST(DumpTableStructure, QueriesAndGatesOnAScriptedServer) {
    FakeResult create;
    create.fields = {FakeField("Table"), FakeField("Create Table")};
    create.rows = {{"t", "CREATE TABLE `t` (a int)"}};
    FakeSqlConnection source;
    source.Answer("SHOW CREATE TABLE", create);
    // With quote 1 and binary 0, only the quoting switch and SHOW CREATE go out, and SHOW CREATE
    // has both names in backquotes.
    StructureText(source, "d", "t", SBackupOptions(), 1, 0);
    EXPECT_EQ(source.Sent(),
              (std::vector<std::string>{"SET SQL_QUOTE_SHOW_CREATE=1", "SHOW CREATE TABLE `d`.`t`"}));

    // Names are asked for quoted also for a dump of bare names, which takes the quotes off itself
    // where the server's words allow it: unknown words keep every quote.
    FakeSqlConnection binary;
    binary.Answer("SHOW CREATE TABLE", create);
    EXPECT_NE(StructureText(binary, "d", "t", SBackupOptions(), 0, 1).find("CREATE TABLE `t` (a int)"),
              std::string::npos);
    // With binary 1 and quote 0 there are four statements: quoting on, results switched to binary,
    // SHOW CREATE with the bare names d.t, and results set back.
    ASSERT_EQ(binary.Sent().size(), 4u);
    EXPECT_EQ(binary.Sent()[0], "SET SQL_QUOTE_SHOW_CREATE=1");
    EXPECT_NE(binary.Sent()[1].find("character_set_results = 'binary'"), std::string::npos);
    EXPECT_EQ(binary.Sent()[2], "SHOW CREATE TABLE d.t");
    EXPECT_NE(binary.Sent()[3].find("character_set_results ="), std::string::npos);
    FakeSqlConnection listsWords;
    FakeResult words;
    words.fields = {FakeField("WORD")};
    // The word list holds date and T; Has compares without letter case, so DATE, abs and t all
    // count as words while a does not.
    words.rows = {{"date"}, {"T"}};
    listsWords.Answer("SELECT WORD", words);
    FakeResult functions;
    functions.fields = {FakeField("FUNCTION")};
    functions.rows = {{"ABS"}};
    listsWords.Answer("SELECT FUNCTION", functions);
    const CServerWords known = CServerWords::Read(listsWords);
    ASSERT_TRUE(known.Known());
    EXPECT_TRUE(known.Has("DATE") && known.Has("abs") && !known.Has("a"));
    create.rows = {{"t", "CREATE TABLE `t` (`a` int, `date` int, `abs` int)"}};
    FakeSqlConnection bareNames;
    bareNames.Answer("SHOW CREATE TABLE", create);
    // Traced through: a is not a word, so it loses its quotes; date and abs keep theirs, and `t`
    // stays quoted because T is in the list.
    EXPECT_NE(StructureText(bareNames, "d", "t", SBackupOptions(), 0, 0, true, &known)
                  .find("CREATE TABLE `t` (a int, `date` int, `abs` int)"),
              std::string::npos);
    create.rows = {{"t", "CREATE TABLE `t` (a int)"}};

    FakeSqlConnection refusedSwitch;
    // Refusing the SET that starts with this variable name makes the binary-mode call return false
    // with nothing written.
    refusedSwitch.Refuse("SET @dorvane_saved_results");
    EXPECT_EQ(StructureText(refusedSwitch, "d", "t", SBackupOptions(), 1, 1, 0), "");

    FakeSqlConnection shortText;
    create.rows = {{"t", "CREATE TABLE"}};
    shortText.Answer("SHOW CREATE TABLE", create);
    // A create text of just CREATE TABLE, with nothing after it, is rejected: the call returns
    // false and writes no output.
    EXPECT_EQ(StructureText(shortText, "d", "t", SBackupOptions(), 1, 0, 0), "");

    CTaskItem task;
    CTaskRunLog runLog(task);
    FakeSqlConnection noSink;
    create.rows = {{"t", "CREATE TABLE `t` (a int)"}};
    noSink.Answer("SHOW CREATE TABLE", create);
    // Neither a destination connection nor a file is given, so the call has nowhere to write and
    // returns false.
    SDumpSettings dump = DumpSettingsFor(&noSink, nullptr, nullptr, runLog, "d");
    dump.binary = 0;
    EXPECT_FALSE(DumpTableStructure(dump, "t"));
}

TEST_P(StructureOfSample, ConnectionSinkCreatesTheTableInTheCurrentDatabase) {
    const testsupport::SampleDatabase& sample = GetParam();
    SKIP_WITHOUT_SAMPLE(sample);
    TestServer server;
    ScratchDatabase target(server, "structdst");
    auto source = testsupport::ConnectTo(server);
    auto destination = testsupport::ConnectTo(server);
    ASSERT_TRUE(source->SelectDb(sample.name));
    ASSERT_TRUE(destination->SelectDb(target.Name()));
    CTaskItem task;
    // Each call passes the destination connection and no file, so the statements run on the
    // server, with the target name as the current database and "\r\n" line ends.
    CTaskRunLog runLog(task);
    for (const std::string& table : {sample.parent, sample.child}) // the child refers to the parent
        EXPECT_TRUE(DumpTableStructure(DumpSettingsFor(source.get(), destination.get(), nullptr, runLog,
                                                       sample.name, "\r\n", 1, target.Name()),
                                       table))
            << table;
    // No entries are left pending in the task's log after both tables are created.
    EXPECT_TRUE(task.GetPendingLog().empty());
    auto definitions = testsupport::ObjectDefinitions(server, target.Name());
    auto original = testsupport::ObjectDefinitions(server, sample.name);
    // Definitions are keyed by object name (column 1) with their text in column 2, so each copied
    // table is compared with the sample's own table of the same name.
    std::map<std::string, std::string> copied, source_;
    for (auto& row : definitions)
        copied[row[1]] = row[2];
    for (auto& row : original)
        source_[row[1]] = row[2];
    EXPECT_EQ(copied[sample.child], source_[sample.child]);
    EXPECT_EQ(copied[sample.parent], source_[sample.parent]);
}

// SampleName gives each instance its test-name suffix, taken from its sample.
INSTANTIATE_TEST_SUITE_P(Samples, StructureOfSample, testing::ValuesIn(testsupport::SampleDatabases()),
                         testsupport::SampleName);

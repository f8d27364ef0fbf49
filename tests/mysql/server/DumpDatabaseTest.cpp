/*
 * Tests the database-level steps of a dump. DumpCreateDatabase writes a database's CREATE
 * statement followed by a USE, either into a file or onto a destination connection.
 * LockTablesForRead and UnlockTables lock a list of tables for reading. CreateDatabaseText runs
 * the create step into a capture and returns its text. The tests against the test server work on
 * scratch databases. Fake connections supply the refused, empty and NULL answers.
 */
#include "mysql/DumpDatabase.h"

#include "TableLockCases.h"
#include "engine/CTaskRunLog.h"
#include "support/DumpCapture.h"
#include "support/DumpSettingsFor.h"
#include "support/FakeSqlConnection.h"
#include "support/SampleDatabases.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using tablelock::Entry;
using tablelock::LockOf;
using testsupport::DumpCapture;
using testsupport::DumpSettingsFor;
using testsupport::FakeField;
using testsupport::FakeResult;
using testsupport::FakeSqlConnection;
using testsupport::ScratchDatabase;
using testsupport::TestServer;

namespace {

// target is the name the CREATE and the USE are written for, while database is the one the source
// is asked about.
std::string CreateDatabaseText(CSqlConnection& source, const std::string& database, const std::string& target,
                               int quote) {
    DumpCapture capture;
    CTaskItem task;
    CTaskRunLog runLog(task);
    EXPECT_TRUE(DumpCreateDatabase(
        DumpSettingsFor(&source, nullptr, capture.File(), runLog, database, "\n", quote, target)));
    return capture.Text();
}

} // namespace

// The server's own SHOW CREATE DATABASE text, with its non-default collation, is written unchanged
// except for the quoted name, which becomes the target's.
TEST(DumpCreateDatabase, ServerTextMadeOutForTheTarget) {
    TestServer server;
    ScratchDatabase db(server, "createdb");
    server.Exec("ALTER DATABASE `" + db.Name() + "` CHARACTER SET latin1 COLLATE latin1_german1_ci");
    auto source = testsupport::ConnectTo(server);
    const std::string serverText =
        server.Query("SHOW CREATE DATABASE IF NOT EXISTS `" + db.Name() + "`")[0][1];
    ASSERT_NE(serverText.find("latin1_german1_ci"), std::string::npos);

    EXPECT_EQ(CreateDatabaseText(*source, db.Name(), db.Name(), 1),
              serverText + ";\nUSE `" + db.Name() + "`;\n");
    std::string expected = serverText;
    // Replaces the quoted source name, its length plus two backticks, with the target name quoted
    // and its backtick doubled.
    expected.replace(expected.find("`" + db.Name() + "`"), db.Name().size() + 2, "`copy``1`");
    EXPECT_EQ(CreateDatabaseText(*source, db.Name(), "copy`1", 1), expected + ";\nUSE `copy``1`;\n");

    // Without quotes the server leaves the name bare, and the bare name is replaced.
    ASSERT_TRUE(source->Query("SET SQL_QUOTE_SHOW_CREATE=0"));
    // With quote 0 the target is written bare in both the CREATE and the USE.
    std::string bare = CreateDatabaseText(*source, db.Name(), "other", 0);
    EXPECT_EQ(bare.find(db.Name()), std::string::npos) << bare;
    EXPECT_NE(bare.find("EXISTS*/ other /*!40100"), std::string::npos) << bare;
    EXPECT_NE(bare.find("\nUSE other;\n"), std::string::npos) << bare;
}

// The fake server shows the name in lower case while the dump asks for Shop. The name in the text
// is still replaced, and Shop is written.
TEST(DumpCreateDatabase, LowerCaseNameAndFallback) {
    FakeSqlConnection lower;
    FakeResult shown;
    shown.fields = {FakeField("Database"), FakeField("Create Database")};
    shown.rows = {
        {"shop", "CREATE DATABASE /*!32312 IF NOT EXISTS*/ `shop` /*!40100 DEFAULT CHARACTER SET utf8 */"}};
    lower.Answer("SHOW CREATE DATABASE", shown);
    EXPECT_EQ(CreateDatabaseText(lower, "Shop", "Shop", 1),
              "CREATE DATABASE /*!32312 IF NOT EXISTS*/ `Shop` /*!40100 DEFAULT CHARACTER SET utf8 */;\nUSE "
              "`Shop`;\n");

    // When SHOW CREATE DATABASE fails or returns no row, a plain CREATE DATABASE IF NOT EXISTS of
    // the target is written, quoted by the quote flag.
    FakeSqlConnection refused;
    refused.Refuse("SHOW CREATE DATABASE");
    EXPECT_EQ(CreateDatabaseText(refused, "d", "e", 1),
              "CREATE DATABASE /*!32312 IF NOT EXISTS*/ `e`;\nUSE `e`;\n");
    FakeSqlConnection noRow;
    noRow.Answer("SHOW CREATE DATABASE", FakeResult{shown.fields, {}, {}, false, ~0u});
    EXPECT_EQ(CreateDatabaseText(noRow, "d", "e", 0),
              "CREATE DATABASE /*!32312 IF NOT EXISTS*/ e;\nUSE e;\n");
    // A NULL create text writes nothing, yet the step still reports success.
    FakeSqlConnection nullText;
    nullText.Answer("SHOW CREATE DATABASE", FakeResult{shown.fields, {{"d", std::nullopt}}, {}, false, ~0u});
    EXPECT_EQ(CreateDatabaseText(nullText, "d", "e", 1), "");
}

// Onto a destination connection the step runs the CREATE and then a USE, which leaves the
// destination in the target database.
TEST(DumpCreateDatabase, OnAConnectionNoUseFollowsAFailedCreate) {
    TestServer server;
    ScratchDatabase db(server, "createsrc");
    auto source = testsupport::ConnectTo(server);
    auto destination = testsupport::ConnectTo(server);
    ScratchDatabase target(server, "createdst");
    // The target is dropped first, so the step itself must create it.
    server.Exec("DROP DATABASE `" + target.Name() + "`");
    CTaskItem task;
    CTaskRunLog runLog(task);
    EXPECT_TRUE(DumpCreateDatabase(DumpSettingsFor(source.get(), destination.get(), nullptr, runLog,
                                                   db.Name(), "\r\n", 1, target.Name())));
    ASSERT_TRUE(destination->Query("SELECT DATABASE()"));
    auto current = destination->StoreResult();
    ASSERT_TRUE(current && current->FetchRow());
    EXPECT_EQ(current->Text(0), target.Name());

    // A name this long is more than the server allows for a database, so the CREATE fails.
    const std::string tooLong(100, 'x');
    EXPECT_FALSE(DumpCreateDatabase(
        DumpSettingsFor(source.get(), destination.get(), nullptr, runLog, db.Name(), "\r\n", 1, tooLong)));
    EXPECT_EQ(task.GetPendingLog().size(), 2u); // the CREATE and its error; the USE was not run
    // With neither a destination connection nor a file there is nowhere to write, and the step
    // fails.
    EXPECT_FALSE(DumpCreateDatabase(DumpSettingsFor(source.get(), nullptr, nullptr, runLog, db.Name())));
}

// Runs the lock test once for each sample database; samples that are not loaded are skipped.
class LockTablesOfSample : public testing::TestWithParam<testsupport::SampleDatabase> {};

TEST_P(LockTablesOfSample, RealLockAndUnlock) {
    const testsupport::SampleDatabase& sample = GetParam();
    SKIP_WITHOUT_SAMPLE(sample);
    TestServer server;
    auto source = testsupport::ConnectTo(server);
    const std::string& d = sample.name;
    std::vector<STableInfo> tables{Entry(d, sample.table, 1), Entry(d, sample.child, 1)};
    // Locks only two of the sample's tables, the table and its child, leaving the parent unlocked.
    EXPECT_TRUE(LockTablesForRead(LockOf(*source, d, source->ServerVersion(), 1), tables));
    // Under the lock, other tables cannot be read on this connection.
    const std::string other = "SELECT COUNT(*) FROM " + testsupport::QuoteName(d, sample.parent);
    EXPECT_FALSE(source->Query(other));
    EXPECT_TRUE(UnlockTables(*source));
    EXPECT_TRUE(source->Query(other));
    // The count's result is read off so that the connection can take further queries.
    source->StoreResult();

    // One table that does not exist makes the whole lock fail.
    tables.push_back(Entry(d, "no_such_table", 1));
    EXPECT_FALSE(LockTablesForRead(LockOf(*source, d, source->ServerVersion(), 1), tables));
}

INSTANTIATE_TEST_SUITE_P(Samples, LockTablesOfSample, testing::ValuesIn(testsupport::SampleDatabases()),
                         testsupport::SampleName);

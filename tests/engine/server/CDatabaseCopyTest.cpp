/*
 * Runs the database copy end to end against two test servers and checks the log lines and the
 * copied data. Each test builds a task with CopyTask and sets its options or server logins. It
 * then hands the task to RunCopy, which drives CDatabaseCopy through PlainConnections with a fixed
 * run time. The run's failed flag, the pending log and the destination's contents are then
 * compared with the source. Parameterised suites repeat tests for the backup and the restore
 * wording of each copy form. The before-rows hook of CDumpOrder is global state, so the test that
 * sets it clears it at the end of each case.
 */
#include "CopyTestSupport.h"

#include "engine/copy/CDatabaseCopy.h"
#include "mysql/CDumpOrder.h"
#include "mysql/ServerConnection.h"
#include "support/ColumnKinds.h"
#include "support/PrivateTestServer.h"
#include "support/SampleDatabases.h"
#include "support/ServerRecord.h"
#include "support/ServerSessions.h"
#include "support/TaskTestEnvironment.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <tuple>

// The wording of a form names the test cases.
static void PrintTo(const SCopyForm* form, std::ostream* os) {
    *os << (form->texts == &kBackupCopyTexts ? "Backup" : "Restore");
}

using namespace copytest;
using testsupport::LogTexts;
using testsupport::ScratchDatabase;
using testsupport::TestServer;

namespace {

// A fixed run time makes date macros such as %DATE% expand to the same text on every run, so a
// test can name the target database it expects beforehand.
const platform::DateTime kRunTime = platform::DateTime::FromParts(2026, 3, 5, 7, 8, 9);

// Connections made as the program makes them, outside any task run; connected receives each once
// it is open.
class PlainConnections : public CCopyConnections {
public:
    // connected may be empty; Connect then only opens the connection.
    explicit PlainConnections(std::function<void(CMySQLConnection&)> connected = nullptr)
        : m_connected(std::move(connected)) {}

    // Opens the connection kept for the role; the callback runs only after a successful open, so a
    // failed login never reaches it.
    bool Connect(ERole role, const SMySQLServer& server) override {
        if (!ConnectServer(Connection(role), server))
            return false;
        if (m_connected)
            m_connected(Connection(role));
        return true;
    }
    // Any role other than kSource maps to the destination connection.
    CMySQLConnection& Connection(ERole role) override { return role == kSource ? m_source : m_destination; }
    void Close(ERole role) override { CloseConnection(Connection(role)); }
    // Always false, so a run under these connections is never asked to stop early.
    bool StopRequested() override { return false; }

private:
    // Called once per successful Connect, with the connection just opened; the broken-stream test
    // uses it to learn the source session's id.
    std::function<void(CMySQLConnection&)> m_connected;
    CMySQLConnection m_source;
    CMySQLConnection m_destination;
};

// Runs the copy body of the form on the task; true when the run failed.
bool RunCopy(CTaskItem& task, const SCopyForm& form,
             std::function<void(CMySQLConnection&)> connected = nullptr,
             const SIniSettings& tuning = SIniSettings()) {
    // The connections and the copy live only for this call, so both connections are gone when
    // RunCopy returns.
    PlainConnections connections(std::move(connected));
    // tuning defaults to empty settings; only the broken-stream test passes its own.
    CDatabaseCopy copy(task, form, tuning, kRunTime, connections);
    copy.Run();
    return copy.Failed();
}

class DatabaseCopy : public testing::Test {
protected:
    TestServer m_db{"mariadb"};
    TestServer m_db2{"mariadb2"};
};

// A form and a sample database, for the copies of whole sample databases.
using FormAndSample = std::tuple<const SCopyForm*, testsupport::SampleDatabase>;

// Joins the form's printed wording and the sample's name, giving test names such as Backup_
// followed by the sample name.
std::string FormAndSampleName(const testing::TestParamInfo<FormAndSample>& info) {
    return testing::PrintToString(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
}

// The Cartesian product of the two forms with every sample database, so each sample is copied
// under both wordings.
auto FormsAndSamples(const SCopyForm* first, const SCopyForm* second) {
    return testing::Combine(testing::Values(first, second),
                            testing::ValuesIn(testsupport::SampleDatabases()));
}

// Types 3 and 8 on one server: a sample database into a new database named by the macros.
class DatabaseCopyOneServer : public DatabaseCopy, public testing::WithParamInterface<FormAndSample> {};

// Source and destination are the same server, so the copy must land under a new name built from
// the DEST_DATABASE macros.
TEST_P(DatabaseCopyOneServer, CopiesTheSampleUnderTheTargetName) {
    const auto& [form, sample] = GetParam();
    // A sample that is not loaded on the test server skips the case instead of failing it.
    SKIP_WITHOUT_SAMPLE(sample);
    const std::string id = UniqueName("cp");
    CTaskItem task = CopyTask(TaskType::BackupToDatabase, m_db, m_db, {WholeDatabase(m_db, sample.name)});
    // The blanks, dot and slash in this task name test how %TASKNAME% renders it.
    task.SetTaskName(" " + id + ".x/ ");
    SBackupOptions options = task.GetBackupOptions();
    options.NEW_DEST_DATABASE = 1;
    options.DEST_DATABASE = "%DATABASE%_%TASKNAME%_%DATE%";
    task.SetBackupOptions(options);
    // The expected name shows %TASKNAME% dropping the blanks, dot and slash, so " <id>.x/ "
    // becomes "<id>x", and %DATE% giving the fixed run time as year, month and day digits. A wrong
    // expansion leaves this name missing and the comparison at the end fails.
    DroppedAtEnd target(m_db, sample.name + "_" + id + "x_20260305");

    EXPECT_FALSE(RunCopy(task, *form));

    const auto texts = LogTexts(task.GetPendingLog());
    ExpectNoErrors(task.GetPendingLog());
    EXPECT_TRUE(Contains(texts, form->selected));
    EXPECT_TRUE(Contains(texts, std::string(form->texts->database) + sample.name + "..."));
    // The sample's child table must report success on the line right after its table-rows step
    // line.
    EXPECT_EQ(LineAfter(texts, StepLine(*form->texts, EDumpStep::kTableRows, sample.child)), "Succeeded!");
    ExpectSameDatabase(m_db, sample.name, m_db, target.Name());
}

INSTANTIATE_TEST_SUITE_P(Types, DatabaseCopyOneServer,
                         FormsAndSamples(&kBackupToDatabaseForm, &kRestoreFromDatabaseForm),
                         FormAndSampleName);

// Types 2 and 7 between the two servers: fresh copies of a sample database and of the awkward one
// (under a name with a blank) go over under their own names; the sample itself is not chosen.
class ServerCopy : public DatabaseCopy, public testing::WithParamInterface<FormAndSample> {};

// Three databases are queued and the middle one is marked NotChosen, so the run must skip it while
// still copying the two around it.
TEST_P(ServerCopy, CopiesEveryChosenDatabaseUnderItsOwnName) {
    const auto& [form, sample] = GetParam();
    SKIP_WITHOUT_SAMPLE(sample);
    // A name with a blank checks that every statement on both servers quotes database names.
    ScratchDatabase awkward(m_db, "awk ward");
    LoadAwkwardDatabase(m_db, awkward.Name());
    const std::string name = UniqueName("sample");
    // A fresh copy of the sample under a unique name keeps the shared sample itself out of the
    // destination.
    DroppedAtEnd source(m_db, name);
    LoadSampleAs(m_db, sample, name);
    DroppedAtEnd copy(m_db2, name);
    DroppedAtEnd awkwardCopy(m_db2, awkward.Name());
    SDatabaseInfo skipped = WholeDatabase(m_db, sample.name);
    skipped.SELECTED = Selected::NotChosen;

    CTaskItem task = CopyTask(TaskType::BackupToServer, m_db, m_db2,
                              {WholeDatabase(m_db, name), skipped, WholeDatabase(m_db, awkward.Name())});
    EXPECT_FALSE(RunCopy(task, *form));

    const auto texts = LogTexts(task.GetPendingLog());
    ExpectNoErrors(task.GetPendingLog());
    EXPECT_TRUE(Contains(texts, form->selected));
    // No "database ..." line may name the sample, which shows the unchosen entry was never
    // started.
    EXPECT_FALSE(Contains(texts, std::string(form->texts->database) + sample.name + "..."));
    ExpectSameDatabase(m_db, name, m_db2, name);
    ExpectSameDatabase(m_db, awkward.Name(), m_db2, awkward.Name());
}

INSTANTIATE_TEST_SUITE_P(Types, ServerCopy, FormsAndSamples(&kBackupToServerForm, &kRestoreFromServerForm),
                         FormAndSampleName);

// Types 2 and 7 on a table of every column kind the rows writer reads by name.
class ServerCopyOfColumnKinds : public DatabaseCopy, public testing::WithParamInterface<const SCopyForm*> {};

// Invisible and generated columns and FLOAT values come over whole: the copy's strict session
// takes no value for a generated column, and the server's text of a FLOAT is six digits long.
TEST_P(ServerCopyOfColumnKinds, InvisibleGeneratedAndFloatColumnsComeOverWhole) {
    // The table mixes the column kinds that the rows writer reads by name; generated columns must
    // be rebuilt by the destination, not written.
    ScratchDatabase kinds(m_db, "kinds");
    testsupport::LoadColumnKinds(m_db, kinds.Name());
    DroppedAtEnd copy(m_db2, kinds.Name());

    CTaskItem task = CopyTask(TaskType::BackupToServer, m_db, m_db2, {WholeDatabase(m_db, kinds.Name())});
    EXPECT_FALSE(RunCopy(task, *GetParam()));

    ExpectNoErrors(task.GetPendingLog());
    ExpectSameDatabase(m_db, kinds.Name(), m_db2, kinds.Name());
    // Row 2's NULL must come over as NULL and row 1's value as stored, which shows that the
    // generated value was recomputed and not sent.
    EXPECT_EQ(m_db2.Query("SELECT id, h FROM `" + kinds.Name() + "`.t ORDER BY id"),
              (std::vector<testsupport::Row>{{"1", "11"}, {"2", "NULL"}}));
}

INSTANTIATE_TEST_SUITE_P(Types, ServerCopyOfColumnKinds,
                         testing::Values(&kBackupToServerForm, &kRestoreFromServerForm),
                         [](const testing::TestParamInfo<const SCopyForm*>& test) {
                             // Only the form's wording names these cases, as Backup or Restore.
                             return testing::PrintToString(test.param);
                         });

// The destination login may do everything but INSERT, so only the row steps fail; the test checks
// that the log explains why and that the run goes on.
TEST_F(DatabaseCopy, RefusedStatementsOnTheDestinationFailTheRun) {
    ScratchDatabase source(m_db, "cpsrc");
    LoadAwkwardDatabase(m_db, source.Name());
    DroppedAtEnd copy(m_db2, source.Name());
    // A destination account that may do everything in the database except insert rows.
    const std::string user = UniqueName("cpuser");
    m_db2.Exec("CREATE USER '" + user + "'@'127.0.0.1' IDENTIFIED BY 'pw-" + user + "'");
    m_db2.Exec("GRANT ALL PRIVILEGES ON `" + source.Name() + "`.* TO '" + user + "'@'127.0.0.1'");
    // The REVOKE after GRANT ALL leaves every privilege on the database except INSERT.
    m_db2.Exec("REVOKE INSERT ON `" + source.Name() + "`.* FROM '" + user + "'@'127.0.0.1'");
    // The destructor drops the user even when an ASSERT ends the test early.
    struct DropUser {
        TestServer& server;
        std::string user;
        ~DropUser() { server.Exec("DROP USER IF EXISTS '" + user + "'@'127.0.0.1'"); }
    } dropUser{m_db2, user};

    CTaskItem task = CopyTask(TaskType::BackupToServer, m_db, m_db2, {WholeDatabase(m_db, source.Name())});
    // Only the destination login is swapped; the source still uses the server's own account.
    SMySQLServer destination = task.GetDestMySQLServer();
    destination.USERNAME = user;
    destination.PASSWORD = "pw-" + user;
    task.SetDestMySQLServer(destination);

    EXPECT_TRUE(RunCopy(task, kBackupToServerForm));

    const auto texts = LogTexts(task.GetPendingLog());
    const std::string rows = "Backing up the records of the table a`b...";
    ASSERT_TRUE(Contains(texts, rows)) << testing::PrintToString(texts);
    const std::string refused = LineAfter(texts, rows);
    // The failed statement is quoted from its head, with the table name's backtick doubled inside
    // the quotes (`a``b`).
    EXPECT_EQ(refused.rfind("Failed to execute the SQL statement: INSERT INTO `a``b` VALUES ", 0), 0u)
        << refused;
    // 1142 is the server's error for a command denied to the user.
    EXPECT_EQ(LineAfter(texts, refused).rfind("Error NO. 1142  INSERT command denied", 0), 0u);
    // The closing line names what failed; the lines above gave the destination's reason.
    EXPECT_EQ(LineAfter(texts, LineAfter(texts, refused)), "Failed to back up the records of the table a`b!");
    // The step's failure is told by the three lines checked above, not by a bare type-2 "Failed!"
    // line.
    EXPECT_FALSE(Contains(TextsOfType(task.GetPendingLog(), 2), "Failed!"));
    // The run went on: the tables after it were created.
    EXPECT_EQ(m_db2.Scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_TYPE='BASE TABLE' AND "
                           "TABLE_SCHEMA='" +
                           source.Name() + "'"),
              m_db.Scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_TYPE='BASE TABLE' AND "
                          "TABLE_SCHEMA='" +
                          source.Name() + "'"))
        << testing::PrintToString(texts);
    // The table exists on the destination but holds no rows, since every INSERT was refused.
    EXPECT_EQ(m_db2.Scalar("SELECT COUNT(*) FROM `" + source.Name() + "`.`a``b`"), "0");
}

// An entry naming a database that does not exist sits between two real ones; it must give one
// error and leave both neighbours copied.
TEST_F(DatabaseCopy, ADatabaseThatCannotBeUsedIsSkippedAndFailsTheRun) {
    ScratchDatabase first(m_db, "cpa");
    ScratchDatabase last(m_db, "cpc");
    m_db.Exec("CREATE TABLE `" + first.Name() + "`.t (id INT)");
    m_db.Exec("CREATE TABLE `" + last.Name() + "`.t (id INT)");
    m_db.Exec("INSERT INTO `" + last.Name() + "`.t VALUES (1), (2)");
    DroppedAtEnd firstCopy(m_db2, first.Name());
    DroppedAtEnd lastCopy(m_db2, last.Name());
    // Only SELECTED and the name are set; the database is never created on the source.
    SDatabaseInfo missing;
    missing.SELECTED = Selected::Whole;
    missing.DATABASE = UniqueName("cpmissing");

    CTaskItem task = CopyTask(TaskType::RestoreFromServer, m_db, m_db2,
                              {WholeDatabase(m_db, first.Name()), missing, WholeDatabase(m_db, last.Name())});
    EXPECT_TRUE(RunCopy(task, kRestoreFromServerForm));

    // Type-2 lines are the ones these tests read as errors; exactly one is allowed here.
    EXPECT_EQ(TextsOfType(task.GetPendingLog(), 2),
              std::vector<std::string>{"Failed to use database " + missing.DATABASE});
    ExpectSameDatabase(m_db, first.Name(), m_db2, first.Name());
    ExpectSameDatabase(m_db, last.Name(), m_db2, last.Name());
}

// The only entry in the queue is unchosen, so the run connects and ends without copying and
// without failing.
TEST_F(DatabaseCopy, AnUnchosenFirstDatabaseCopiesNothing) {
    SDatabaseInfo unchosen = WholeDatabase(m_db, testsupport::Awkward().name);
    unchosen.SELECTED = Selected::NotChosen;
    CTaskItem task = CopyTask(TaskType::BackupToDatabase, m_db, m_db2, {unchosen});
    SBackupOptions options = task.GetBackupOptions();
    options.DEST_DATABASE = UniqueName("cpnothing");
    task.SetBackupOptions(options);

    EXPECT_FALSE(RunCopy(task, kBackupToDatabaseForm));

    const auto texts = LogTexts(task.GetPendingLog());
    // The destination's version appears, so both connections were made before the queue was found
    // to hold nothing to copy.
    EXPECT_TRUE(Contains(texts, "Successfully connected to the MySQL server!  MySQL version: " +
                                    m_db2.Scalar("SELECT VERSION()")));
    EXPECT_FALSE(Contains(texts, "Backing up the database " + unchosen.DATABASE + "..."));
    // The target database named in DEST_DATABASE must not have been created.
    EXPECT_EQ(m_db2.Scalar("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME='" +
                           options.DEST_DATABASE + "'"),
              "0");
}

// Each case breaks one login with a wrong password; the log must stop right after that server's
// connect line.
TEST_F(DatabaseCopy, ConnectionFailuresEndTheRun) {
    struct Case {
        bool badSource;
        std::vector<std::string> texts;
    };
    // Each server named with its port: the two test servers share one host.
    const std::string source =
        "Connecting to the source MySQL server (127.0.0.1:" + std::to_string(m_db.Info().port) + ")... ";
    const std::string destination =
        "Connecting to the destination MySQL server (127.0.0.1:" + std::to_string(m_db2.Info().port) +
        ")... ";
    // With a bad source only its connect line comes before the failure; with a bad destination the
    // source's success and the selection line come first.
    for (const Case& c :
         {Case{true, {source}}, Case{false,
                                     {source,
                                      "Successfully connected to the MySQL server!  MySQL version: " +
                                          m_db.Scalar("SELECT VERSION()"),
                                      "Backing up the selected database...", destination}}}) {
        CTaskItem task = CopyTask(TaskType::BackupToDatabase, m_db, m_db2,
                                  {WholeDatabase(m_db, testsupport::Awkward().name)});
        SMySQLServer server = c.badSource ? task.GetSourceMySQLServer() : task.GetDestMySQLServer();
        server.PASSWORD = "wrong";
        // The conditional picks which setter stores the changed login, matching the getter used
        // two lines above.
        c.badSource ? task.SetSourceMySQLServer(server) : task.SetDestMySQLServer(server);

        EXPECT_TRUE(RunCopy(task, kBackupToDatabaseForm));

        auto texts = LogTexts(task.GetPendingLog());
        // One more line than expected: the failure line, checked and then popped so the rest
        // compares whole.
        ASSERT_EQ(texts.size(), c.texts.size() + 1);
        EXPECT_EQ(
            texts.back().rfind("Failed to connect to the MySQL server!  Error NO. 1045  Access denied", 0),
            0u);
        texts.pop_back();
        EXPECT_EQ(texts, c.texts);
    }
}

TEST_F(DatabaseCopy, AnEmptyQueueConnectsToNothing) {
    CTaskItem task = CopyTask(TaskType::BackupToServer, m_db, m_db2, {});
    // An empty queue fails the run and leaves exactly one log line, with no connect line before
    // it.
    EXPECT_TRUE(RunCopy(task, kBackupToServerForm));
    EXPECT_EQ(LogTexts(task.GetPendingLog()),
              std::vector<std::string>{"There are not any databases in the backup queue!"});
}

// Source and destination are the same server and the same database name, so the run must refuse
// before writing anything.
TEST_F(DatabaseCopy, NothingIsCopiedOntoItself) {
    ScratchDatabase source(m_db, "cpself");
    m_db.Exec("CREATE TABLE `" + source.Name() + "`.t (id INT)");
    m_db.Exec("INSERT INTO `" + source.Name() + "`.t VALUES (1), (2), (3)");
    const auto before = testsupport::TableChecksums(m_db, source.Name());

    CTaskItem task = CopyTask(TaskType::BackupToServer, m_db, m_db, {WholeDatabase(m_db, source.Name())});
    EXPECT_TRUE(RunCopy(task, kBackupToServerForm));

    EXPECT_EQ(TextsOfType(task.GetPendingLog(), 2),
              std::vector<std::string>{"Failed! The destination database is the source database itself."});
    // The checksums taken before the run must be unchanged, proving nothing was dropped or
    // rewritten.
    EXPECT_EQ(testsupport::TableChecksums(m_db, source.Name()), before);
}

// With ADD_CREATE_DATABASE off the run never creates the target, so an existing target copies and
// a missing one fails.
TEST_F(DatabaseCopy, WithoutCreateDatabaseTheTargetMustExist) {
    ScratchDatabase source(m_db, "cpnocreate");
    m_db.Exec("CREATE TABLE `" + source.Name() + "`.t (id INT)");
    m_db.Exec("INSERT INTO `" + source.Name() + "`.t VALUES (1)");
    ScratchDatabase existing(m_db2, "cpexisting");
    const std::string missing = UniqueName("cpnotthere");

    for (const std::string& target : {existing.Name(), missing}) {
        CTaskItem task =
            CopyTask(TaskType::RestoreFromDatabase, m_db, m_db2, {WholeDatabase(m_db, source.Name())});
        SBackupOptions options = task.GetBackupOptions();
        options.ADD_CREATE_DATABASE = 0;
        options.DEST_DATABASE = target;
        task.SetBackupOptions(options);

        const bool failed = RunCopy(task, kRestoreFromDatabaseForm);

        // The loop runs the existing target first and the missing one second; each case builds its
        // own task.
        if (target == existing.Name()) {
            EXPECT_FALSE(failed);
            ExpectSameDatabase(m_db, source.Name(), m_db2, target);
        } else {
            EXPECT_TRUE(failed);
            EXPECT_EQ(TextsOfType(task.GetPendingLog(), 2),
                      std::vector<std::string>{"Failed to use database " + missing});
        }
    }
}

// Names are quoted on the destination whatever QUOTE_NAMES says; with the global read lock asked
// for on one server, each database's tables are locked instead, so the copy does not wait for itself.
TEST_F(DatabaseCopy, UnquotedNamesAndServerLockOnOneServer) {
    // Awkward names with QUOTE_NAMES off check that the destination still quotes every name.
    ScratchDatabase source(m_db, "cpquote");
    LoadAwkwardDatabase(m_db, source.Name());
    CTaskItem task = CopyTask(TaskType::BackupToDatabase, m_db, m_db, {WholeDatabase(m_db, source.Name())});
    SBackupOptions options = task.GetBackupOptions();
    options.QUOTE_NAMES = 0;
    // FLUSH_TABLES asks for the global read lock; on one server the run must lock each database's
    // tables instead and log that once as a type-1 line.
    options.FLUSH_TABLES = 1;
    // A blank in the target name would break any unquoted statement on the destination.
    options.DEST_DATABASE = source.Name() + " copy";
    task.SetBackupOptions(options);
    DroppedAtEnd copy(m_db, options.DEST_DATABASE);

    EXPECT_FALSE(RunCopy(task, kBackupToDatabaseForm));

    ExpectNoErrors(task.GetPendingLog());
    EXPECT_EQ(
        TextsOfType(task.GetPendingLog(), 1),
        std::vector<std::string>{"The destination is the source server itself: the tables of each database "
                                 "are locked for reading instead of the whole server."});
    ExpectSameDatabase(m_db, source.Name(), m_db, options.DEST_DATABASE);
}

// A row longer than the destination's max_allowed_packet is not sent (the server would drop the
// connection): its table fails with a line that says so without quoting the row, and the copy goes
// on with the next table.
TEST_F(DatabaseCopy, ARowLongerThanTheDestinationsPacketSaysSo) {
    // A private server started with a packet limit of 1M, below the size of the wide row inserted
    // next.
    testsupport::PrivateTestServer small({"--max-allowed-packet=1M"});
    ScratchDatabase source(m_db, "cppacket");
    m_db.Exec("CREATE TABLE `" + source.Name() + "`.a_wide (id INT PRIMARY KEY, body LONGTEXT)");
    // The row body is 2,000,000 characters, more than the destination's packet limit allows.
    m_db.Exec("INSERT INTO `" + source.Name() + "`.a_wide VALUES (1, REPEAT('x', 2000000))");
    // A second, small table shows that the copy goes on after the wide table fails.
    m_db.Exec("CREATE TABLE `" + source.Name() + "`.b_small (id INT PRIMARY KEY)");
    m_db.Exec("INSERT INTO `" + source.Name() + "`.b_small VALUES (1), (2)");
    CTaskItem task =
        CopyTask(TaskType::BackupToServer, m_db, small.Server(), {WholeDatabase(m_db, source.Name())});

    EXPECT_TRUE(RunCopy(task, kBackupToServerForm));

    const std::vector<std::string> errors = TextsOfType(task.GetPendingLog(), 2);
    ASSERT_FALSE(errors.empty());
    // Named by its size and its first words; its values (here 2 MB of a text) stay out of the log.
    const std::string head = "The SQL statement INSERT INTO `a_wide` VALUES ... is ";
    const std::string tail =
        " bytes long, too long for the server's max_allowed_packet; it was not executed!";
    ASSERT_EQ(errors[0].rfind(head, 0), 0u) << errors[0];
    ASSERT_TRUE(errors[0].ends_with(tail)) << errors[0];
    // The text between head and tail is the statement's byte count. The statement holds the
    // 2,000,000-character body plus the INSERT text, so the count must exceed 2,000,000.
    const std::string size = errors[0].substr(head.size(), errors[0].size() - head.size() - tail.size());
    EXPECT_GT(std::stoull(size), 2000000u) << errors[0];
    // No run of the body's characters may appear, so the row's values never reach the log.
    EXPECT_EQ(errors[0].find("xxx"), std::string::npos) << errors[0];
    // The oversized statement is not sent at all, so no line may report a lost connection.
    for (const std::string& error : errors)
        EXPECT_EQ(error.find("Lost the connection"), std::string::npos) << error;
    EXPECT_EQ(small.Server().Scalar("SELECT COUNT(*) FROM `" + source.Name() + "`.b_small"), "2")
        << "the next table is copied";
}

// A row stream that breaks off fails the table's step and the run.
TEST_F(DatabaseCopy, ABrokenSourceStreamFailsTheRun) {
    ScratchDatabase source(m_db, "cpbroken");
    // Rows too many to wait for in the sockets' buffers once the stream breaks.
    m_db.Exec("CREATE TABLE `" + source.Name() + "`.slow (id INT PRIMARY KEY, filler TEXT)");
    // About 5000 rows of 4000 characters each, enough that the stream is still running when the
    // session is killed.
    m_db.Exec("INSERT INTO `" + source.Name() + "`.slow SELECT seq, REPEAT('x', 4000) FROM `" +
              source.Name() + "`.seq_1_to_5000");
    DroppedAtEnd copy(m_db2, source.Name());
    CTaskItem task = CopyTask(TaskType::BackupToServer, m_db, m_db2, {WholeDatabase(m_db, source.Name())});
    SIniSettings tuning;
    // Passed to the copy through RunCopy's tuning argument.
    tuning.nDelay = 1;
    // Atomic because the killer thread reads it while the copy's thread writes it.
    std::atomic<unsigned long> sourceId{0};
    // A separate thread with its own session waits up to 20 seconds for exactly one session
    // reading rows of slow, then kills the id recorded below.
    std::thread killer([&] {
        // The source's session streams the rows when the process list shows its SELECT.
        TestServer killing("mariadb");
        EXPECT_TRUE(testsupport::WaitUntil(
            [&] { return testsupport::SessionsReadingRows(killing, source.Name(), "slow") == 1; },
            std::chrono::seconds(20)));
        killing.Exec("KILL " + std::to_string(sourceId.load()));
    });

    const bool failed = RunCopy(
        task, kBackupToServerForm,
        [&](CMySQLConnection& connection) {
            // The source connects before the destination, so only the first connection opened is
            // recorded as the source.
            if (sourceId == 0)
                sourceId = mysql_thread_id(connection.Handle());
        },
        tuning);
    // Joined before the checks so the kill has happened, or the wait has timed out, before the log
    // is read.
    killer.join();

    EXPECT_TRUE(failed);
    const std::string line =
        LineAfter(LogTexts(task.GetPendingLog()), "Backing up the records of the table slow...");
    // A dropped source connection must be named as such, not as a refused statement.
    EXPECT_TRUE(line.starts_with("Lost the connection to the source MySQL server!  Error NO. ")) << line;
}

// A step that the source refuses, its connection still alive, gives the source's error; the copy
// goes on with the next step.
TEST_P(ServerCopyOfColumnKinds, AStepTheSourceRefusesGivesTheSourcesError) {
    // The view is left pointing at a dropped table, so the source refuses to read it while the
    // connection stays up.
    ScratchDatabase source(m_db, "cprefused");
    m_db.Exec("CREATE TABLE `" + source.Name() + "`.gone (id INT)");
    m_db.Exec("CREATE TABLE `" + source.Name() + "`.kept (id INT)");
    m_db.Exec("INSERT INTO `" + source.Name() + "`.kept VALUES (1)");
    m_db.Exec("CREATE VIEW `" + source.Name() + "`.broken AS SELECT id FROM `" + source.Name() + "`.gone");
    m_db.Exec("DROP TABLE `" + source.Name() + "`.gone");
    DroppedAtEnd copy(m_db2, source.Name());

    CTaskItem task = CopyTask(TaskType::BackupToServer, m_db, m_db2, {WholeDatabase(m_db, source.Name())});
    EXPECT_TRUE(RunCopy(task, *GetParam()));

    const auto texts = LogTexts(task.GetPendingLog());
    const std::string line =
        LineAfter(texts, StepLine(*GetParam()->texts, EDumpStep::kViewStandIn, "broken"));
    // 1356 is the server's error for a view that references invalid tables; the message must come
    // from the source.
    EXPECT_TRUE(line.starts_with("Failed!  Error NO. 1356  View ")) << testing::PrintToString(texts);
    // The table after the broken view still arrives with its one row.
    EXPECT_EQ(m_db2.Scalar("SELECT COUNT(*) FROM `" + source.Name() + "`.kept"), "1");
}

// With LOCK_TABLES each database's tables are read under a read lock, views included.
TEST_F(DatabaseCopy, TablesLockedForReadingPerDatabase) {
    // Two databases each hold the awkward objects, including views, so each database takes its own
    // read lock in turn.
    ScratchDatabase first(m_db, "cplock");
    LoadAwkwardDatabase(m_db, first.Name());
    ScratchDatabase second(m_db, "cplock");
    LoadAwkwardDatabase(m_db, second.Name());
    DroppedAtEnd firstCopy(m_db2, first.Name());
    DroppedAtEnd secondCopy(m_db2, second.Name());
    CTaskItem task = CopyTask(TaskType::BackupToServer, m_db, m_db2,
                              {WholeDatabase(m_db, first.Name()), WholeDatabase(m_db, second.Name())});
    SBackupOptions options = task.GetBackupOptions();
    // LOCK_TABLES makes the run lock each database's tables for reading before its data is read.
    options.LOCK_TABLES = 1;
    task.SetBackupOptions(options);

    EXPECT_FALSE(RunCopy(task, kBackupToServerForm));

    ExpectNoErrors(task.GetPendingLog());
    ExpectSameDatabase(m_db, first.Name(), m_db2, first.Name());
    ExpectSameDatabase(m_db, second.Name(), m_db2, second.Name());
}

// Tables and views made after the task was defined come along when the task asks for them.
TEST_F(DatabaseCopy, NewlyCreatedTablesAreCopiedToo) {
    ScratchDatabase source(m_db, "cpnew");
    m_db.Exec("CREATE TABLE `" + source.Name() + "`.old (id INT)");
    // The entry is built while only old exists, so fresh and fresh_view are not listed in the
    // task.
    SDatabaseInfo known = WholeDatabase(m_db, source.Name());
    m_db.Exec("CREATE TABLE `" + source.Name() + "`.fresh (id INT)");
    m_db.Exec("INSERT INTO `" + source.Name() + "`.fresh VALUES (1), (2)");
    m_db.Exec("CREATE VIEW `" + source.Name() + "`.fresh_view AS SELECT id FROM `" + source.Name() +
              "`.fresh");
    DroppedAtEnd copy(m_db2, source.Name());
    CTaskItem task = CopyTask(TaskType::RestoreFromServer, m_db, m_db2, {known});
    SBackupOptions options = task.GetBackupOptions();
    // NEWLY_CREATED_TABLES makes the run pick up objects that are missing from the entry.
    options.NEWLY_CREATED_TABLES = 1;
    task.SetBackupOptions(options);

    EXPECT_FALSE(RunCopy(task, kRestoreFromServerForm));

    ExpectSameDatabase(m_db, source.Name(), m_db2, source.Name());
    // Three definitions: old, fresh and fresh_view.
    EXPECT_EQ(testsupport::ObjectDefinitions(m_db2, source.Name()).size(), 3u);
}

// A table whose column default calls a sequence that sorts after it (a calls s) is copied to
// another server and, on one server, into a database of another name: the sequence comes first,
// the rows come over, and the copy's default calls the copy's own sequence where the source's stands.
TEST_F(DatabaseCopy, ATableWhoseDefaultCallsALaterSequenceIsCopied) {
    ScratchDatabase source(m_db, "cpseq");
    const std::string q = "`" + source.Name() + "`.";
    // s sorts after a by name, but a's default calls s, so the copy must create s before a.
    for (const std::string& statement : {
             "CREATE SEQUENCE " + q + "s START WITH 100 NOCACHE",
             "CREATE TABLE " + q + "a (id BIGINT DEFAULT NEXTVAL(" + q + "s) PRIMARY KEY, v INT)",
             "INSERT INTO " + q + "a (v) VALUES (1), (2)",
         })
        m_db.Exec(statement);
    // The sequence starts at 100, so these rows hold ids 100 and 101.
    const auto rows = m_db.Query("SELECT id, v FROM " + q + "a ORDER BY id");
    const std::string renamed = source.Name() + "_copy";
    DroppedAtEnd onOtherServer(m_db2, source.Name());
    DroppedAtEnd onSameServer(m_db, renamed);

    // The first case copies to the other server under the same name; the second copies on the same
    // server into a renamed database.
    const struct {
        std::uint8_t type;
        TestServer& destination;
        std::string target;
    } cases[] = {
        {TaskType::BackupToServer, m_db2, source.Name()},
        {TaskType::BackupToDatabase, m_db, renamed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        CTaskItem task = CopyTask(c.type, m_db, c.destination, {WholeDatabase(m_db, source.Name())});
        if (c.type == TaskType::BackupToDatabase) {
            SBackupOptions options = task.GetBackupOptions();
            options.NEW_DEST_DATABASE = 1;
            // %DATABASE%_copy expands to the source name plus _copy, matching renamed.
            options.DEST_DATABASE = "%DATABASE%_copy";
            task.SetBackupOptions(options);
        }
        EXPECT_FALSE(
            RunCopy(task, c.type == TaskType::BackupToServer ? kBackupToServerForm : kBackupToDatabaseForm));
        ExpectNoErrors(task.GetPendingLog());
        const std::string t = "`" + c.target + "`.";
        EXPECT_EQ(c.destination.Query("SELECT id, v FROM " + t + "a ORDER BY id"), rows);
        c.destination.Exec("INSERT INTO " + t + "a (v) VALUES (3)");
        // Ids 100 and 101 were copied, so the copy's sequence must hand out 102 next.
        EXPECT_EQ(c.destination.Scalar("SELECT id FROM " + t + "a WHERE v = 3"), "102");
        // The source's sequence stays at 102. If the renamed copy's default still called the
        // source's s, this insert would have advanced it to 103.
        EXPECT_EQ(m_db.Scalar("SELECT next_not_cached_value FROM " + q + "s"), "102") << "the source's own";
    }
}

// Rows that a default calling the sequence inserts while the copy runs, after the sequence was
// copied and before its table's rows are read (the dump's seam): the target's sequence goes on past
// every row copied, as the source's does, also when the table is in a database copied after the
// sequence's.
TEST_F(DatabaseCopy, ASequenceIsNeverCopiedBehindTheRowsCopiedWithIt) {
    // The sequence and the first table live in one database; the second table, in another
    // database, calls the same sequence.
    ScratchDatabase sequences(m_db, "cplate"), tables(m_db, "cplatet");
    const std::string owned = "`" + sequences.Name() + "`.s";
    for (const std::string& statement : {
             "CREATE SEQUENCE " + owned + " START WITH 100 NOCACHE",
             "CREATE TABLE `" + sequences.Name() + "`.a (id BIGINT DEFAULT NEXTVAL(" + owned +
                 ") PRIMARY KEY, v INT)",
             "CREATE TABLE `" + tables.Name() + "`.b (id BIGINT DEFAULT NEXTVAL(" + owned +
                 ") PRIMARY KEY, v INT)",
         })
        m_db.Exec(statement);
    DroppedAtEnd sequencesCopy(m_db2, sequences.Name()), tablesCopy(m_db2, tables.Name());

    const struct {
        std::string database;
        std::string table;
        // The databases queued in the case: the sequence's alone for a, and both for b, so b is
        // copied after its sequence's database.
        std::vector<std::string> copied;
    } cases[] = {
        {sequences.Name(), "a", {sequences.Name()}},
        {tables.Name(), "b", {sequences.Name(), tables.Name()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const std::string table = "`" + c.database + "`." + c.table;
        // With NOCACHE, the first case's rows take ids 100 and 101 from s.
        m_db.Exec("INSERT INTO " + table + " (v) VALUES (1), (2)");
        // Runs just before a table's rows are read, so the inserts land after the sequence was
        // copied. In the first case this gives ids 102 and 103, and the source's next value
        // becomes 104.
        CDumpOrder::SetBeforeRowsHook([&](const std::string& database, const std::string& name) {
            if (database == c.database && name == c.table)
                m_db.Exec("INSERT INTO " + table + " (v) VALUES (7), (8)");
        });
        // The hook is global; clearing it in a destructor keeps it from reaching later cases or
        // tests.
        struct SHookCleared {
            ~SHookCleared() { CDumpOrder::SetBeforeRowsHook({}); }
        } cleared;
        std::vector<SDatabaseInfo> databases;
        for (const std::string& database : c.copied) {
            // Each case starts from an empty destination, since the first case already copied the
            // sequence's database.
            m_db2.Exec("DROP DATABASE IF EXISTS `" + database + "`");
            databases.push_back(WholeDatabase(m_db, database));
        }

        CTaskItem task = CopyTask(TaskType::BackupToServer, m_db, m_db2, databases);
        EXPECT_FALSE(RunCopy(task, kBackupToServerForm));
        ExpectNoErrors(task.GetPendingLog());
        EXPECT_EQ(m_db2.Query("SELECT id, v FROM " + table + " ORDER BY id"),
                  m_db.Query("SELECT id, v FROM " + table + " ORDER BY id"));
        // The target's next value must equal the source's, for example 104 after ids 100 to 103,
        // so new rows never reuse a copied id.
        EXPECT_EQ(m_db2.Scalar("SELECT next_not_cached_value FROM " + owned),
                  m_db.Scalar("SELECT next_not_cached_value FROM " + owned));
    }
}

} // namespace

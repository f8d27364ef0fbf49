// The copy routines (task types 2, 3, 7 and 8) run by the task server: a whole run of each type,
// and a stop during a copy.

#include "CopyTestSupport.h"

#include "engine/CTaskServer.h"
#include "engine/copy/CDatabaseCopy.h"
#include "engine/routines/AllTaskRoutines.h"
#include "model/AllTaskLogLines.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"
#include "platform/Clock.h"
#include "support/PrivateTestServer.h"
#include "support/SeenStopWait.h"
#include "support/ServerSessions.h"
#include "support/TaskTestEnvironment.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

using namespace copytest;
using namespace std::chrono_literals;
using testsupport::LogTexts;
using testsupport::ScratchDatabase;
using testsupport::TestServer;
using testsupport::WaitUntil;

namespace {

const platform::DateTime kRunTime = platform::DateTime::FromParts(2024, 5, 1, 9, 30, 0);

class CopyThreads : public testing::Test {
protected:
    // Adds the task as a Manual task asked to run now.
    std::int32_t Add(CTaskItem task) {
        task.SetLogListFile("copy.log.list");
        const std::int32_t index = m_server->AddTask(task);
        Task(index).SetRunNow(1);
        return index;
    }
    CTaskItem& Task(std::int32_t index) { return *m_server->GetTask(index); }

    std::vector<STaskLogItem> AllLines(std::int32_t index) { return AllTaskLogLines(Task(index)); }

    platform::Clock::Override m_clock{[] { return kRunTime; }};
    testsupport::TaskTestEnvironment m_environment;
    TestServer m_db{"mariadb"};
    TestServer m_db2{"mariadb2"};
    std::unique_ptr<CTaskServer> m_server = std::make_unique<CTaskServer>(AllTaskRoutines());
};

struct SCase {
    std::uint8_t type;
    const SCopyForm* form;
};

void PrintTo(const SCase& c, std::ostream* os) {
    *os << "type " << int(c.type);
}

class CopyThreadOfType : public CopyThreads, public testing::WithParamInterface<SCase> {};

TEST_P(CopyThreadOfType, RunsOnceAndCopies) {
    const SCase c = GetParam();
    ScratchDatabase source(m_db, "cpthread");
    LoadAwkwardDatabase(m_db, source.Name());
    TestServer& destination = c.form->bEveryDatabase ? m_db2 : m_db;
    DroppedAtEnd copy(destination, c.form->bEveryDatabase ? source.Name() : source.Name() + "_20240501");
    CTaskItem task = CopyTask(c.type, m_db, destination, {WholeDatabase(m_db, source.Name())});
    SBackupOptions options = task.GetBackupOptions();
    options.NEW_DEST_DATABASE = 1;
    options.DEST_DATABASE = "%DATABASE%_%DATE%";
    task.SetBackupOptions(options);
    const std::int32_t index = Add(task);

    m_server->StartTaskThread(index);
    ASSERT_TRUE(WaitUntil([&] { return !m_server->HasTaskThread(index); }, 60s));

    const auto lines = AllLines(index);
    const auto texts = LogTexts(lines);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Running...");
    EXPECT_EQ(texts.back(), "Finished");
    EXPECT_EQ(LineAfter(texts, "Successfully connected to the MySQL server!  MySQL version: " +
                                   m_db.Scalar("SELECT VERSION()")),
              c.form->selected);
    ExpectNoErrors(lines);
    EXPECT_EQ(ReadTaskLogList(Task(index)).size(), 1u);
    EXPECT_EQ(Task(index).GetTaskStatus(), TaskStatus::Stopped);
    EXPECT_EQ(Task(index).GetRunNow(), 0);
    ExpectSameDatabase(m_db, source.Name(), destination, copy.Name());
}

INSTANTIATE_TEST_SUITE_P(Types, CopyThreadOfType,
                         testing::Values(SCase{TaskType::BackupToServer, &kBackupToServerForm},
                                         SCase{TaskType::BackupToDatabase, &kBackupToDatabaseForm},
                                         SCase{TaskType::RestoreFromServer, &kRestoreFromServerForm},
                                         SCase{TaskType::RestoreFromDatabase, &kRestoreFromDatabaseForm}),
                         [](const testing::TestParamInfo<SCase>& test) {
                             return std::to_string(test.param.type);
                         });

// The lines of the run from the one after `from` on; empty when it was not logged.
std::vector<std::string> LinesAfter(const std::vector<std::string>& texts, const std::string& from) {
    const auto found = std::find(texts.begin(), texts.end(), from);
    return found == texts.end() ? std::vector<std::string>()
                                : std::vector<std::string>(found + 1, texts.end());
}

const std::string kRecordsOfBig = "Backing up the records of the table big...";

class CopyOfALargeTable : public CopyThreads {
protected:
    // The table big of the database: rows of 20 KB with a pause of 5 ms before each (the copy
    // takes about 10 s).
    void FillSlowTable(const std::string& database) {
        m_db.Exec("CREATE TABLE `" + database + "`.big (id INT PRIMARY KEY, pad MEDIUMTEXT)");
        m_db.Exec("INSERT INTO `" + database + "`.big SELECT seq, REPEAT(CHAR(65 + seq % 26), 20000) FROM `" +
                  database + "`.seq_1_to_2000");
        m_environment.WriteIniFile("5\n");
    }

    // Starts the task and waits until its rows are being copied.
    void StartUntilTheRows(std::int32_t index) {
        m_server->StartTaskThread(index);
        ASSERT_TRUE(
            WaitUntil([&] { return Contains(LogTexts(Task(index).GetPendingLog()), kRecordsOfBig); }, 60s));
    }
};

// Stopped during a copy, the task shows status 2 within the task server's wait, and the read lock
// the copy holds on the source is gone at once. The step the stop cut says so, and the run ends with
// the line of a stopped run.
TEST_F(CopyOfALargeTable, AStopDuringACopyReleasesTheSourceLock) {
    ScratchDatabase source(m_db, "cpbig");
    FillSlowTable(source.Name());
    DroppedAtEnd copy(m_db2, source.Name());
    CTaskItem task = CopyTask(TaskType::BackupToServer, m_db, m_db2, {WholeDatabase(m_db, source.Name())});
    SBackupOptions options = task.GetBackupOptions();
    options.LOCK_TABLES = 1;
    task.SetBackupOptions(options);
    const std::int32_t index = Add(task);
    StartUntilTheRows(index);
    ASSERT_TRUE(
        WaitUntil([&] { return testsupport::SessionsReadingRows(m_db, source.Name(), "big") == 1; }, 60s))
        << "the rows are being read";

    const auto start = std::chrono::steady_clock::now();
    m_server->StopTaskThread(index, testsupport::kSeenStopWait);
    EXPECT_LT(std::chrono::steady_clock::now() - start, testsupport::kSeenStopWait) << "the run saw the stop";
    EXPECT_EQ(Task(index).GetTaskStatus(), TaskStatus::Stopped);
    EXPECT_FALSE(m_server->HasTaskThread(index));
    EXPECT_EQ(LinesAfter(LogTexts(AllLines(index)), kRecordsOfBig),
              (std::vector<std::string>{
                  "Stopped!", "User canceled! What was copied before the stop stays on the destination."}));

    m_db.Exec("SET SESSION lock_wait_timeout = 2");
    m_db.Exec("LOCK TABLES `" + source.Name() + "`.big WRITE");
    m_db.Exec("UNLOCK TABLES");
}

// The destination server dies (SIGKILL) while rows are copied, a thousand rows to an INSERT: the
// first lost connection ends the copy with one line that gives the server's error. The rest of the
// source is not read, no statement is tried again, and no line holds a long statement.
TEST_F(CopyOfALargeTable, ALostDestinationEndsTheCopyWithOneLine) {
    testsupport::PrivateTestServer destination({});
    ScratchDatabase source(m_db, "cpgone");
    FillSlowTable(source.Name());
    CTaskItem task =
        CopyTask(TaskType::BackupToServer, m_db, destination.Server(), {WholeDatabase(m_db, source.Name())});
    SBackupOptions options = task.GetBackupOptions();
    options.USE_INSERT_ROWS = 1;
    options.NUMBER_OF_INSERT_ROWS = 1000;
    options.ADD_LOCK_TABLES = 0; // the rows can be counted on the destination while they arrive
    task.SetBackupOptions(options);
    const std::int32_t index = Add(task);
    StartUntilTheRows(index);
    const std::string copied = "SELECT COUNT(*) FROM `" + source.Name() + "`.big";
    ASSERT_TRUE(WaitUntil([&] { return destination.Server().Scalar(copied) != "0"; }, 60s));
    destination.Kill();
    ASSERT_TRUE(WaitUntil([&] { return !m_server->HasTaskThread(index); }, 60s));

    const std::vector<std::string> texts = LogTexts(AllLines(index));
    const std::vector<std::string> after = LinesAfter(texts, kRecordsOfBig);
    ASSERT_EQ(after.size(), 2u) << testing::PrintToString(after);
    EXPECT_TRUE(after[0].starts_with("Lost the connection to the destination MySQL server!  Error NO. 20"))
        << after[0];
    EXPECT_EQ(after[1], "Finished");
    for (const std::string& text : texts)
        EXPECT_LE(text.size(), 300u) << text.substr(0, 300);
}

// The source session is killed while its rows are read: the copy ends with one line that gives the
// source server's error, and nothing more is copied.
TEST_F(CopyOfALargeTable, ALostSourceEndsTheCopyWithOneLine) {
    ScratchDatabase source(m_db, "cpkilled");
    FillSlowTable(source.Name());
    DroppedAtEnd copy(m_db2, source.Name());
    const std::int32_t index =
        Add(CopyTask(TaskType::BackupToServer, m_db, m_db2, {WholeDatabase(m_db, source.Name())}));
    StartUntilTheRows(index);
    std::string session;
    ASSERT_TRUE(WaitUntil(
        [&] {
            session = m_db.Scalar("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = '" +
                                  source.Name() + "' AND INFO LIKE 'SELECT%big%' AND ID <> CONNECTION_ID()");
            return !session.empty();
        },
        30s));
    m_db.Exec("KILL " + session);
    ASSERT_TRUE(WaitUntil([&] { return !m_server->HasTaskThread(index); }, 60s));

    const std::vector<std::string> after = LinesAfter(LogTexts(AllLines(index)), kRecordsOfBig);
    ASSERT_EQ(after.size(), 2u) << testing::PrintToString(after);
    EXPECT_TRUE(after[0].starts_with("Lost the connection to the source MySQL server!  Error NO. "))
        << after[0];
    EXPECT_EQ(after[1], "Finished");
}

// A destination whose max_allowed_packet is 16 KB takes the copy: its INSERTs of a thousand rows of
// 1 KB each end at that length (whole rows), not at 1 MB.
TEST_F(CopyThreads, InsertsEndAtTheDestinationsPacketLimit) {
    // Set once the server is up: with the option on its command line, loading the sample databases
    // into it would meet the same limit.
    testsupport::PrivateTestServer destination({});
    destination.Server().Exec("SET GLOBAL max_allowed_packet = 16384");
    ScratchDatabase source(m_db, "cppacket");
    m_db.Exec("CREATE TABLE `" + source.Name() + "`.t (id INT PRIMARY KEY, pad VARCHAR(1000))");
    m_db.Exec("INSERT INTO `" + source.Name() + "`.t SELECT seq, REPEAT(CHAR(65 + seq % 26), 1000) FROM `" +
              source.Name() + "`.seq_1_to_500");
    CTaskItem task =
        CopyTask(TaskType::BackupToServer, m_db, destination.Server(), {WholeDatabase(m_db, source.Name())});
    SBackupOptions options = task.GetBackupOptions();
    options.USE_INSERT_ROWS = 1;
    options.NUMBER_OF_INSERT_ROWS = 1000;
    task.SetBackupOptions(options);
    const std::int32_t index = Add(task);
    m_server->StartTaskThread(index);
    ASSERT_TRUE(WaitUntil([&] { return !m_server->HasTaskThread(index); }, 60s));

    ExpectNoErrors(AllLines(index));
    ExpectSameDatabase(m_db, source.Name(), destination.Server(), source.Name());
}

} // namespace

#include "engine/CTaskServer.h"
#include "engine/routines/AllTaskRoutines.h"
#include "model/BackupHistoryFile.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"
#include "model/TaskLogFiles.h"
#include "support/AnotherAccount.h"
#include "support/ArchiveFiles.h"
#include "support/LoopbackHttpServer.h"
#include "support/SeenStopWait.h"
#include "support/ServerRecord.h"
#include "support/ServerSessions.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;
using testsupport::LogTexts;
using testsupport::WaitUntil;
using testsupport::WriteWholeFile;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

class RestoreFromFilesThread : public testing::Test {
protected:
    RestoreFromFilesThread()
        : m_scratch(m_db, "restore"), m_server(std::make_unique<CTaskServer>(AllTaskRoutines())) {}

    void SetUp() override {
        m_environment.SetOptions(
            [this](SSystemOptions& options) { options.EMAIL_SCRIPT_URL = m_notice.Url("/n"); });
    }

    std::string File(const std::string& name) const { return m_files.File(name); }

    // A task restoring the files of the folder, in order.
    CTaskItem Task(const std::vector<std::string>& names) const {
        CTaskItem task;
        task.TASK_NAME = "restore";
        task.TASK_TYPE = TaskType::RestoreFromFiles;
        task.LOG_LIST_FILE = "restore.log.list";
        task.BACKUP_HISTORY_FILE = "restore.history";
        task.DEST_MYSQL_SERVER = testsupport::ServerRecordFor(m_db);
        for (const std::string& name : names) {
            SFileInfo file;
            file.FILE_NAME = name;
            file.FILE_PATH = File(name);
            task.RESTORE_FILES.ARRAY_RESTORE_FILES.push_back(file);
        }
        task.RESTORE_FILES.SUM_FILES = static_cast<std::int32_t>(names.size());
        return task;
    }

    std::int32_t Add(CTaskItem task) { return m_server->AddTask(task); }

    // Runs a Manual task once, to its end; the lines of its log file.
    Lines RunOnce(CTaskItem task) {
        const std::int32_t index = Add(task);
        m_server->GetTask(index)->SetRunNow(1);
        m_server->StartTaskThread(index);
        EXPECT_TRUE(WaitUntil([&] { return !m_server->HasTaskThread(index); }, 60s));
        EXPECT_EQ(m_server->GetTask(index)->GetTaskStatus(), TaskStatus::Stopped);
        return LogFile(index);
    }

    Lines LogFile(std::int32_t index) {
        const std::vector<STaskLogListItem> list = ReadTaskLogList(*m_server->GetTask(index));
        std::vector<STaskLogItem> lines;
        if (!list.empty())
            ReadTaskLogFile(list.back().FILE_NAME, lines);
        return LogTexts(lines);
    }

    std::string Use() const { return "USE `" + m_scratch.Name() + "`;\n"; }

    bool HasTable(const std::string& table) {
        return m_db.Scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='" +
                           m_scratch.Name() + "' AND TABLE_NAME='" + table + "'") == "1";
    }

    testsupport::TaskTestEnvironment m_environment;
    testsupport::TestServer m_db;
    testsupport::ScratchDatabase m_scratch;
    testsupport::LoopbackHttpServer m_notice;
    testsupport::TempFolder m_files;
    std::unique_ptr<CTaskServer> m_server;
};

} // namespace

TEST_F(RestoreFromFilesThread, ManualRunRestoresAndLogsEveryStep) {
    WriteWholeFile(File("a.sql"), Use() + "CREATE TABLE t1 (a INT);\n");
    WriteWholeFile(File("b.sql"), "INSERT INTO t1 VALUES (1);\r\nINSERT INTO t1 VALUES (2);\r\n");
    m_environment.WriteIniFile("150\n"); // a pause before every batch
    const auto start = std::chrono::steady_clock::now();
    const Lines lines = RunOnce(Task({"a.sql", "b.sql"}));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 4 * 150ms);

    ASSERT_EQ(lines.size(), 7u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "Running...");
    EXPECT_EQ(lines[1], "Connecting to the destination MySQL server (" + m_db.Info().host + ":" +
                            std::to_string(m_db.Info().port) + ")... ");
    EXPECT_EQ(lines[2].rfind("Successfully connected to the MySQL server!  MySQL version: ", 0), 0u);
    EXPECT_EQ(lines[3], "Restoring MySQL databases from SQL/GZIP files: 2 files");
    EXPECT_EQ(lines[4], "Restoring...  a.sql");
    EXPECT_EQ(lines[5], "Restoring...  b.sql");
    EXPECT_EQ(lines[6], "Finished");
    EXPECT_EQ(m_db.Scalar("SELECT SUM(a) FROM `" + m_scratch.Name() + "`.t1"), "3");
    EXPECT_EQ(m_notice.ConnectionCount(), 0);
}

TEST_F(RestoreFromFilesThread, FailuresEndWithFinishedAndTheNotice) {
    Lines lines = RunOnce(Task({}));
    EXPECT_EQ(lines, (Lines{"Running...", "There are not any files in the restore queue!", "Finished"}));
    EXPECT_TRUE(WaitUntil([&] { return m_notice.ConnectionCount() == 1; }, 5s));

    CTaskItem task = Task({"any.sql"});
    task.DEST_MYSQL_SERVER.PASSWORD = "not the password";
    lines = RunOnce(task);
    ASSERT_EQ(lines.size(), 4u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[2].rfind("Failed to connect to the MySQL server!  Error NO. 1045  ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "Finished");
    EXPECT_TRUE(WaitUntil([&] { return m_notice.ConnectionCount() == 2; }, 5s));

    // A refused statement fails the run as well.
    WriteWholeFile(File("bad.sql"), Use() + "CREATE TABLE t2 (a INT);\nINSERT INTO nosuch VALUES (1);\n");
    lines = RunOnce(Task({"bad.sql"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Failed to execute the SQL statement: INSERT INTO nosuch VALUES (1)"),
              lines.end());
    EXPECT_EQ(lines.back(), "Finished");
    EXPECT_TRUE(HasTable("t2"));
    EXPECT_TRUE(WaitUntil([&] { return m_notice.ConnectionCount() == 3; }, 5s));
}

// A stop during a long statement ends the run within the stop's wait: the connection is cut, the
// statement ends on the server, nothing more is run and no "Finished" is logged.
TEST_F(RestoreFromFilesThread, StopDuringALongStatement) {
    const std::string marker = "SELECT SLEEP(120) AS " + m_scratch.Name();
    WriteWholeFile(File("slow.sql"), Use() + marker + ";\nCREATE TABLE after_stop (a INT);\n");
    WriteWholeFile(File("next.sql"), Use() + "CREATE TABLE next_file (a INT);\n");
    const std::int32_t index = Add(Task({"slow.sql", "next.sql"}));
    m_server->GetTask(index)->SetRunNow(1);
    m_server->StartTaskThread(index);
    auto sleeping = [&] {
        return m_db.Scalar("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO = '" + marker +
                           "'");
    };
    ASSERT_TRUE(WaitUntil([&] { return sleeping() == "1"; }, 30s));

    const auto start = std::chrono::steady_clock::now();
    m_server->StopTaskThread(index);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 60s) << "the stop waited for the statement";
    EXPECT_EQ(m_server->GetTask(index)->GetTaskStatus(), TaskStatus::Stopped);
    EXPECT_TRUE(WaitUntil([&] { return sleeping() == "0"; }, 30s));
    EXPECT_TRUE(WaitUntil([&] { return !m_server->HasTaskThread(index); }, 30s));
    // The worker was held up by the server: the statement it held is logged as stopped, then the
    // line of a stopped run.
    const Lines lines = LogFile(index);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()),
              (Lines{"Restoring...  slow.sql", "Stopped!",
                     "User canceled! The database was left partly restored."}));
    // Whatever the run had sent is done once its session is gone.
    EXPECT_TRUE(WaitUntil([&] { return testsupport::SessionsInDatabase(m_db, m_scratch.Name()) == 0; }, 30s));
    EXPECT_FALSE(HasTable("after_stop"));
    EXPECT_FALSE(HasTable("next_file"));
}

// A stop between the statements of a file: the run sees it before the next statement, the file's
// step says it was stopped, and the run ends with the line that the database was left partly
// restored.
TEST_F(RestoreFromFilesThread, StopInTheMiddleOfAFileSaysTheDatabaseIsPartlyRestored) {
    std::string statements = Use() + "CREATE TABLE t (a INT);\n";
    for (int i = 1; i <= 200; ++i)
        statements += "INSERT INTO t VALUES (" + std::to_string(i) + ");\n";
    WriteWholeFile(File("long.sql"), statements);
    WriteWholeFile(File("next.sql"), Use() + "CREATE TABLE next_file (a INT);\n");
    m_environment.WriteIniFile("50\n"); // a pause before every statement: the file takes 10 s
    const std::int32_t index = Add(Task({"long.sql", "next.sql"}));
    m_server->GetTask(index)->SetRunNow(1);
    m_server->StartTaskThread(index);
    const std::string rows = "SELECT COUNT(*) FROM `" + m_scratch.Name() + "`.t";
    ASSERT_TRUE(WaitUntil([&] { return HasTable("t") && m_db.Scalar(rows) != "0"; }, 30s));

    const auto start = std::chrono::steady_clock::now();
    m_server->StopTaskThread(index, testsupport::kSeenStopWait);
    EXPECT_LT(std::chrono::steady_clock::now() - start, testsupport::kSeenStopWait) << "the run saw the stop";
    const Lines lines = LogFile(index);
    ASSERT_GE(lines.size(), 3u) << testing::PrintToString(lines);
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()),
              (Lines{"Restoring...  long.sql", "Stopped!",
                     "User canceled! The database was left partly restored."}));
    EXPECT_LT(std::stoi(m_db.Scalar(rows)), 200);
    EXPECT_FALSE(HasTable("next_file"));
}

// A scheduled restore task deletes nothing of a backup history while it waits, whatever its keep
// settings: copies go only after a backup run that made a whole one.
TEST_F(RestoreFromFilesThread, WaitingDeletesNoBackupCopies) {
    CTaskItem task = Task({"any.sql"});
    task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::SpecialDate; // a special date long past: never due
    task.AUTO_RUN_OPTIONS.RUN_SPECIAL_YEAR = 2001;
    task.AUTO_RUN_OPTIONS.RUN_SPECIAL_MONTH = 1;
    task.AUTO_RUN_OPTIONS.RUN_SPECIAL_DAY = 1;
    task.BACKUP_OPTIONS.KEEP_TYPE = KeepType::NewestCopies;
    task.BACKUP_OPTIONS.KEEP_TIME = 1;
    task.BACKUP_OPTIONS.DIRECTORY = m_files.Folder(); // where the listed backup files lie
    SBackupHistory history;
    for (int i = 0; i < 3; ++i) {
        const std::string name = File("old" + std::to_string(i) + ".sql");
        WriteWholeFile(name, "SELECT 1;\n");
        SBackupHistoryInfo entry;
        entry.BACKUP_FILES = {name};
        entry.SUM_BACKUP_FILES = 1;
        history.ARRAY_BACKUP_HISTORY.push_back(entry);
    }
    history.SUM_HISTORY = 3;
    ASSERT_EQ(SaveBackupHistory(task.BACKUP_HISTORY_FILE, history), 1);
    const std::int32_t index = Add(task);
    m_server->StartTaskThread(index);
    ASSERT_TRUE(
        WaitUntil([&] { return m_server->GetTask(index)->GetTaskStatus() == TaskStatus::Waiting; }, 10s));
    // The pass that set the status goes on to its sleep, where the stop ends it.
    m_server->StopTaskThread(index);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(fs::exists(File("old" + std::to_string(i) + ".sql"))) << i;
    EXPECT_EQ(ReadTaskBackupHistory(*m_server->GetTask(index)).ARRAY_BACKUP_HISTORY.size(), 3u);
    const Lines pending = LogTexts(m_server->GetTask(index)->GetPendingLog());
    EXPECT_EQ(std::count(pending.begin(), pending.end(), "Delete the expired backup copies"), 0);
}

// Any member may put a FIFO where a restore task looks for its file: the run fails at once with a
// line that says so, plain, gzip or archive, and never waits for someone to write it. (A run that
// still waits after the limit is let go by a writer, and the test fails.)
TEST_F(RestoreFromFilesThread, AFifoInPlaceOfTheFileFailsTheRunAtOnce) {
    const struct {
        std::string name;
        std::uint8_t type;
        std::string line;
    } cases[] = {
        {"x.sql", RestoreFileType::Sql, "Failed to open the file! (not a regular file)"},
        {"x.sql.gz", RestoreFileType::Gzip,
         "Failed to uncompress the GZIP file! The file could not be opened. File: " + File("x.sql.gz") +
             " (not a regular file)"},
        {"x.sql.7z", RestoreFileType::SevenZip,
         "Failed to uncompress the archive! Error No: -1, File: " + File("x.sql.7z") +
             "  the archive could not be opened (not a regular file)"},
    };
    int failedRuns = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::mkfifo(File(c.name).c_str(), 0666), 0);
        CTaskItem task = Task({c.name});
        task.RESTORE_FILES.ARRAY_RESTORE_FILES[0].FILE_TYPE = c.type;
        const std::int32_t index = Add(task);
        m_server->GetTask(index)->SetRunNow(1);
        m_server->StartTaskThread(index);
        const bool ended = WaitUntil([&] { return !m_server->HasTaskThread(index); }, 30s);
        EXPECT_TRUE(ended) << "the run waited for a writer";
        while (m_server->HasTaskThread(index)) {
            const int writer = ::open(File(c.name).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0)
                ::close(writer);
            WaitUntil([&] { return !m_server->HasTaskThread(index); }, 1s);
        }
        const Lines lines = LogFile(index);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end())
            << testing::PrintToString(lines);
        ++failedRuns;
        EXPECT_TRUE(WaitUntil([&] { return m_notice.ConnectionCount() == failedRuns; }, 5s))
            << "the run failed";
    }
}

// A member swaps the file root's restore task reads for a link to a dump of root's that no member
// may read: the run is refused with one line that names the link, and nothing of the dump is run.
TEST_F(RestoreFromFilesThread, AMembersLinkInPlaceOfTheFileRefusesTheRun) {
    const std::string member = testsupport::MembersFolder(File("member"));
    const std::string secret = testsupport::RootsFolder(File("secret"), "roots.sql");
    WriteWholeFile(secret + "/roots.sql", Use() + "CREATE TABLE roots_secret (a INT);\n");
    WriteWholeFile(member + "/dump.sql", Use() + "CREATE TABLE members (a INT);\n");
    testsupport::SwapForMembersLink(member + "/dump.sql", member + "/dump.sql.before", secret + "/roots.sql");

    const Lines lines = RunOnce(Task({"member/dump.sql"}));
    EXPECT_EQ(lines, (Lines{"Running...", testsupport::RefusedLinkText(member + "/dump.sql"), "Finished"}));
    EXPECT_FALSE(HasTable("roots_secret"));
    EXPECT_TRUE(WaitUntil([&] { return m_notice.ConnectionCount() == 1; }, 5s));
}

// Root's restore task reads an archive (or a gzip file) in a folder a member owns, so the member may
// rename the run's private folder beside it and put a link to a folder of root's in its place while
// the run is on (here: as soon as the folder is made). The file is unpacked into the folder that was
// made and restored from there; nothing lands behind the link, and cleaning up empties nothing there.
TEST_F(RestoreFromFilesThread, AMembersLinkInPlaceOfThePrivateFolderSendsNothingElsewhere) {
    const std::string member = testsupport::MembersFolder(File("member"));
    const std::string secret = testsupport::RootsFolder(File("secret"), "keep.sql");
    testsupport::TempFolder work;
    const struct {
        std::string name;
        std::uint8_t type;
        std::string table;
    } cases[] = {
        {"d.sql.7z", RestoreFileType::SevenZip, "from_7z"},
        {"d.sql.zip", RestoreFileType::Zip, "from_zip"},
        {"d.sql.gz", RestoreFileType::Gzip, "from_gzip"},
    };
    for (const auto& c : cases) {
        const std::string dump = Use() + "CREATE TABLE " + c.table + " (a INT);\n";
        WriteWholeFile(work.File("d.sql"), dump);
        if (c.type == RestoreFileType::Gzip)
            WriteWholeFile(member + "/" + c.name, testsupport::GzipBytes(dump));
        else
            testsupport::PackWith7z(member + "/" + c.name, {work.File("d.sql")});
    }
    testsupport::WhenAFolderIsMade swap([&](const std::string& made) {
        const std::string folder = made.substr(0, made.size() - 1);
        testsupport::SwapForMembersLink(folder, folder + "-moved", secret);
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTaskItem task = Task({"member/" + c.name});
        task.RESTORE_FILES.ARRAY_RESTORE_FILES[0].FILE_TYPE = c.type;
        const Lines lines = RunOnce(task);
        EXPECT_FALSE(lines.empty() || lines.back() != "Finished") << testing::PrintToString(lines);
        EXPECT_TRUE(HasTable(c.table)) << testing::PrintToString(lines);
        EXPECT_EQ(testsupport::NamesIn(secret + "/"), std::set<std::string>{"keep.sql"})
            << "nothing behind the link";
        EXPECT_EQ(testsupport::ReadWholeFile(secret + "/keep.sql"), "root's own file")
            << "nothing emptied there";
    }
    EXPECT_EQ(m_notice.ConnectionCount(), 0) << "no run failed";
}

// A dump may ask the client for a local file (LOAD DATA LOCAL INFILE): the run reads none, neither
// a file only the runner may read nor a FIFO, which would block it for good. The statement fails at
// once with the server's refusal in the log, and the run is failed. (A run that still waits after
// the limit is let go by a writer, and the test fails.)
TEST_F(RestoreFromFilesThread, ALoadDataLocalInTheDumpReadsNoFile) {
    const std::string secret = testsupport::RootsFolder(File("secret"), "roots.txt") + "/roots.txt";
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    const std::string fifo = File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const struct {
        std::string path;
        std::string table;
    } cases[] = {{secret, "from_file"}, {fifo, "from_fifo"}};
    int failedRuns = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string load = "LOAD DATA LOCAL INFILE '" + c.path + "' INTO TABLE " + c.table;
        WriteWholeFile(File(c.table + ".sql"),
                       Use() + "CREATE TABLE " + c.table + " (line TEXT);\n" + load + ";\n");
        const std::int32_t index = Add(Task({c.table + ".sql"}));
        m_server->GetTask(index)->SetRunNow(1);
        m_server->StartTaskThread(index);
        const bool ended = WaitUntil([&] { return !m_server->HasTaskThread(index); }, 30s);
        EXPECT_TRUE(ended) << "the run waited for a writer";
        while (m_server->HasTaskThread(index)) {
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0)
                ::close(writer);
            WaitUntil([&] { return !m_server->HasTaskThread(index); }, 1s);
        }
        const Lines lines = LogFile(index);
        const auto failedAt =
            std::find(lines.begin(), lines.end(), "Failed to execute the SQL statement: " + load);
        ASSERT_NE(failedAt, lines.end()) << testing::PrintToString(lines);
        ASSERT_NE(failedAt + 1, lines.end()) << testing::PrintToString(lines);
        // The server's refusal: ER_LOAD_INFILE_CAPABILITY_DISABLED (ER_NOT_ALLOWED_COMMAND before it).
        EXPECT_TRUE(failedAt[1].starts_with("Error NO. 4166  ") ||
                    failedAt[1].starts_with("Error NO. 1148  "))
            << "the server's error: " << failedAt[1];
        EXPECT_TRUE(HasTable(c.table));
        EXPECT_EQ(m_db.Scalar("SELECT COUNT(*) FROM `" + m_scratch.Name() + "`." + c.table), "0")
            << "the file was read";
        ++failedRuns;
        EXPECT_TRUE(WaitUntil([&] { return m_notice.ConnectionCount() == failedRuns; }, 5s))
            << "the run failed";
    }
}

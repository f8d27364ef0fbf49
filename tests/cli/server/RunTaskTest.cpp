// dorvane-run as a user runs it against the test server, started as a child process: the
// files it writes and what its child programs see, a run stopped by a signal, and what a run keeps
// of the earlier ones.

#include "RunCommandLine.h"
#include "support/ArchiveFiles.h"
#include "support/DataFiles.h"
#include "support/LoopbackRelay.h"
#include "support/Process.h"
#include "support/ScopedUmask.h"
#include "support/ScopedVariable.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include "model/BackupHistoryFile.h"
#include "model/Globals.h"
#include "model/TaskLogFiles.h"
#include "platform/RunnerLock.h"
#include "platform/SevenZip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/prctl.h>
#include <sys/stat.h>

using namespace std::chrono_literals;
using runcli::Args;
using runcli::Concat;
using runcli::kProgram;
using testsupport::NamesIn;
using testsupport::ReadWholeFile;
using testsupport::ScopedUmask;
using testsupport::ScopedVariable;
using testsupport::StartedProcess;
using testsupport::TempFolder;
using testsupport::WaitUntil;
using testsupport::WriteWholeFile;
namespace fs = std::filesystem;

namespace {

// A stand-in "7z" first on PATH: it records its arguments and environment, then runs the body
// (by default the real archiver with the same arguments).
class StandInArchiver {
public:
    explicit StandInArchiver(const std::string& body = {})
        : m_path("PATH", m_folder.Folder() + ":" + std::getenv("PATH")) {
        const std::string real = platform::SevenZip::Locate("");
        EXPECT_FALSE(real.empty()) << "7z (p7zip-full) is not installed";
        WriteWholeFile(m_folder.File("7z"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + File("args") +
                                                "'\nenv > '" + File("env") + "'\n" +
                                                (body.empty() ? "exec '" + real + "' \"$@\"\n" : body));
        ::chmod(m_folder.File("7z").c_str(), 0755);
    }
    std::string File(const std::string& name) const { return m_folder.File("record-" + name); }

private:
    TempFolder m_folder;
    ScopedVariable m_path;
};

// A run against the test server, with its password in the environment, writing into a folder of
// its own.
class RunTask : public testing::Test {
protected:
    RunTask() {
        m_db.Exec("CREATE TABLE `" + m_scratch.Name() +
                  "`.`accounts` (id INT PRIMARY KEY, name VARCHAR(20), password VARCHAR(64))");
        m_db.Exec("INSERT INTO `" + m_scratch.Name() +
                  "`.`accounts` SELECT seq, CONCAT('user', seq), SHA2(seq, 256) FROM `" + m_scratch.Name() +
                  "`.seq_1_to_2000");
    }

    Args Server() const {
        return {"--host", m_db.Info().host, "--port",        std::to_string(m_db.Info().port),
                "--user", m_db.Info().user, "--data-folder", m_data.Folder()};
    }
    // Starts the run while the test's own session holds the accounts table, so that it waits for it
    // with its file begun; once it waits, `signal` ends it. The table is free again afterwards.
    testsupport::ProcessResult EndWhileItWaitsForTheTable(const Args& run, int signal) {
        MYSQL* holder = m_db.Connection();
        const std::string table = "`" + m_scratch.Name() + "`.`accounts`";
        EXPECT_EQ(mysql_query(holder, ("LOCK TABLES " + table + " WRITE").c_str()), 0) << mysql_error(holder);
        StartedProcess started(run);
        EXPECT_TRUE(started.Started());
        const std::string waiting = "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = '" +
                                    m_scratch.Name() + "' AND STATE LIKE 'Waiting for table%'";
        EXPECT_TRUE(
            WaitUntil([&] { return m_db.Scalar(waiting) == "1" && !fs::is_empty(m_out.Folder()); }, 120s));
        started.Signal(signal);
        testsupport::ProcessResult result = started.Wait();
        mysql_query(holder, "UNLOCK TABLES");
        return result;
    }
    Args Backup(const Args& more = {}) const {
        return Concat(
            Concat({kProgram, "--database", m_scratch.Name(), "--directory", m_out.Folder()}, Server()),
            more);
    }

    testsupport::TestServer m_db;
    testsupport::ScratchDatabase m_scratch{m_db, "cli"};
    TempFolder m_out, m_data;
    ScopedVariable m_password{"DORVANE_PASSWORD", m_db.Info().password};
};

} // namespace

// Every file written from the database's contents is private to the user, every compression is
// made at --level, and the archiver sees none of the passwords.
TEST_F(RunTask, FilesArePrivateCompressedAtTheLevelAndChildrenSeeNoSecrets) {
    ScopedUmask mask(022);
    ScopedVariable archivePassword("DORVANE_ARCHIVE_PASSWORD", "archive secret");
    struct Case {
        Args args;
        std::string extension;
        std::string levelSwitch; // what the archiver is given, when it runs
    } cases[] = {
        {Backup(), ".sql", ""},
        {Backup({"--compression", "gzip", "--level", "1"}), ".sql.gz", ""},
        {Backup({"--compression", "7z", "--level", "3"}), ".sql.7z", "-mx3"},
        {Backup({"--compression", "zip", "--level", "9", "--file-mode", "2"}), ".sql.zip", "-mx9"},
        {Concat({kProgram, "--type", "export", "--table", m_scratch.Name() + ".accounts", "--directory",
                 m_out.Folder()},
                Server()),
         ".csv", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        fs::remove_all(m_out.Path());
        fs::create_directory(m_out.Path());
        StandInArchiver archiver;
        const testsupport::ProcessResult result = testsupport::RunProcess(c.args);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        const std::set<std::string> files = NamesIn(m_out.Folder());
        ASSERT_EQ(files.size(), 1u) << testing::PrintToString(files);
        const std::string file = m_out.File(*files.begin());
        EXPECT_TRUE(file.ends_with(c.extension)) << file;
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
        if (c.extension == ".sql.gz") {
            EXPECT_EQ(ReadWholeFile(file)[8], 4) << "the gzip header's flag of the fastest level";
        }
        if (c.levelSwitch.empty())
            continue;
        EXPECT_NE(ReadWholeFile(archiver.File("args")).find(c.levelSwitch + "\n"), std::string::npos);
        const std::string environment = ReadWholeFile(archiver.File("env"));
        EXPECT_NE(environment.find("PATH="), std::string::npos) << "the stand-in recorded its environment";
        EXPECT_EQ(environment.find("DORVANE_"), std::string::npos) << environment;
        EXPECT_EQ(environment.find(m_db.Info().password), std::string::npos) << environment;
        EXPECT_EQ(environment.find("archive secret"), std::string::npos) << environment;
    }
}

// SIGTERM while a restore reads one long quoted text (a file of 100 GiB after "SELECT '", most of it a
// hole): the reader sees the stop, so the run ends as stopped, and nothing is left behind that did
// not end within the stop. The first statement, run in a batch of its own, says that the reading
// goes on past it.
TEST_F(RunTask, SigtermWhileARestoreReadsALongQuotedTextEndsTheRunAsStopped) {
    const std::string lock = "restore_" + m_scratch.Name();
    WriteWholeFile(m_out.File("long.sql"), "DO GET_LOCK('" + lock + "', 0);\nSELECT '");
    fs::resize_file(m_out.File("long.sql"), std::uintmax_t{100} << 30);
    StartedProcess run(
        Concat({kProgram, "--restore", m_out.File("long.sql"), "--buffer-mode", "1", "--buffer-size", "1"},
               Server()));
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(WaitUntil(
        [&] { return m_db.Scalar("SELECT IS_USED_LOCK('" + lock + "') IS NOT NULL") == "1"; }, 120s));
    run.Signal(SIGTERM);
    const testsupport::ProcessResult result = run.Wait();
    EXPECT_EQ(result.exitCode, 128 + SIGTERM) << result.output;
    EXPECT_NE(result.output.find("\nStopped!\n"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("did not end within"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("ends inside an SQL statement"), std::string::npos) << result.output;
}

// A restore reads a compressed file or an archive whatever the case of its name's ending, as the
// restore pages read it: "X.SQL.GZ" is decompressed, never read as SQL.
TEST_F(RunTask, ARestoreReadsAnEndingInAnyCase) {
    const std::string table = "`" + m_scratch.Name() + "`.`restored`";
    WriteWholeFile(m_out.File("dump.sql"),
                   "CREATE TABLE " + table + " (a INT);\nINSERT INTO " + table + " VALUES (1), (2);\n");
    WriteWholeFile(m_out.File("DUMP.SQL.GZ"), testsupport::GzipBytes(ReadWholeFile(m_out.File("dump.sql"))));
    for (const std::string ending : {"7z", "zip"}) {
        testsupport::PackWith7z(m_out.File("dump.sql." + ending), {m_out.File("dump.sql")});
        fs::rename(m_out.File("dump.sql." + ending),
                   m_out.File(ending == "7z" ? "DUMP.SQL.7Z" : "DUMP.SQL.ZIP"));
    }
    for (const std::string name : {"DUMP.SQL.GZ", "DUMP.SQL.7Z", "DUMP.SQL.ZIP"}) {
        SCOPED_TRACE(name);
        m_db.Exec("DROP TABLE IF EXISTS " + table);
        const testsupport::ProcessResult result =
            testsupport::RunProcess(Concat({kProgram, "--restore", m_out.File(name)}, Server()));
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(m_db.Scalar("SELECT COUNT(*) FROM " + table), "2") << result.output;
    }
}

// With --dest-database a copy is a database copy: the database comes whole into the database of that
// name, here on the same server.
TEST_F(RunTask, ACopyWithADestinationDatabaseCopiesIntoIt) {
    testsupport::ScratchDatabase target(m_db, "clicopy");
    ScopedVariable destinationPassword("DORVANE_DEST_PASSWORD", m_db.Info().password);
    const Args copy = Concat({kProgram, "--type", "copy", "--database", m_scratch.Name(), "--dest-host",
                              m_db.Info().host, "--dest-port", std::to_string(m_db.Info().port),
                              "--dest-user", m_db.Info().user, "--dest-database", target.Name()},
                             Server());
    const testsupport::ProcessResult result = testsupport::RunProcess(copy);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(m_db.Scalar("SELECT COUNT(*) FROM `" + target.Name() + "`.`accounts`"), "2000");
    EXPECT_EQ(m_db.Scalar("SELECT COUNT(*) FROM (SELECT * FROM `" + target.Name() +
                          "`.`accounts` EXCEPT SELECT * FROM `" + m_scratch.Name() +
                          "`.`accounts`) AS differing"),
              "0");
}

// SIGTERM while a table is dumped stops the run as the program's Stop does: no file is left, not
// under its final name nor under another, and the run does not say "Finished" but that the system
// stopped it.
TEST_F(RunTask, SigtermDuringTheDumpLeavesNoFile) {
    // The test's own session holds the table, so the dump waits for it with its file begun.
    MYSQL* holder = m_db.Connection();
    const std::string table = "`" + m_scratch.Name() + "`.`accounts`";
    ASSERT_EQ(mysql_query(holder, ("LOCK TABLES " + table + " WRITE").c_str()), 0) << mysql_error(holder);
    StartedProcess run(Backup());
    ASSERT_TRUE(run.Started());
    const std::string waiting = "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = '" +
                                m_scratch.Name() + "' AND STATE LIKE 'Waiting for table%'";
    ASSERT_TRUE(
        WaitUntil([&] { return !NamesIn(m_out.Folder()).empty() && m_db.Scalar(waiting) == "1"; }, 120s))
        << testing::PrintToString(NamesIn(m_out.Folder()));

    run.Signal(SIGTERM);
    const testsupport::ProcessResult result = run.Wait();
    mysql_query(holder, "UNLOCK TABLES");
    EXPECT_EQ(result.exitCode, 128 + SIGTERM) << result.output;
    EXPECT_NE(result.output.find("stopped by signal"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("Finished"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("\nStopped by the system. Nothing of this run was kept.\n"),
              std::string::npos)
        << "the run says it was stopped, by whom, and what it kept: " << result.output;
    EXPECT_EQ(NamesIn(m_out.Folder()), std::set<std::string>{});
}

// SIGTERM while the run still connects to a server that accepted the connection and never answers:
// the stop reaches the attempt, so the run ends within the stop's wait of 3 s, not at the 30 s
// connect limit. The program runs with core dumps off: it holds the password.
TEST_F(RunTask, SigtermWhileConnectingToASilentServerEndsTheRunWithinTheStop) {
    testsupport::LoopbackRelay silent(m_db.Info().port);
    silent.HoldNewConnections();
    StartedProcess run({kProgram, "--database", m_scratch.Name(), "--directory", m_out.Folder(), "--host",
                        "127.0.0.1", "--port", std::to_string(silent.Port()), "--user", m_db.Info().user,
                        "--data-folder", m_data.Folder()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(WaitUntil([&] { return silent.HeldCount() == 1; }, 120s));
    EXPECT_EQ(testsupport::CoreFileLimits(run.Pid()), "0 0");

    const auto signalled = std::chrono::steady_clock::now();
    run.Signal(SIGTERM);
    const testsupport::ProcessResult result = run.Wait();
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, 25s)
        << "the attempt waited for its connect limit";
    EXPECT_EQ(result.exitCode, 128 + SIGTERM) << result.output;
    EXPECT_EQ(result.output.find("Sanitizer"), std::string::npos) << result.output;
    EXPECT_EQ(NamesIn(m_out.Folder()), std::set<std::string>{});
}

// A signal while the archiver runs: SIGTERM and SIGINT stop the run (the archiver is ended, its
// work and the dump file removed); after SIGKILL the archiver dies with the run all the same.
TEST_F(RunTask, TheArchiverNeverOutlivesASignalledRun) {
    // This process adopts the orphans of the run, so it sees an archiver that outlives it.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    for (int signal : {SIGTERM, SIGINT, SIGKILL}) {
        SCOPED_TRACE(::strsignal(signal));
        fs::remove_all(m_out.Path());
        fs::create_directory(m_out.Path());
        StandInArchiver archiver(
            "echo $$ > \"$0.pid.tmp\" && mv \"$0.pid.tmp\" \"$0.pid\" && exec sleep 600\n");
        const std::string pidFile = fs::path(archiver.File("args")).parent_path() / "7z.pid";
        StartedProcess run(Backup({"--compression", "7z"}));
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(WaitUntil([&] { return fs::exists(pidFile); }, 120s));
        const int archiverPid = std::stoi(ReadWholeFile(pidFile));

        run.Signal(signal);
        const testsupport::ProcessResult result = run.Wait();
        const bool ended = WaitUntil([&] { return testsupport::ProcessHasEnded(archiverPid); }, 60s);
        if (!ended)
            ::kill(archiverPid, SIGKILL);
        EXPECT_TRUE(ended) << "the archiver outlived the run";
        if (signal == SIGKILL)
            continue;
        EXPECT_EQ(result.exitCode, 128 + signal) << result.output;
        EXPECT_EQ(NamesIn(m_out.Folder()), std::set<std::string>{});
    }
}

// A file-size limit makes the dump's write fail: the run is not ended by the signal but logs the
// failure with its reason, leaves no file and exits 1.
TEST_F(RunTask, AFileSizeLimitFailsTheRunWithItsReason) {
    const testsupport::ProcessResult result =
        testsupport::RunProcess(Concat({"prlimit", "--fsize=16384", "--"}, Backup()));
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("ERROR Failed to write the backup file! - "), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("(File too large)"), std::string::npos) << result.output;
    EXPECT_EQ(NamesIn(m_out.Folder()), std::set<std::string>()) << "nothing half-written is left";
}

// An export next to the previous export of the table, stopped by SIGTERM while it waits for the
// table, or failing on a file-size limit: the previous file stays as it was and nothing else is
// left in the folder.
TEST_F(RunTask, AStoppedOrFailedExportKeepsThePreviousFile) {
    const std::string previous = m_scratch.Name() + "_accounts.csv";
    const Args exportRun = Concat({kProgram, "--type", "export", "--table", m_scratch.Name() + ".accounts",
                                   "--directory", m_out.Folder(), "--file-type", "csv"},
                                  Server());
    WriteWholeFile(m_out.File(previous), "previous\n");

    {
        const testsupport::ProcessResult result = EndWhileItWaitsForTheTable(exportRun, SIGTERM);
        EXPECT_EQ(result.exitCode, 128 + SIGTERM) << result.output;
        EXPECT_EQ(ReadWholeFile(m_out.File(previous)), "previous\n");
        EXPECT_EQ(NamesIn(m_out.Folder()), std::set<std::string>{previous});
    }

    const testsupport::ProcessResult limited =
        testsupport::RunProcess(Concat({"prlimit", "--fsize=16384", "--"}, exportRun));
    EXPECT_EQ(limited.exitCode, 1) << limited.output;
    EXPECT_NE(limited.output.find("ERROR Failed to write records to the file!"), std::string::npos)
        << limited.output;
    EXPECT_EQ(ReadWholeFile(m_out.File(previous)), "previous\n");
    EXPECT_EQ(NamesIn(m_out.Folder()), std::set<std::string>{previous});

    const testsupport::ProcessResult whole = testsupport::RunProcess(exportRun);
    EXPECT_EQ(whole.exitCode, 0) << whole.output;
    const std::string exported = ReadWholeFile(m_out.File(previous));
    EXPECT_TRUE(exported.starts_with("\"1\",\"user1\",")) << exported.substr(0, 80);
    EXPECT_EQ(std::count(exported.begin(), exported.end(), '\n'), 2000);
    EXPECT_EQ(NamesIn(m_out.Folder()), std::set<std::string>{previous});
}

// An export killed (kill -9) while it writes its file leaves that file aside under a hidden name;
// the next run into that folder removes it, since no living run holds it, says that the killed run
// was interrupted, and still ends without an error of its own.
TEST_F(RunTask, TheNextExportRemovesTheFileAKilledExportWasWriting) {
    const Args exportRun = Concat({kProgram, "--type", "export", "--table", m_scratch.Name() + ".accounts",
                                   "--directory", m_out.Folder(), "--file-type", "csv"},
                                  Server());
    const std::string exported = m_scratch.Name() + "_accounts.csv";
    EndWhileItWaitsForTheTable(exportRun, SIGKILL);
    const std::set<std::string> left = NamesIn(m_out.Folder());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left.begin()->starts_with("." + exported + ".tmp-")) << *left.begin();

    const testsupport::ProcessResult next = testsupport::RunProcess(exportRun);
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_NE(next.output.find("ERROR The run started at "), std::string::npos) << next.output;
    EXPECT_EQ(NamesIn(m_out.Folder()), std::set<std::string>{exported});
}

// A relative --directory is taken from the folder the run starts in and kept whole in the task and
// its history: a run from another folder does not take that folder's file of the same relative name
// for one of its own, and leaves it, taking a numbered name beside it.
TEST_F(RunTask, ARelativeDirectoryIsKeptAsAWholePath) {
    TempFolder first, second;
    fs::create_directory(second.Path() / "bk");
    WriteWholeFile(second.File("bk/fixed.sql"), "someone else's\n");
    const Args backup = Concat(
        {kProgram, "--database", m_scratch.Name(), "--directory", "bk", "--format", "fixed"}, Server());

    const testsupport::ProcessResult made =
        testsupport::RunProcess(Concat({"env", "-C", first.Folder()}, backup));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    EXPECT_TRUE(fs::is_regular_file(first.File("bk/fixed.sql")));

    const testsupport::ProcessResult beside =
        testsupport::RunProcess(Concat({"env", "-C", second.Folder()}, backup));
    EXPECT_EQ(beside.exitCode, 0) << beside.output;
    EXPECT_NE(beside.output.find("The backup file " + second.File("bk/fixed.sql") +
                                 " already exists; this backup is saved as " + second.File("bk/fixed_2.sql")),
              std::string::npos)
        << beside.output;
    EXPECT_EQ(ReadWholeFile(second.File("bk/fixed.sql")), "someone else's\n");
    EXPECT_NE(ReadWholeFile(second.File("bk/fixed_2.sql")).find("CREATE TABLE `accounts`"),
              std::string::npos);
}

// Runs that start together (cron lines of three data folders) and back up into one folder under one
// name each keep a whole file of their own: the name is claimed when the file is put in place, and
// numbered on a clash.
TEST_F(RunTask, RunsIntoOneFolderAtOnceEachKeepAFileOfTheirOwn) {
    TempFolder data[3];
    std::vector<std::unique_ptr<StartedProcess>> runs;
    for (const TempFolder& folder : data)
        runs.push_back(std::make_unique<StartedProcess>(
            Args{kProgram, "--database", m_scratch.Name(), "--directory", m_out.Folder(), "--format",
                 "shared", "--host", m_db.Info().host, "--port", std::to_string(m_db.Info().port), "--user",
                 m_db.Info().user, "--data-folder", folder.Folder()}));
    for (auto& run : runs) {
        const testsupport::ProcessResult result = run->Wait();
        EXPECT_EQ(result.exitCode, 0) << result.output;
    }
    EXPECT_EQ(NamesIn(m_out.Folder()), (std::set<std::string>{"shared.sql", "shared_2.sql", "shared_3.sql"}));
    for (const std::string& name : NamesIn(m_out.Folder())) {
        const std::string dump = ReadWholeFile(m_out.File(name));
        EXPECT_NE(dump.find("CREATE TABLE `accounts`"), std::string::npos) << name;
        EXPECT_NE(dump.find("SET SQL_MODE=@OLD_SQL_MODE"), std::string::npos) << name << " is whole";
    }
}

// Each run adds its log to the log list of the earlier runs of the data folder, and prints only
// its own lines.
TEST_F(RunTask, EachRunAddsItsLogToTheLogListOfTheEarlierRuns) {
    for (int run = 0; run < 2; ++run) {
        const testsupport::ProcessResult result =
            testsupport::RunProcess(Backup({"--format", "run" + std::to_string(run)}));
        ASSERT_EQ(result.exitCode, 0) << result.output;
        std::size_t runs = 0;
        for (std::size_t at = result.output.find("Running..."); at != std::string::npos;
             at = result.output.find("Running...", at + 1))
            ++runs;
        EXPECT_EQ(runs, 1u) << result.output;
    }
    std::vector<STaskLogListItem> list;
    const int loaded = [&] {
        const testsupport::ScopedDataFolder folder(m_data.Folder());
        return LoadTaskLogList("dorvane-run.log.list", list);
    }();
    ASSERT_EQ(loaded, 1);
    ASSERT_EQ(list.size(), 2u);
    for (const STaskLogListItem& entry : list)
        EXPECT_TRUE(fs::is_regular_file(m_data.File("Logs/" + entry.FILE_NAME))) << entry.FILE_NAME;
}

// A history or log list of the earlier runs that cannot be read (cut short) is kept as ".bak" before
// the run writes it again, and the run prints the warning line its log holds.
TEST_F(RunTask, ADamagedHistoryOrLogListIsKeptAsideAndThePrintedLogSaysSo) {
    const struct {
        const char* file;
        const char* line;
    } cases[] = {
        {"History/dorvane-run.his", "Failed to read the backup history file History/dorvane-run.his! It is "
                                    "moved aside as a .bak file beside "
                                    "it before it is written again."},
        {"Logs/dorvane-run.log.list", "Failed to read the log list file Logs/dorvane-run.log.list! It is "
                                      "moved aside as a .bak file beside it "
                                      "before it is written again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove_all(m_data.File("History"));
        fs::remove_all(m_data.File("Logs"));
        for (const auto& entry : fs::directory_iterator(m_out.Folder()))
            fs::remove_all(entry.path());
        ASSERT_EQ(testsupport::RunProcess(Backup({"--format", "first"})).exitCode, 0);
        const std::string damaged = m_data.File(c.file);
        fs::resize_file(damaged, fs::file_size(damaged) / 2);
        const std::string bytes = ReadWholeFile(damaged);

        const testsupport::ProcessResult result = testsupport::RunProcess(Backup({"--format", "second"}));
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find(std::string(c.line) + "\n"), std::string::npos) << result.output;
        EXPECT_EQ(ReadWholeFile(damaged + ".bak"), bytes);
        EXPECT_NE(ReadWholeFile(damaged), bytes) << "written again";
    }
}

// A table of a database whose name holds a dot is named with the database in back-quotes.
TEST_F(RunTask, ATableOfADatabaseWithADotInItsNameIsExported) {
    testsupport::ScratchDatabase dotted(m_db, "cli.dot");
    m_db.Exec("CREATE TABLE `" + dotted.Name() + "`.`orders` (id INT PRIMARY KEY)");
    m_db.Exec("INSERT INTO `" + dotted.Name() + "`.`orders` VALUES (7), (8)");
    const testsupport::ProcessResult result =
        testsupport::RunProcess(Concat({kProgram, "--type", "export", "--table",
                                        "`" + dotted.Name() + "`.orders", "--directory", m_out.Folder()},
                                       Server()));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(ReadWholeFile(m_out.File(dotted.Name() + "_orders.csv")), "\"7\"\r\n\"8\"\r\n");
}

// An export into a folder two levels below one that does not exist yet makes both, private to the
// user as a backup's are, whatever the umask.
TEST_F(RunTask, AnExportMakesItsMissingFoldersPrivate) {
    const ScopedUmask umask(022);
    const std::string folder = m_out.File("exports/nightly");
    const testsupport::ProcessResult result = testsupport::RunProcess(Concat(
        {kProgram, "--type", "export", "--table", m_scratch.Name() + ".accounts", "--directory", folder},
        Server()));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(fs::is_regular_file(folder + "/" + m_scratch.Name() + "_accounts.csv"));
    for (const std::string& made : {m_out.File("exports"), folder})
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
}

// Two runs started together on one data folder (two cron lines of one minute) take turns: each says
// that it waits for the other, and in the end the history holds both backups and the log list both
// logs, each on the disk. A run that waits ends on SIGTERM.
TEST_F(RunTask, TwoRunsOnOneDataFolderTakeTurnsAndLoseNothing) {
    // Held here until both runs wait for it, so that they start at once whatever the machine's pace.
    platform::RunnerLock earlierRun;
    ASSERT_TRUE(earlierRun.Acquire(m_data.Folder(), "dorvane-run"));
    StartedProcess first(Backup({"--format", "first"}));
    StartedProcess second(Backup({"--format", "second"}));
    ASSERT_TRUE(first.Started() && second.Started());
    const std::string waiting = "dorvane-run: waiting for another run on the data folder " + m_data.Folder() +
                                " (dorvane-run, process " + std::to_string(::getpid()) +
                                " of account root) to end\n";
    ASSERT_TRUE(WaitUntil(
        [&] {
            return first.Output().find(waiting) != std::string::npos &&
                   second.Output().find(waiting) != std::string::npos;
        },
        120s))
        << first.Output() << second.Output();
    // A run that waits still hears SIGTERM.
    StartedProcess third(Backup({"--format", "third"}));
    ASSERT_TRUE(WaitUntil([&] { return third.Output().find(waiting) != std::string::npos; }, 120s))
        << third.Output();
    third.Signal(SIGTERM);
    const testsupport::ProcessResult thirdResult = third.Wait();
    EXPECT_EQ(thirdResult.exitCode, 128 + SIGTERM) << thirdResult.output;
    EXPECT_NE(thirdResult.output.find("stopped by signal"), std::string::npos) << thirdResult.output;
    earlierRun.Release();
    const testsupport::ProcessResult firstResult = first.Wait();
    const testsupport::ProcessResult secondResult = second.Wait();
    ASSERT_EQ(firstResult.exitCode, 0) << firstResult.output;
    ASSERT_EQ(secondResult.exitCode, 0) << secondResult.output;

    SBackupHistory history;
    std::vector<STaskLogListItem> list;
    int historyLoaded = 0, listLoaded = 0;
    {
        const testsupport::ScopedDataFolder folder(m_data.Folder());
        historyLoaded = LoadBackupHistory("dorvane-run.his", history);
        listLoaded = LoadTaskLogList("dorvane-run.log.list", list);
    }
    ASSERT_EQ(historyLoaded, 1);
    ASSERT_EQ(listLoaded, 1);
    std::set<std::string> backups;
    for (const SBackupHistoryInfo& entry : history.ARRAY_BACKUP_HISTORY)
        for (const std::string& file : entry.BACKUP_FILES)
            backups.insert(fs::path(file).filename().string());
    EXPECT_EQ(backups, (std::set<std::string>{"first.sql", "second.sql"}));
    ASSERT_EQ(list.size(), 2u);
    std::set<std::string> logs{"dorvane-run.log.list"};
    for (const STaskLogListItem& entry : list)
        logs.insert(entry.FILE_NAME);
    EXPECT_EQ(NamesIn(m_data.Folder() + "Logs"), logs);
}

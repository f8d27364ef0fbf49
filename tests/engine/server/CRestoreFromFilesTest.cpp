#include "StoredContentCases.h"

#include "engine/RunStopLines.h"
#include "engine/restore/CRestoreFromFiles.h"
#include "model/TaskCodes.h"
#include "mysql/JoinableStatement.h"
#include "platform/SevenZip.h"
#include "support/ArchiveFiles.h"
#include "support/Process.h"
#include "support/SampleDatabases.h"
#include "support/ServerRecord.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using testsupport::ReadWholeFile;
using testsupport::ScratchDatabase;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

using testsupport::NamesIn;

namespace {

const std::string kPasswordFailure = platform::SevenZip::kPasswordFailure;

bool Contains(const Lines& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

bool AnyStartsWith(const Lines& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// What a restore run did: its log lines and whether it failed.
struct Outcome {
    Lines lines;
    bool failed = false;
};

class RestoreFromFiles : public testing::Test {
protected:
    std::string File(const std::string& name) const { return m_files.File(name); }

    SFileInfo Entry(const std::string& name, std::uint8_t type = RestoreFileType::Sql) const {
        SFileInfo file;
        file.FILE_TYPE = type;
        file.FILE_NAME = name;
        file.FILE_PATH = File(name);
        return file;
    }

    // A file with the USE statement of the database, to put in front of the files of a run.
    SFileInfo UseFile(const std::string& database) {
        WriteWholeFile(File("use-" + database + ".sql"), "USE `" + database + "`;\n");
        return Entry("use-" + database + ".sql");
    }

    CTaskItem Task() const {
        CTaskItem task;
        task.TASK_TYPE = TaskType::RestoreFromFiles;
        task.DEST_MYSQL_SERVER = testsupport::ServerRecordFor(m_db);
        return task;
    }

    Outcome Restore(CTaskItem& task, const std::vector<SFileInfo>& files, const SIniSettings& ini = {},
                    platform::StopCheck stop = {}, std::function<void()> delay = {}) {
        Outcome outcome;
        std::unique_ptr<CMySQLConnection> connection = testsupport::ConnectTo(m_db);
        CRestoreFromFiles restore(task, ini, platform::SevenZip::Locate(""), std::move(stop),
                                  std::move(delay));
        restore.RestoreFiles(*connection, files);
        outcome.failed = restore.Failed();
        for (const STaskLogItem& line : task.TakePendingLog())
            outcome.lines.push_back(line.INFORMATION);
        return outcome;
    }

    // The standard client and a restore in each buffer mode (small blocks and groups) replay the file
    // of the folder into a scratch database each: the rows of its table t (id, v) are as expected.
    void ExpectTheClientAndEveryBufferModeGive(const std::string& name,
                                               const std::vector<testsupport::Row>& expected) {
        const auto rows = [&](const ScratchDatabase& db) {
            return m_db.Query("SELECT id, v FROM `" + db.Name() + "`.t ORDER BY id");
        };
        ScratchDatabase client(m_db, "restore");
        ASSERT_EQ(m_db.RunClientOnFile(File(name), client.Name()), 0);
        ASSERT_EQ(rows(client), expected);

        SIniSettings ini;
        ini.nReadBufferKB = 1;
        for (std::uint8_t mode : std::initializer_list<std::uint8_t>{0, 1, 2}) {
            SCOPED_TRACE("buffer mode " + std::to_string(mode));
            ScratchDatabase db(m_db, "restore");
            CTaskItem task = Task();
            task.BUFFER_OPTIONS.BUFFER_MODE = mode;
            task.BUFFER_OPTIONS.BUFFER_SIZE = 2;
            const Outcome outcome = Restore(task, {UseFile(db.Name()), Entry(name)}, ini);
            EXPECT_FALSE(outcome.failed) << testing::PrintToString(outcome.lines);
            EXPECT_EQ(rows(db), expected);
        }
    }

    bool HasTable(const std::string& database, const std::string& table) {
        return m_db.Scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='" + database +
                           "' AND TABLE_NAME='" + table + "'") == "1";
    }

    // Packs a file of the folder with the standard archiver, as a user would.
    void Pack(const std::string& archive, const std::string& file, const std::string& password = {}) {
        testsupport::PackWith7z(File(archive), {File(file)},
                                password.empty() ? std::vector<std::string>{} : std::vector{"-p" + password});
    }

    // INSERT statements of 1 to count into the table r, the fifth a duplicate of the fourth.
    static std::string InsertsIntoR(std::size_t count) {
        std::string text;
        for (std::size_t i = 1; i <= count; ++i)
            text += "INSERT INTO r VALUES (" + std::to_string(i == 5 ? 4 : i) + ");\n";
        return text;
    }
    // The empty table r (a INT PRIMARY KEY) in the database, and a task that goes on after a refused
    // statement or not.
    CTaskItem TaskOnTableR(const ScratchDatabase& db, std::uint8_t continueSqlError) {
        m_db.Exec("CREATE TABLE `" + db.Name() + "`.r (a INT PRIMARY KEY)");
        CTaskItem task = Task();
        task.RESTORE_OPTIONS.CONTINUE_SQL_ERROR = continueSqlError;
        return task;
    }

    void Gzip(const std::string& gzip, const std::string& file) {
        WriteWholeFile(File(gzip), testsupport::GzipBytes(ReadWholeFile(File(file))));
    }

    testsupport::TestServer m_db;
    TempFolder m_files;
};

class RestoreSample : public RestoreFromFiles,
                      public testing::WithParamInterface<testsupport::SampleDatabase> {};

} // namespace

// What mariadb-dump writes of a sample database (views, triggers, routines, events) comes back
// whole: every table's checksum and every object's definition equal the source's, from the plain
// file, a gzip file and 7z and zip archives (with and without password), in each buffer mode.
TEST_P(RestoreSample, MariadbDumpRestoresWhole) {
    const testsupport::SampleDatabase& sample = GetParam();
    SKIP_WITHOUT_SAMPLE(sample);
    const std::string dumpName = sample.name + ".sql";
    std::vector<std::string> argv{"mariadb-dump"};
    for (const auto& arg : m_db.ClientArgs())
        argv.push_back(arg);
    for (const std::string& arg :
         {std::string("--routines"), std::string("--events"), std::string("--triggers"), sample.name})
        argv.push_back(arg);
    auto dumped = testsupport::RunProcess(argv, "", File(dumpName));
    ASSERT_EQ(dumped.exitCode, 0) << dumped.output;
    const std::string dump = ReadWholeFile(File(dumpName));
    ASSERT_EQ(dump.rfind("/*M!999999\\- enable the sandbox mode */", 0), 0u) << dump.substr(0, 100);
    ASSERT_NE(dump.find("DELIMITER ;;"), std::string::npos);
    Gzip(dumpName + ".gz", dumpName);
    Pack(dumpName + ".7z", dumpName, "dump pass");
    Pack(dumpName + ".zip", dumpName);
    const auto sourceChecksums = testsupport::TableChecksums(m_db, sample.name);
    const auto sourceObjects = testsupport::ObjectDefinitions(m_db, sample.name);
    ASSERT_EQ(sourceChecksums.size(), sample.tables);

    const struct {
        SFileInfo file;
        std::uint8_t bufferMode;
        std::string password;
    } cases[] = {
        {Entry(dumpName), BufferMode::EveryStatement, ""},
        {Entry(dumpName + ".gz", RestoreFileType::Gzip), BufferMode::Batches, ""},
        {Entry(dumpName + ".7z", RestoreFileType::SevenZip), BufferMode::WholeTable, "dump pass"},
        {Entry(dumpName + ".zip", RestoreFileType::Zip), BufferMode::Batches, "not needed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.FILE_NAME);
        ScratchDatabase copy(m_db, "restore");
        const SFileInfo use = UseFile(copy.Name());
        const std::set<std::string> before = NamesIn(m_files.Folder());
        CTaskItem task = Task();
        task.BUFFER_OPTIONS.BUFFER_MODE = c.bufferMode;
        task.RESTORE_FILES.RESTORE_ZIP_PASSWORD = c.password;
        const Outcome outcome = Restore(task, {use, c.file});
        EXPECT_FALSE(outcome.failed) << testing::PrintToString(outcome.lines);
        EXPECT_EQ(outcome.lines,
                  (Lines{"Restoring MySQL databases from SQL/GZIP files: 2 files",
                         "Restoring...  " + use.FILE_NAME, "Restoring...  " + c.file.FILE_NAME}));
        EXPECT_EQ(testsupport::TableChecksums(m_db, copy.Name()), sourceChecksums);
        EXPECT_EQ(testsupport::ObjectDefinitions(m_db, copy.Name()), sourceObjects);
        EXPECT_EQ(NamesIn(m_files.Folder()), before) << "nothing is left beside the sources";
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, RestoreSample, testing::ValuesIn(testsupport::SampleDatabases()),
                         testsupport::SampleName);

// A refused statement is logged with the server's error and fails the run; CONTINUE_SQL_ERROR
// decides whether the rest of the batch and the next files still run, in every buffer mode.
TEST_F(RestoreFromFiles, FailingStatementWithEachGoOnSetting) {
    WriteWholeFile(File("a.sql"),
                   "CREATE TABLE t1 (a INT);\nINSERT INTO nosuch VALUES (1);\nCREATE TABLE t2 (a INT);\n");
    WriteWholeFile(File("b.sql"), "CREATE TABLE t3 (a INT);\n");
    for (std::uint8_t goOn : std::initializer_list<std::uint8_t>{0, 1}) {
        for (std::uint8_t mode : std::initializer_list<std::uint8_t>{0, 1, 2}) {
            SCOPED_TRACE("go on " + std::to_string(goOn) + ", buffer mode " + std::to_string(mode));
            ScratchDatabase db(m_db, "restore");
            CTaskItem task = Task();
            task.RESTORE_OPTIONS.CONTINUE_SQL_ERROR = goOn;
            task.RESTORE_OPTIONS.CONTINUE_FILE_ERROR = 1; // not the flag for statements
            task.BUFFER_OPTIONS.BUFFER_MODE = mode;
            const Outcome outcome = Restore(task, {UseFile(db.Name()), Entry("a.sql"), Entry("b.sql")});
            EXPECT_TRUE(outcome.failed);
            EXPECT_TRUE(Contains(outcome.lines,
                                 "Failed to execute the SQL statement: INSERT INTO nosuch VALUES (1)"));
            EXPECT_TRUE(AnyStartsWith(outcome.lines, "Error NO. 1146  "))
                << testing::PrintToString(outcome.lines);
            EXPECT_TRUE(HasTable(db.Name(), "t1"));
            EXPECT_EQ(HasTable(db.Name(), "t2"), goOn == 1);
            EXPECT_EQ(HasTable(db.Name(), "t3"), goOn == 1);
            EXPECT_EQ(Contains(outcome.lines, "Restoring...  b.sql"), goOn == 1);
        }
    }
}

// Every kind of file that cannot be restored is logged and fails the run, at once and without
// waiting for input; CONTINUE_FILE_ERROR decides whether the next file is still restored.
TEST_F(RestoreFromFiles, FileErrorsWithEachGoOnSetting) {
    WriteWholeFile(File("p.sql"), "CREATE TABLE from_archive (a INT);\n");
    Pack("p.sql.7z", "p.sql", "right");
    Pack("p.sql.zip", "p.sql", "right");
    ASSERT_EQ(::symlink("/etc/hostname", File("q.sql").c_str()), 0);
    testsupport::PackWith7z(File("two.sql.7z"), {File("p.sql"), File("q.sql")}, {"-snl"});
    fs::remove(File("q.sql"));
    const std::string archive = ReadWholeFile(File("p.sql.7z"));
    WriteWholeFile(File("damaged.sql.7z"), archive.substr(0, archive.size() / 2));
    Gzip("p.sql.gz", "p.sql");
    const std::string gzip = ReadWholeFile(File("p.sql.gz"));
    WriteWholeFile(File("cut.sql.gz"), gzip.substr(0, gzip.size() - 8));
    WriteWholeFile(File("unfinished.sql"), "CREATE TABLE half (a INT);\nDELETE FROM half\nWHERE a =");
    WriteWholeFile(File("backup.tar"), "x");
    WriteWholeFile(File("empty.sql.gz"), "");
    WriteWholeFile(File("plain.sql.gz"), "CREATE TABLE not_gzip (a INT);\n");
    std::string binary; // records of a binary file, each line ending in ";"
    for (int i = 0; i < 300; ++i)
        binary += "\x7f"
                  "ELF\x02\x01" +
                  std::string(3, '\0') + ";\n";
    WriteWholeFile(File("binary.sql"), binary);
    WriteWholeFile(File("last.sql"), "CREATE TABLE last_file (a INT);\n");
    fs::remove(File("p.sql"));
    fs::create_directory(File("folder.sql"));
    const std::set<std::string> before = NamesIn(m_files.Folder());

    const struct {
        SFileInfo file;
        std::string password;
        std::string logged; // the start of the error line
    } cases[] = {
        {Entry("missing.sql"), "", "Failed to open the file! (No such file or directory)"},
        {Entry("folder.sql"), "", "Failed to open the file! (not a regular file)"},
        {Entry("damaged.sql.7z", RestoreFileType::SevenZip), "",
         "Failed to uncompress the archive! Error No: 2, File: " + File("damaged.sql.7z")},
        {Entry("p.sql.7z", RestoreFileType::SevenZip), "wrong",
         "Failed to uncompress the archive! Error No: 2, File: " + File("p.sql.7z") + "  " +
             kPasswordFailure},
        {Entry("p.sql.7z", RestoreFileType::SevenZip), "",
         "Failed to uncompress the archive! Error No: 255, File: " + File("p.sql.7z") + "  " +
             kPasswordFailure},
        {Entry("p.sql.zip", RestoreFileType::Zip), "wrong",
         "Failed to uncompress the archive! Error No: 2, File: " + File("p.sql.zip") + "  " +
             kPasswordFailure},
        {Entry("p.sql.zip", RestoreFileType::Zip), "",
         "Failed to uncompress the archive! Error No: 255, File: " + File("p.sql.zip") + "  " +
             kPasswordFailure},
        {Entry("cut.sql.gz", RestoreFileType::Gzip), "",
         "Failed to uncompress the GZIP file! The gzip data is damaged or cut short. File: " +
             File("cut.sql.gz")},
        {Entry("missing.sql.gz", RestoreFileType::Gzip), "",
         "Failed to uncompress the GZIP file! The file could not be opened. File: " + File("missing.sql.gz")},
        {Entry("empty.sql.gz", RestoreFileType::Gzip), "",
         "Failed to uncompress the GZIP file! The file is not gzip data. File: " + File("empty.sql.gz")},
        {Entry("plain.sql.gz", RestoreFileType::Gzip), "",
         "Failed to uncompress the GZIP file! The file is not gzip data. File: " + File("plain.sql.gz")},
        {Entry("binary.sql"), "",
         "The file is not SQL: it holds a NUL byte outside quoted text at byte 6; nothing from there on "
         "was executed!"},
        {Entry("backup.tar", RestoreFileType::SevenZip), "",
         "Failed to uncompress the GZIP file! File: " + File("backup.tar")},
        {Entry("two.sql.7z", RestoreFileType::SevenZip), "",
         "Failed to uncompress the archive! Error No: -1, File: " + File("two.sql.7z") +
             "  the archive holds a link in place of the file q.sql"},
        {Entry("unfinished.sql"), "",
         "The file ends inside an SQL statement, which was not executed! It starts at line 2: DELETE FROM "
         "half"},
    };
    for (const auto& c : cases) {
        for (std::uint8_t goOn : std::initializer_list<std::uint8_t>{0, 1}) {
            SCOPED_TRACE(c.file.FILE_NAME + " password '" + c.password + "' go on " + std::to_string(goOn));
            ScratchDatabase db(m_db, "restore");
            const SFileInfo use = UseFile(db.Name());
            CTaskItem task = Task();
            task.RESTORE_OPTIONS.CONTINUE_FILE_ERROR = goOn;
            task.RESTORE_FILES.RESTORE_ZIP_PASSWORD = c.password;
            const auto start = std::chrono::steady_clock::now();
            const Outcome outcome = Restore(task, {use, c.file, Entry("last.sql")});
            EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
            EXPECT_TRUE(outcome.failed);
            EXPECT_TRUE(AnyStartsWith(outcome.lines, c.logged)) << testing::PrintToString(outcome.lines);
            EXPECT_FALSE(AnyStartsWith(outcome.lines, "Failed to execute the SQL statement"))
                << "nothing of a file that cannot be restored is sent";
            EXPECT_EQ(HasTable(db.Name(), "last_file"), goOn == 1);
            EXPECT_FALSE(HasTable(db.Name(), "from_archive"));
            fs::remove(use.FILE_PATH);
            EXPECT_EQ(NamesIn(m_files.Folder()), before) << "nothing is left beside the sources";
        }
    }
}

// An archive whose one SQL file is not named like it (renamed, or packed by hand) is restored from
// that file, and the log names it.
TEST_F(RestoreFromFiles, TheOneSqlFileOfAnArchiveNamedOtherwiseIsRestored) {
    WriteWholeFile(File("host_2024-05-01_09-30-00.sql"), "CREATE TABLE from_archive (a INT);\n");
    Pack("nightly.7z", "host_2024-05-01_09-30-00.sql", "pw");
    Pack("nightly.zip", "host_2024-05-01_09-30-00.sql");
    for (const SFileInfo& file :
         {Entry("nightly.7z", RestoreFileType::SevenZip), Entry("nightly.zip", RestoreFileType::Zip)}) {
        SCOPED_TRACE(file.FILE_NAME);
        ScratchDatabase db(m_db, "restore");
        CTaskItem task = Task();
        task.RESTORE_FILES.RESTORE_ZIP_PASSWORD = "pw";
        const Outcome outcome = Restore(task, {UseFile(db.Name()), file});
        EXPECT_FALSE(outcome.failed) << testing::PrintToString(outcome.lines);
        EXPECT_TRUE(HasTable(db.Name(), "from_archive"));
        EXPECT_TRUE(Contains(outcome.lines, "The archive holds no file named like it: its one SQL file "
                                            "host_2024-05-01_09-30-00.sql is restored"))
            << testing::PrintToString(outcome.lines);
    }
}

// An archive of several SQL files (one backup run packed into one archive, or packed by hand) is
// restored file by file, each logged; a file of it that cannot be replayed fails the run, and
// CONTINUE_FILE_ERROR decides whether its other files are still restored, as for files of the list.
TEST_F(RestoreFromFiles, EveryFileOfAnArchiveIsRestoredAndAFailedOneFailsTheRun) {
    WriteWholeFile(File("a.sql"), "CREATE TABLE first_file (a INT);\n");
    WriteWholeFile(File("b.sql"), "CREATE TABLE second_file (a INT);\n");
    WriteWholeFile(File("c.sql"), "CREATE TABLE third_file (a INT);\n");
    testsupport::PackWith7z(File("whole.7z"), {File("a.sql"), File("b.sql"), File("c.sql")}, {"-ppw"});
    testsupport::PackWith7z(File("whole.zip"), {File("a.sql"), File("b.sql"), File("c.sql")});
    // Written again in order: an archive's files replay in the order they were written.
    WriteWholeFile(File("b.sql"), "CREATE TABLE second_file (a INT);\nDELETE FROM second_file\nWHERE a =");
    WriteWholeFile(File("c.sql"), "CREATE TABLE third_file (a INT);\n");
    testsupport::PackWith7z(File("damaged.7z"), {File("a.sql"), File("b.sql"), File("c.sql")}, {"-ppw"});
    testsupport::PackWith7z(File("damaged.zip"), {File("a.sql"), File("b.sql"), File("c.sql")});
    const std::set<std::string> before = NamesIn(m_files.Folder());

    const struct {
        std::string archive;
        std::uint8_t type;
        std::uint8_t goOn;
        bool failed;
        bool third; // third_file made
    } cases[] = {
        {"whole.7z", RestoreFileType::SevenZip, 0, false, true},
        {"whole.zip", RestoreFileType::Zip, 0, false, true},
        {"damaged.7z", RestoreFileType::SevenZip, 0, true, false},
        {"damaged.zip", RestoreFileType::Zip, 0, true, false},
        {"damaged.7z", RestoreFileType::SevenZip, 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive + " go on " + std::to_string(c.goOn));
        ScratchDatabase db(m_db, "restore");
        CTaskItem task = Task();
        task.RESTORE_OPTIONS.CONTINUE_FILE_ERROR = c.goOn;
        task.RESTORE_FILES.RESTORE_ZIP_PASSWORD = "pw";
        const SFileInfo use = UseFile(db.Name());
        const Outcome outcome = Restore(task, {use, Entry(c.archive, c.type)});
        fs::remove(use.FILE_PATH);
        EXPECT_EQ(outcome.failed, c.failed) << testing::PrintToString(outcome.lines);
        EXPECT_TRUE(HasTable(db.Name(), "first_file"));
        EXPECT_TRUE(HasTable(db.Name(), "second_file"));
        EXPECT_EQ(HasTable(db.Name(), "third_file"), c.third);
        EXPECT_EQ(AnyStartsWith(outcome.lines, "The file ends inside an SQL statement"), c.failed)
            << testing::PrintToString(outcome.lines);
        EXPECT_TRUE(Contains(outcome.lines, "Restoring the archive's SQL file a.sql (1 of 3)..."));
        EXPECT_TRUE(Contains(outcome.lines, "Restoring the archive's SQL file b.sql (2 of 3)..."));
        EXPECT_EQ(Contains(outcome.lines, "Restoring the archive's SQL file c.sql (3 of 3)..."), c.third);
        EXPECT_EQ(NamesIn(m_files.Folder()), before) << "nothing is left beside the archive";
    }
}

// The delimiter that a file leaves is carried into the next file; a new run starts with ";".
TEST_F(RestoreFromFiles, DelimiterCarriedFromFileToFileAndResetForTheNextRun) {
    ScratchDatabase db(m_db, "restore");
    WriteWholeFile(File("open.sql"), "DELIMITER ;;\n");
    const std::string body = "CREATE PROCEDURE `" + db.Name() + "`.p() BEGIN\n  SELECT 1;\nEND";
    WriteWholeFile(File("body.sql"), body + ";;\n");

    CTaskItem task = Task();
    Outcome outcome = Restore(task, {Entry("open.sql"), Entry("body.sql")});
    EXPECT_FALSE(outcome.failed) << testing::PrintToString(outcome.lines);
    EXPECT_EQ(
        m_db.Scalar("SELECT ROUTINE_DEFINITION FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA='" +
                    db.Name() + "'"),
        "BEGIN\n  SELECT 1;\nEND");

    outcome = Restore(task, {Entry("body.sql")});
    EXPECT_TRUE(outcome.failed);
    EXPECT_TRUE(Contains(outcome.lines, "Failed to execute the SQL statement: CREATE PROCEDURE `" +
                                            db.Name() + "`.p() BEGIN\n  SELECT 1"))
        << testing::PrintToString(outcome.lines);
}

// With a pause (nDelay), the pause comes before every batch; a stop ends the run between batches
// and files, and nothing after it is touched.
TEST_F(RestoreFromFiles, DelayBeforeEveryBatchAndStopBetweenBatches) {
    ScratchDatabase db(m_db, "restore");
    WriteWholeFile(File("five.sql"),
                   "CREATE TABLE t1 (a INT);\nCREATE TABLE t2 (a INT);\nCREATE TABLE t3 (a INT);\n"
                   "CREATE TABLE t4 (a INT);\nCREATE TABLE t5 (a INT);\n");
    WriteWholeFile(File("six.sql"), "CREATE TABLE t6 (a INT);\n");
    const SFileInfo use = UseFile(db.Name());
    CTaskItem task = Task();
    SIniSettings pausing;
    pausing.nDelay = 1; // the pause itself is the callback's
    int delays = 0;
    Outcome outcome = Restore(task, {use, Entry("five.sql")}, pausing, {}, [&] { ++delays; });
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(delays, 6) << "one batch in the USE file and one per statement";

    ScratchDatabase second(m_db, "restore");
    outcome = Restore(task, {UseFile(second.Name()), Entry("five.sql"), Entry("six.sql")}, pausing,
                      [&] { return HasTable(second.Name(), "t2"); });
    EXPECT_TRUE(HasTable(second.Name(), "t1"));
    EXPECT_TRUE(HasTable(second.Name(), "t2"));
    EXPECT_FALSE(HasTable(second.Name(), "t3"));
    EXPECT_FALSE(HasTable(second.Name(), "t6"));
    EXPECT_FALSE(Contains(outcome.lines, "Restoring...  six.sql"));
}

// Without a buffer and a pause, the statements of a file go out in groups of at most
// kMostJoinedStatements; a stop comes between groups, and nothing after it is touched. A refused
// statement in a group fails alone: with CONTINUE_SQL_ERROR the rest of its group still runs.
TEST_F(RestoreFromFiles, StatementsGoOutInGroupsAndAStopComesBetweenThem) {
    const std::size_t statements = 2 * kMostJoinedStatements + 10;
    WriteWholeFile(File("many.sql"), InsertsIntoR(statements));
    for (std::uint8_t goOn : std::initializer_list<std::uint8_t>{0, 1}) {
        SCOPED_TRACE("go on " + std::to_string(goOn));
        ScratchDatabase db(m_db, "restore");
        CTaskItem task = TaskOnTableR(db, goOn);
        int batches = 0;
        Outcome outcome = Restore(task, {UseFile(db.Name()), Entry("many.sql")}, {}, {}, [&] { ++batches; });
        EXPECT_TRUE(outcome.failed);
        EXPECT_EQ(batches, goOn ? 1 + 3 : 1 + 1) << "one batch in the USE file and up to three groups";
        EXPECT_TRUE(Contains(outcome.lines, "Failed to execute the SQL statement: INSERT INTO r VALUES (4)"));
        EXPECT_EQ(m_db.Scalar("SELECT COUNT(*) FROM `" + db.Name() + "`.r"),
                  goOn ? std::to_string(statements - 1) : "4");
    }

    ScratchDatabase db(m_db, "restore");
    CTaskItem task = TaskOnTableR(db, 1);
    const std::string count = "SELECT COUNT(*) FROM `" + db.Name() + "`.r";
    Outcome outcome =
        Restore(task, {UseFile(db.Name()), Entry("many.sql")}, {}, [&] { return m_db.Scalar(count) != "0"; });
    EXPECT_EQ(m_db.Scalar(count), std::to_string(kMostJoinedStatements - 1))
        << "the first group but its refused statement";
    const auto refused = std::find(outcome.lines.begin(), outcome.lines.end(),
                                   "Failed to execute the SQL statement: INSERT INTO r VALUES (4)");
    EXPECT_LT(refused, std::find(outcome.lines.begin(), outcome.lines.end(), kStepStoppedLine))
        << testing::PrintToString(outcome.lines);
}

// While the server runs a group, the next one is read; the group's refused statement is still
// logged before anything the read found, and without CONTINUE_SQL_ERROR the run ends there, as if
// the read had not happened. A session killed meanwhile ends the run with one line.
TEST_F(RestoreFromFiles, AGroupsRefusalComesBeforeWhatTheNextReadFound) {
    WriteWholeFile(File("cut.sql"),
                   InsertsIntoR(kMostJoinedStatements) + "INSERT INTO r VALUES (0);\nINSERT INTO r VALUES (");
    const std::string refused = "Failed to execute the SQL statement: INSERT INTO r VALUES (4)";
    const std::string unfinished = "The file ends inside an SQL statement, which was not executed! It starts "
                                   "at line " +
                                   std::to_string(kMostJoinedStatements + 2) + ": INSERT INTO r VALUES (";
    for (std::uint8_t goOn : std::initializer_list<std::uint8_t>{0, 1}) {
        SCOPED_TRACE("go on " + std::to_string(goOn));
        ScratchDatabase db(m_db, "restore");
        CTaskItem task = TaskOnTableR(db, goOn);
        task.RESTORE_OPTIONS.CONTINUE_FILE_ERROR = 1;
        const Outcome outcome = Restore(task, {UseFile(db.Name()), Entry("cut.sql")});
        EXPECT_TRUE(outcome.failed);
        const auto at = [&](const std::string& line) {
            return std::find(outcome.lines.begin(), outcome.lines.end(), line) - outcome.lines.begin();
        };
        ASSERT_TRUE(Contains(outcome.lines, refused)) << testing::PrintToString(outcome.lines);
        EXPECT_EQ(Contains(outcome.lines, unfinished), goOn == 1) << testing::PrintToString(outcome.lines);
        if (goOn == 1) {
            EXPECT_LT(at(refused), at(unfinished));
        }
        EXPECT_EQ(m_db.Scalar("SELECT COUNT(*) FROM `" + db.Name() + "`.r"),
                  std::to_string(goOn ? kMostJoinedStatements : 4));
    }

    ScratchDatabase db(m_db, "restore");
    CTaskItem task = TaskOnTableR(db, 1);
    task.RESTORE_OPTIONS.CONTINUE_FILE_ERROR = 1;
    const std::string session = "SELECT ID FROM information_schema.PROCESSLIST WHERE DB = '" + db.Name() +
                                "' AND ID <> CONNECTION_ID()";
    bool killed = false;
    // The stop check, made while the next group is read, kills the run's session instead.
    const Outcome outcome = Restore(task, {UseFile(db.Name()), Entry("cut.sql"), Entry("cut.sql")}, {}, [&] {
        if (!killed && m_db.Scalar("SELECT COUNT(*) FROM `" + db.Name() + "`.r") != "0") {
            m_db.Exec("KILL " + m_db.Scalar(session));
            killed = true;
        }
        return false;
    });
    EXPECT_TRUE(killed);
    EXPECT_TRUE(outcome.failed);
    const auto lost = std::count_if(outcome.lines.begin(), outcome.lines.end(), [](const std::string& line) {
        return line.starts_with("Lost the connection to the MySQL server!  Error NO. ");
    });
    EXPECT_EQ(lost, 1) << testing::PrintToString(outcome.lines);
    EXPECT_FALSE(Contains(outcome.lines, unfinished)) << testing::PrintToString(outcome.lines);
    EXPECT_EQ(std::count(outcome.lines.begin(), outcome.lines.end(), "Restoring...  cut.sql"), 1);
}

// Large read blocks and a 64-bit file position serve a dump larger than the block many times over.
TEST_F(RestoreFromFiles, SmallBlocksAndTuningValues) {
    ScratchDatabase db(m_db, "restore");
    std::string rows = "CREATE TABLE r (a INT, b TEXT);\r\nINSERT INTO r VALUES ";
    for (int i = 0; i < 20000; ++i)
        rows += (i ? ",(" : "(") + std::to_string(i) + ",'line\\nwith ; semicolon')";
    rows += ";\r\nINSERT INTO r VALUES (-1,'x');\r\n";
    WriteWholeFile(File("rows.sql"), rows);
    Gzip("rows.sql.gz", "rows.sql");
    SIniSettings ini;
    ini.nReadBufferKB = 1;
    ini.nGzipBufferKB = 1;
    CTaskItem task = Task();
    task.BUFFER_OPTIONS.BUFFER_MODE = BufferMode::Batches;
    task.BUFFER_OPTIONS.BUFFER_SIZE = 1;
    Outcome outcome = Restore(task, {UseFile(db.Name()), Entry("rows.sql.gz", RestoreFileType::Gzip)}, ini);
    EXPECT_FALSE(outcome.failed) << testing::PrintToString(outcome.lines);
    EXPECT_EQ(m_db.Scalar("SELECT COUNT(*) FROM `" + db.Name() + "`.r"), "20001");
    EXPECT_EQ(m_db.Scalar("SELECT b FROM `" + db.Name() + "`.r WHERE a = 7"), "line\nwith ; semicolon");
}

// A tuning file whose buffers work for no read (0 KB) or ask more memory than there is (the largest
// value it can hold) still restores a gzip file, as it backs one up: the sizes fall back to ones
// that work.
TEST_F(RestoreFromFiles, BufferSizesThatCannotWorkFallBackToOnesThatDo) {
    WriteWholeFile(File("few.sql"), "CREATE TABLE t (id INT PRIMARY KEY, v TEXT);\n"
                                    "INSERT INTO t VALUES (1, 'one'), (2, 'two');\n");
    Gzip("few.sql.gz", "few.sql");
    for (const std::int32_t kb : {0, std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(std::to_string(kb) + " KB");
        ScratchDatabase db(m_db, "restore");
        SIniSettings ini;
        ini.nReadBufferKB = kb;
        ini.nGzipBufferKB = kb;
        CTaskItem task = Task();
        const Outcome outcome =
            Restore(task, {UseFile(db.Name()), Entry("few.sql.gz", RestoreFileType::Gzip)}, ini);
        EXPECT_FALSE(outcome.failed) << testing::PrintToString(outcome.lines);
        EXPECT_EQ(m_db.Scalar("SELECT GROUP_CONCAT(v ORDER BY id) FROM `" + db.Name() + "`.t"), "one,two");
    }
}

// A file that begins with a UTF-8 byte-order mark comes back whole, as the standard client restores it.
TEST_F(RestoreFromFiles, AByteOrderMarkBeforeTheFirstStatementIsNoPartOfIt) {
    WriteWholeFile(File("marked.sql"), "\xEF\xBB\xBF"
                                       "CREATE TABLE t (id INT PRIMARY KEY, v TEXT);\n"
                                       "INSERT INTO t VALUES (1, 'one'), (2, 'two');\n");
    ExpectTheClientAndEveryBufferModeGive("marked.sql", {{"1", "one"}, {"2", "two"}});
}

// The stop is seen while one long quoted text is read (a file of a gigabyte after "SELECT '", most
// of it a hole): the run ends as stopped there, never reads on to the file's end.
TEST_F(RestoreFromFiles, AStopIsSeenWhileALongQuotedTextIsRead) {
    {
        std::ofstream out(File("long.sql"), std::ios::binary);
        out << "SELECT '";
    }
    fs::resize_file(File("long.sql"), std::uintmax_t{1} << 30);
    ScratchDatabase db(m_db, "restore");
    CTaskItem task = Task();
    // The first few checks come before the read starts; the later ones are the reader's.
    int checks = 0;
    const Outcome outcome = Restore(task, {Entry("long.sql")}, {}, [&] { return ++checks > 20; });
    EXPECT_TRUE(Contains(outcome.lines, kStepStoppedLine)) << testing::PrintToString(outcome.lines);
    EXPECT_FALSE(AnyStartsWith(outcome.lines, "The file ends inside an SQL statement"))
        << testing::PrintToString(outcome.lines);
}

// Statements are split as the standard client splits them: delimiters inside quoted text and
// comments, several statements and comments on one line, versioned comments and a DELIMITER block
// come back as the client replays them, in every buffer mode and with small read blocks.
TEST_F(RestoreFromFiles, SplitsStatementsAsTheStandardClientDoes) {
    WriteWholeFile(File("forms.sql"),
                   "-- head; comment\n"
                   "CREATE TABLE t (id INT PRIMARY KEY, v TEXT);\n"
                   "INSERT INTO t VALUES (1, 'semi;\ncolon'), (2, \"dq;\"), (3, 'it\\'s; -- no comment');"
                   " INSERT INTO t VALUES (4, /* note; */ 'four');\n"
                   "INSERT INTO t VALUES (5, 'five') -- trailing; comment\n"
                   "; # hash; comment\n"
                   "SELECT 1; SELECT 2;\n"
                   "/*!40101 INSERT INTO t VALUES (6, 'six;') */;\n"
                   "DELIMITER $$\n"
                   "CREATE PROCEDURE p(x INT)\n"
                   "BEGIN\n"
                   "  -- add a row; then another$$\n"
                   "  INSERT INTO t VALUES (x, 'p;$$'); /* block;$$ */ # hash;$$\n"
                   "END$$\n"
                   "DELIMITER ;\n"
                   "CALL p(7);\n");
    const std::vector<testsupport::Row> expected{
        {"1", "semi;\ncolon"}, {"2", "dq;"},  {"3", "it's; -- no comment"}, {"4", "four"}, {"5", "five"},
        {"6", "six;"},         {"7", "p;$$"},
    };
    ExpectTheClientAndEveryBufferModeGive("forms.sql", expected);
}

// Each way a script may set NO_BACKSLASH_ESCAPES ends the batch there: the rows after it, whose
// strings end in a backslash, come back as the standard client replays them, in every buffer mode.
TEST_F(RestoreFromFiles, EachWayOfSettingTheSqlModeIsReadOnInThatMode) {
    const std::string setters[] = {
        "SET `sql_mode`='NO_BACKSLASH_ESCAPES';\n",
        "SET @@session.`sql_mode`='NO_BACKSLASH_ESCAPES';\n",
        "PREPARE s FROM 'SET sql_mode=''NO_BACKSLASH_ESCAPES'''; EXECUTE s;\n",
        "EXECUTE IMMEDIATE 'SET sql_mode=''NO_BACKSLASH_ESCAPES''';\n",
    };
    for (const std::string& setter : setters) {
        SCOPED_TRACE(setter);
        WriteWholeFile(File("mode.sql"),
                       "CREATE TABLE t (id INT, v VARCHAR(20));\n" + setter +
                           "INSERT INTO t VALUES (1, 'a\\'); INSERT INTO t VALUES (2, 'b');\n");
        ExpectTheClientAndEveryBufferModeGive("mode.sql", {{"1", "a\\"}, {"2", "b"}});
    }
}

// What mariadb-dump --dump-history writes of system-versioned tables (the history switched on with
// system_versioning_insert_history, the period columns listed in each INSERT) comes back with the row
// start and end of every row, current and history, in each buffer mode.
TEST_F(RestoreFromFiles, MariadbDumpHistoryComesBackWithItsRowTimes) {
    const storedcontent::ContentCase& history = storedcontent::kSystemVersionedHistory;
    ScratchDatabase source(m_db, "history");
    m_db.Exec("USE `" + source.Name() + "`");
    for (const std::string& statement : storedcontent::StatementsIn(history, source.Name()))
        m_db.Exec(statement);
    m_db.Exec("USE mysql");
    std::vector<std::string> argv{"mariadb-dump"};
    for (const auto& arg : m_db.ClientArgs())
        argv.push_back(arg);
    for (const std::string& arg : {std::string("--dump-history"), source.Name()})
        argv.push_back(arg);
    auto dumped = testsupport::RunProcess(argv, "", File("history.sql"));
    ASSERT_EQ(dumped.exitCode, 0) << dumped.output;
    const std::string dump = ReadWholeFile(File("history.sql"));
    ASSERT_NE(dump.find("@@session.system_versioning_insert_history=1"), std::string::npos) << dump;
    ASSERT_NE(dump.find("row_start, row_end) VALUES"), std::string::npos) << dump;
    const testsupport::ProcessResult expected = storedcontent::AnswerOf(history, m_db, source.Name());
    ASSERT_NE(expected.output.find(history.shown), std::string::npos) << expected.output;

    for (const std::uint8_t bufferMode :
         {BufferMode::EveryStatement, BufferMode::Batches, BufferMode::WholeTable}) {
        SCOPED_TRACE("buffer mode " + std::to_string(bufferMode));
        ScratchDatabase copy(m_db, "restore");
        CTaskItem task = Task();
        task.BUFFER_OPTIONS.BUFFER_MODE = bufferMode;
        const Outcome outcome = Restore(task, {UseFile(copy.Name()), Entry("history.sql")});
        EXPECT_FALSE(outcome.failed) << testing::PrintToString(outcome.lines);
        EXPECT_EQ(storedcontent::AnswerOf(history, m_db, copy.Name()).output, expected.output);
    }
}

// A routine, a trigger and an event whose bodies hold comments (with the dump's delimiter in them;
// not in the event, for which mariadb-dump then finds no delimiter) come back from a mariadb-dump
// file exactly as they were written, comments included.
TEST_F(RestoreFromFiles, BodiesKeepTheirComments) {
    ScratchDatabase source(m_db, "restore");
    // Unqualified names: the dump keeps the texts as written.
    m_db.Exec("USE `" + source.Name() + "`");
    m_db.Exec("CREATE TABLE t (id INT, v TEXT)");
    m_db.Exec("CREATE PROCEDURE p()\nBEGIN\n  -- first; the count;;\n  SELECT 'a;;\nb' AS s; # hash;;\n"
              "  /* block;;\n     comment */ SELECT COUNT(*) FROM t;\nEND");
    m_db.Exec("CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW\nBEGIN\n  -- mark the row;;\n"
              "  SET NEW.v = 'x;;';\nEND");
    m_db.Exec("CREATE EVENT ev ON SCHEDULE EVERY 1 DAY DISABLE DO\nBEGIN\n  # clean up; all of it\n"
              "  DELETE FROM t;\nEND");
    m_db.Exec("USE mysql");
    std::vector<std::string> argv{"mariadb-dump"};
    for (const auto& arg : m_db.ClientArgs())
        argv.push_back(arg);
    for (const std::string& arg : {std::string("--routines"), std::string("--events"), source.Name()})
        argv.push_back(arg);
    auto dumped = testsupport::RunProcess(argv, "", File("bodies.sql"));
    ASSERT_EQ(dumped.exitCode, 0) << dumped.output;

    auto shown = [&](const std::string& database) {
        const std::string at = "`" + database + "`.";
        return std::vector<std::string>{m_db.Query("SHOW CREATE PROCEDURE " + at + "p").at(0).at(2),
                                        m_db.Query("SHOW CREATE TRIGGER " + at + "tr").at(0).at(2),
                                        m_db.Query("SHOW CREATE EVENT " + at + "ev").at(0).at(3)};
    };
    const std::vector<std::string> written = shown(source.Name());
    ASSERT_NE(written[0].find("  -- first; the count;;\n"), std::string::npos) << written[0];
    ASSERT_NE(written[2].find("  # clean up; all of it\n"), std::string::npos) << written[2];

    ScratchDatabase copy(m_db, "restore");
    CTaskItem task = Task();
    const Outcome outcome = Restore(task, {UseFile(copy.Name()), Entry("bodies.sql")});
    EXPECT_FALSE(outcome.failed) << testing::PrintToString(outcome.lines);
    EXPECT_EQ(shown(copy.Name()), written);
    EXPECT_EQ(testsupport::ObjectDefinitions(m_db, copy.Name()),
              testsupport::ObjectDefinitions(m_db, source.Name()));
}

// A "#" or "-- " comment after a statement's delimiter, on its last line, stays in the statement,
// as the standard client with --comments keeps it: at the end of a routine's or trigger's body. A
// block comment there does not.
TEST_F(RestoreFromFiles, ACommentAfterTheDelimiterEndsTheBodyAsTheStandardClientKeepsIt) {
    struct Case {
        std::string script;
        std::string kind; // FUNCTION, PROCEDURE or TRIGGER
        std::string name;
        std::string body;
    } cases[] = {
        {"CREATE FUNCTION f1(x INT) RETURNS INT\nRETURN\n-- inside\nx * 2; # doubled, as asked\n", "FUNCTION",
         "f1", "RETURN\n-- inside\nx * 2 # doubled, as asked"},
        {"CREATE PROCEDURE p1()\n  INSERT INTO t VALUES ('a', 1); -- one row, no more\n", "PROCEDURE", "p1",
         "INSERT INTO t VALUES ('a', 1) -- one row, no more"},
        {"CREATE FUNCTION f2() RETURNS INT RETURN 7;\t  # seven; not 'eight'\n", "FUNCTION", "f2",
         "RETURN 7\t  # seven; not 'eight'"},
        {"DELIMITER $$\nCREATE PROCEDURE p2()\nBEGIN\n  SELECT 1;\nEND$$ # the end\nDELIMITER ;\n",
         "PROCEDURE", "p2", "BEGIN\n  SELECT 1;\nEND # the end"},
        {"CREATE TRIGGER tr1 BEFORE INSERT ON t FOR EACH ROW SET NEW.n = NEW.n + 1;# bump\n", "TRIGGER",
         "tr1", "SET NEW.n = NEW.n + 1# bump"},
        {"CREATE FUNCTION f3() RETURNS INT RETURN 3; /* not in the body */\n", "FUNCTION", "f3", "RETURN 3"},
    };
    std::string script = "CREATE TABLE t (s VARCHAR(10), n INT);\n";
    for (const Case& c : cases)
        script += c.script;
    WriteWholeFile(File("trailing.sql"), script + "SELECT 1;\n");
    const auto body = [&](const std::string& database, const Case& c) {
        const std::string where = "_SCHEMA = '" + database + "' AND ";
        return c.kind == "TRIGGER"
                   ? m_db.Scalar("SELECT ACTION_STATEMENT FROM information_schema.TRIGGERS WHERE TRIGGER" +
                                 where + "TRIGGER_NAME = '" + c.name + "'")
                   : m_db.Scalar("SELECT ROUTINE_DEFINITION FROM information_schema.ROUTINES WHERE ROUTINE" +
                                 where + "ROUTINE_TYPE = '" + c.kind + "' AND ROUTINE_NAME = '" + c.name +
                                 "'");
    };

    ScratchDatabase client(m_db, "trailing");
    std::vector<std::string> argv{"mariadb"};
    for (const auto& arg : m_db.ClientArgs())
        argv.push_back(arg);
    argv.push_back("--comments");
    argv.push_back(client.Name());
    const auto replayed = testsupport::RunProcess(argv, File("trailing.sql"));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;

    ScratchDatabase ours(m_db, "trailing");
    CTaskItem task = Task();
    const Outcome outcome = Restore(task, {UseFile(ours.Name()), Entry("trailing.sql")});
    EXPECT_FALSE(outcome.failed) << testing::PrintToString(outcome.lines);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(body(client.Name(), c), c.body);
        EXPECT_EQ(body(ours.Name(), c), c.body);
    }
}

// A statement longer than the server's max_allowed_packet is not sent: it fails with a line that
// names its size and the limit, and the connection stays usable; one of exactly the longest size
// the server takes is executed. CONTINUE_SQL_ERROR decides whether the run goes on after it.
TEST_F(RestoreFromFiles, StatementLongerThanMaxAllowedPacket) {
    const std::uint64_t packet = std::stoull(m_db.Scalar("SELECT @@max_allowed_packet"));
    const std::uint64_t longest = packet - 2; // the packet holds one byte more, and stays below the limit
    const std::string head = "CREATE TABLE big (id INT, a LONGTEXT);\n";
    {
        std::ofstream out(File("big.sql"), std::ios::binary);
        out << head;
        const std::string chunk(1 << 20, 'x');
        for (std::uint64_t size : {longest, longest + 1}) {
            const std::string start = "INSERT INTO big VALUES (" + std::to_string(size - longest + 1) + ", '";
            std::uint64_t letters = size - start.size() - 2;
            out << start;
            for (; letters > chunk.size(); letters -= chunk.size())
                out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            out.write(chunk.data(), static_cast<std::streamsize>(letters));
            out << "');\n";
        }
        out << "INSERT INTO big VALUES (3, 'after');\n";
        ASSERT_TRUE(out.good());
    }
    const std::string refused = "The SQL statement at byte " + std::to_string(head.size() + longest + 2) +
                                " is " + std::to_string(longest + 1) +
                                " bytes long, too long for the server's " + "max_allowed_packet of " +
                                std::to_string(packet) + " bytes; it was not executed!";
    for (std::uint8_t goOn : std::initializer_list<std::uint8_t>{1, 0}) {
        SCOPED_TRACE("go on " + std::to_string(goOn));
        ScratchDatabase db(m_db, "restore");
        CTaskItem task = Task();
        task.RESTORE_OPTIONS.CONTINUE_SQL_ERROR = goOn;
        task.BUFFER_OPTIONS.BUFFER_MODE = BufferMode::WholeTable;
        const Outcome outcome = Restore(task, {UseFile(db.Name()), Entry("big.sql")});
        EXPECT_TRUE(outcome.failed);
        EXPECT_TRUE(Contains(outcome.lines, refused)) << testing::PrintToString(outcome.lines);
        EXPECT_FALSE(AnyStartsWith(outcome.lines, "Failed to execute the SQL statement"));
        const std::string rows =
            goOn == 1 ? "1:" + std::to_string(longest - 30) + ",3:5" : "1:" + std::to_string(longest - 30);
        EXPECT_EQ(
            m_db.Scalar("SELECT GROUP_CONCAT(id, ':', LENGTH(a) ORDER BY id) FROM `" + db.Name() + "`.big"),
            rows);
    }
}

// Backup to SQL files (task type 1) against the test server: layouts, names, replay, compression,
// history and retention, discovery, and a stop during a large dump.

#include "BackupToSqlFilesFixture.h"
#include "model/BackupHistoryFile.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"
#include "mysql/CDumpOrder.h"
#include "mysql/OrderViewsByUse.h"
#include "platform/FormatText.h"
#include "platform/SevenZip.h"
#include "support/ColumnKinds.h"
#include "support/Process.h"
#include "support/SampleDatabases.h"
#include "support/SeenStopWait.h"
#include "support/ServerSessions.h"

#include <cstdlib>
#include <map>
#include <set>
#include <utility>

using testsupport::RunProcess;

namespace {

// The name of a run's sub-folder.
std::string FormatTime(const DateTime& t) {
    return FormatText("%04d-%02d-%02d_%02d-%02d-%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                      t.Second());
}

// Tables, a trigger, views (one naming another), routines and an event.
const char* const kFixture[] = {
    "CREATE TABLE items (id INT AUTO_INCREMENT PRIMARY KEY, name VARCHAR(40) CHARACTER SET utf8mb4, "
    "price DECIMAL(10,2), data BLOB, note TEXT NULL)",
    "INSERT INTO items VALUES (1, 'ünï 😀', 1.50, 0x00FF275C0D0A, NULL), (2, 'it''s \"q\" \\\\ back', 2.00, "
    "'', 'x')",
    "CREATE TABLE audit (id INT AUTO_INCREMENT PRIMARY KEY, item INT, at DATETIME)",
    "CREATE TRIGGER items_ai AFTER INSERT ON items FOR EACH ROW INSERT INTO audit (item, at) VALUES (NEW.id, "
    "NOW())",
    "CREATE VIEW v_a AS SELECT id, name FROM items",
    "CREATE VIEW v_b AS SELECT id FROM v_a",
    "CREATE FUNCTION twice(x INT) RETURNS INT DETERMINISTIC RETURN x * 2",
    "CREATE PROCEDURE add_item(n VARCHAR(40)) BEGIN INSERT INTO items (name) VALUES (n); END",
    "CREATE EVENT nightly ON SCHEDULE EVERY 1 DAY STARTS '2030-01-01 00:00:00' DO DELETE FROM audit",
};

// The names of the per-table layout for a database, in the order they are written (the views, none
// of which uses another here, after the routines, and the events last).
Names PerTableNames(const SDatabaseInfo& database) {
    const std::string& db = database.DATABASE;
    Names names = {db + "_.sql_tablespaces.sql"};
    for (const auto& t : database.TABLES)
        if (t.TABLE_TYPE == TableType::Table)
            names.push_back(db + "_" + t.TABLE_NAME + ".sql");
    for (const char* suffix : {"_.sql_functions.sql", "_.sql_procedures.sql"})
        names.push_back(db + suffix);
    for (const auto& t : database.TABLES)
        if (t.TABLE_TYPE == TableType::View)
            names.push_back(db + "_" + t.TABLE_NAME + ".sql_view.sql");
    names.push_back(db + "_.sql_events.sql");
    return names;
}

// The backups of a whole sample database.
class BackupOfSample : public BackupToSqlFiles,
                       public testing::WithParamInterface<testsupport::SampleDatabase> {};

} // namespace

TEST_P(BackupOfSample, EveryLayoutNamesItsFilesAndReplaysIdentically) {
    SKIP_WITHOUT_SAMPLE(GetParam());
    const std::string& source = GetParam().name;
    const SDatabaseInfo database = WholeDatabase(source);
    struct Case {
        std::uint8_t mode;
        std::string format;
        Names expected;
    } cases[] = {
        {FileMode::OneFile, "%HOST%_%DATE%_%TIME%", {"127.0.0.1_2024-05-01_09-30-00.sql"}},
        {FileMode::FilePerDatabase, "%TASKNAME%-%DATABASE%", {"Nightly-" + source + ".sql"}},
        {FileMode::FilePerTable, "%DATABASE%_%TABLE%", PerTableNames(database)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(source + " file mode " + std::to_string(c.mode));
        const std::int32_t index = AddTask({database}, [&](SBackupOptions& o) {
            o.FILE_MODE = c.mode;
            o.FILE_NAME_FORMAT = c.format;
        });
        RunToEnd(index);
        EXPECT_EQ(ErrorLines(index), Names());
        const Names files = LatestFiles(index);
        EXPECT_EQ(FileNames(files), c.expected);
        ExpectReplaysAs(files, source);
        for (const auto& f : files)
            fs::remove(f);
    }
}

namespace {

// The one file of a database's dump unpacked from the archive with the standard archiver.
std::string UnpackOnly(const std::string& archive, const std::string& password) {
    TempFolder out;
    auto r = RunProcess(
        {platform::SevenZip::Locate(""), "x", "-y", "-o" + out.Folder(), "-p" + password, archive});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    Names found;
    for (const auto& e : fs::directory_iterator(out.Path()))
        found.push_back(e.path().string());
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? "" : ReadWholeFile(found[0]);
}

} // namespace

TEST_P(BackupOfSample, CompressedDumpsHoldTheSameDump) {
    SKIP_WITHOUT_SAMPLE(GetParam());
    const SDatabaseInfo sample = WholeDatabase(GetParam().name);
    const std::int32_t plain = AddTask({sample}, [](SBackupOptions& o) { o.FILE_NAME_FORMAT = "plain"; });
    RunToEnd(plain);
    ASSERT_EQ(FileNames(LatestFiles(plain)), Names{"plain.sql"});
    const std::string dump = ReadWholeFile(LatestFiles(plain)[0]);

    struct Case {
        std::uint8_t compression, format;
        std::string password, name;
    } cases[] = {
        {Compression::Gzip, ArchiveFormat::SevenZip, "", "gz.sql.gz"},
        {Compression::Archive, ArchiveFormat::SevenZip, "", "a7.sql.7z"},
        {Compression::Archive, ArchiveFormat::Zip, "", "z.sql.zip"},
        {Compression::Archive, ArchiveFormat::SevenZip, "pass word", "p7.sql.7z"},
        {Compression::Archive, ArchiveFormat::Zip, "s3cret", "pz.sql.zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string format = c.name.substr(0, c.name.find('.'));
        const std::int32_t index = AddTask({sample}, [&](SBackupOptions& o) {
            o.FILE_NAME_FORMAT = format;
            o.COMPRESSION = c.compression;
            o.COMPRESSION_FORMAT = c.format;
            o.ZIP_PASSWORD = c.password;
        });
        RunToEnd(index);
        EXPECT_EQ(ErrorLines(index), Names());
        const Names files = LatestFiles(index);
        ASSERT_EQ(FileNames(files), Names{c.name});
        EXPECT_FALSE(fs::exists(m_out.File(format + ".sql"))) << "the uncompressed file is gone";
        if (c.compression == Compression::Gzip) {
            EXPECT_EQ(RunProcess({"gzip", "-t", files[0]}).exitCode, 0);
            EXPECT_TRUE(RunProcess({"gzip", "-dc", files[0]}).output == dump);
        } else {
            EXPECT_TRUE(UnpackOnly(files[0], c.password) == dump);
            if (!c.password.empty()) {
                EXPECT_NE(RunProcess({platform::SevenZip::Locate(""), "t", "-pwrong", files[0]}).exitCode, 0);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, BackupOfSample, testing::ValuesIn(testsupport::SampleDatabases()),
                         testsupport::SampleName);

TEST_F(BackupToSqlFiles, SingleArchiveHoldsEveryFileOfTheRun) {
    ScratchDatabase fixture(m_db, "fixture");
    m_db.Exec("USE `" + fixture.Name() + "`");
    for (const char* statement : kFixture)
        m_db.Exec(statement);
    const SDatabaseInfo database = WholeDatabase(fixture.Name());
    const std::int32_t index = AddTask({database}, [](SBackupOptions& o) {
        o.FILE_MODE = FileMode::FilePerTable;
        o.FILE_NAME_FORMAT = "%DATABASE%_%TABLE%";
        o.COMPRESSION = Compression::Archive;
        o.COMPRESSION_SINGLE_ARCHIVE = 1;
        o.ZIP_PASSWORD = "pw";
    });
    RunToEnd(index);
    EXPECT_EQ(ErrorLines(index), Names());
    const Names files = LatestFiles(index);
    ASSERT_EQ(FileNames(files), Names{"Nightly_20240501_093000.7z"});
    auto listed = RunProcess({platform::SevenZip::Locate(""), "l", "-ppw", files[0]});
    for (const auto& name : PerTableNames(database))
        EXPECT_NE(listed.output.find(name), std::string::npos) << name;
    EXPECT_EQ(std::distance(fs::directory_iterator(m_out.Path()), fs::directory_iterator()), 1);
}

// A file that fails to compress is kept uncompressed, and the failure line names it where it is
// kept, not in the run's private folder, which goes with the run.
TEST_F(BackupToSqlFiles, ACompressionThatFailsNamesTheFileItKeeps) {
    ScratchDatabase fixture(m_db, "fixture");
    m_db.Exec("CREATE TABLE `" + fixture.Name() + "`.t (a INT)");
    const std::int32_t index = AddTask({WholeDatabase(fixture.Name())}, [](SBackupOptions& o) {
        o.COMPRESSION = Compression::Gzip;
        o.COMPRESSION_LEVEL = 0; // a level gzip refuses
    });
    RunToEnd(index);
    const Names files = LatestFiles(index);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(fs::is_regular_file(files[0])) << files[0];
    EXPECT_EQ(ErrorLines(index), Names{"Failed to compress the SQL file! Error No: 102, File: " + files[0]});
}

// A database of everything a dump finds hard (the awkward fixture, invisible, generated and FLOAT
// columns, every byte value and broken UTF-8 in BLOBs) is written and logged exactly as the golden
// files say, in one file and in one file per object. DORVANE_UPDATE_GOLDEN=1 writes them anew.
TEST_F(BackupToSqlFiles, AwkwardDatabaseGivesTheGoldenDumpAndLog) {
    ScratchDatabase scratch(m_db, "golden");
    const std::string db = scratch.Name();
    ASSERT_EQ(m_db.RunClientOnFile(std::string(DORVANE_SOURCE_DIR) + "/tests/fixtures/awkward.sql", db), 0);
    testsupport::LoadColumnKinds(m_db, db);
    m_db.Exec("CREATE TABLE `" + db +
              "`.bytes (id INT PRIMARY KEY, b BLOB, t VARCHAR(8) CHARACTER SET latin1)");
    m_db.Exec("INSERT INTO `" + db + "`.bytes SELECT seq, UNHEX(SHA1(seq)), NULL FROM `" + db +
              "`.seq_1_to_300");
    // Each byte alone, before an ASCII letter, before a continuation byte, and as a latin1 letter.
    m_db.Exec("INSERT INTO `" + db + "`.bytes SELECT 1000 + seq, CONCAT(CHAR(seq USING binary), 'x', " +
              "CHAR(seq USING binary), CHAR(0xA4 USING binary), CHAR(seq USING binary)), " +
              "CHAR(seq USING latin1) FROM `" + db + "`.seq_0_to_255");
    const std::string version = m_db.Scalar("SELECT VERSION()");
    // The scratch database's name, the server's version and port are the test's own.
    const std::string address = m_db.Info().host + ":" + std::to_string(m_db.Info().port) + ")";
    const auto normalised = [&](std::string text) {
        for (const auto& [from, to] :
             {std::pair{m_out.Folder(), std::string("OUT/")}, std::pair{db, std::string("golden")},
              std::pair{version, std::string("VERSION")}, std::pair{address, m_db.Info().host + ":PORT)"}})
            for (std::size_t at = text.find(from); at != std::string::npos;
                 at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        return text;
    };
    for (std::uint8_t mode : std::initializer_list<std::uint8_t>{1, 3}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const std::int32_t index = AddTask({WholeDatabase(db)}, [&](SBackupOptions& o) {
            o.FILE_MODE = mode;
            o.FILE_NAME_FORMAT = "%DATABASE%_%TABLE%";
        });
        RunToEnd(index);
        std::string dump;
        for (const std::string& file : LatestFiles(index)) {
            dump += "-- " + fs::path(file).filename().string() + "\n" + ReadWholeFile(file);
            fs::remove(file);
        }
        std::string log;
        for (const STaskLogItem& line : AllLines(index))
            log += std::to_string(static_cast<int>(line.TYPE)) + " " + line.INFORMATION + "\n";
        const std::string golden = std::string(DORVANE_SOURCE_DIR) +
                                   "/tests/engine/golden/awkward-backup-mode" + std::to_string(mode);
        const std::pair<std::string, std::string> outputs[] = {{golden + ".sql", normalised(dump)},
                                                               {golden + ".log", normalised(log)}};
        for (const auto& [path, written] : outputs) {
            if (std::getenv("DORVANE_UPDATE_GOLDEN"))
                testsupport::WriteWholeFile(path, written);
            EXPECT_TRUE(written == ReadWholeFile(path)) << path;
        }
    }
}

TEST_F(BackupToSqlFiles, HistoryOfEveryRunAndKeepByCount) {
    ScratchDatabase small(m_db, "small");
    m_db.Exec("CREATE TABLE `" + small.Name() + "`.t (id INT PRIMARY KEY)");
    m_db.Exec("INSERT INTO `" + small.Name() + "`.t VALUES (1), (2)");
    const std::int32_t index = AddTask({WholeDatabase(small.Name())}, [](SBackupOptions& o) {
        o.FILE_NAME_FORMAT = "%TIME%";
        o.NEW_SUB_DIR = 1;
        o.KEEP_TYPE = KeepType::NewestCopies;
        o.KEEP_TIME = 2;
    });
    Names firstFiles;
    for (int run = 1; run <= 3; ++run) {
        m_elapsedSeconds = 60 * run;
        RunToEnd(index);
        const SBackupHistory history = ReadTaskBackupHistory(Task(index));
        ASSERT_EQ(history.ARRAY_BACKUP_HISTORY.size(), static_cast<std::size_t>(std::min(run, 2)));
        EXPECT_EQ(history.SUM_HISTORY, std::min(run, 2));
        const SBackupHistoryInfo& latest = history.ARRAY_BACKUP_HISTORY.back();
        const std::string sub = FormatTime(kRunTime + DateTimeSpan(60 * run));
        EXPECT_EQ(latest.SUB_DIRECTORY, m_out.File(sub));
        EXPECT_EQ(latest.BACKUP_FILES, Names{m_out.File(sub + "/09-3" + std::to_string(run) + "-00.sql")});
        EXPECT_EQ(latest.BACKUP_MINUTE, 30 + run);
        if (run == 1)
            firstFiles = latest.BACKUP_FILES;
        EXPECT_TRUE(fs::exists(latest.BACKUP_FILES[0]));
        EXPECT_EQ(Logged(index, "Delete the expired backup copies"), run == 3);

        SBackupHistory saved;
        ASSERT_TRUE(LoadBackupHistory("nightly.his", saved));
        EXPECT_EQ(saved.ARRAY_BACKUP_HISTORY.size(), history.ARRAY_BACKUP_HISTORY.size());
        EXPECT_EQ(saved.ARRAY_BACKUP_HISTORY.back().BACKUP_FILES, latest.BACKUP_FILES);
    }
    EXPECT_FALSE(fs::exists(firstFiles[0])) << "the oldest copy was removed";
    EXPECT_FALSE(fs::exists(fs::path(firstFiles[0]).parent_path())) << "with its sub-folder";
}

// The clock 30 days ahead (a dead battery, a restored machine) with keep-by-age of 7 days: the
// waiting task deletes nothing, nor does a run that failed; the first run that made a whole backup
// deletes the copies the rule gives up and keeps its own.
TEST_F(BackupToSqlFiles, OnlyARunThatMadeAWholeBackupDeletesOlderCopies) {
    ScratchDatabase small(m_db, "kept");
    m_db.Exec("CREATE TABLE `" + small.Name() + "`.t (id INT PRIMARY KEY)");
    SDatabaseInfo missing;
    missing.SELECTED = Selected::Whole;
    missing.DATABASE = small.Name() + "_gone";
    const std::int32_t index = AddTask({WholeDatabase(small.Name()), missing}, [](SBackupOptions& o) {
        o.FILE_MODE = FileMode::FilePerDatabase;
        o.FILE_NAME_FORMAT = "%DATABASE%_%TIME%";
        o.KEEP_TYPE = KeepType::YoungerThanDays;
        o.KEEP_TIME = 7;
    });
    CTaskItem& task = Task(index);
    Names earlier;
    SBackupHistory earlierRuns;
    for (int day = 2; day >= 1; --day) {
        earlier.push_back(m_out.File("earlier-" + std::to_string(day) + ".sql"));
        testsupport::WriteWholeFile(earlier.back(), "-- an earlier backup\n");
        earlierRuns.ARRAY_BACKUP_HISTORY.push_back(EarlierRun(earlier.back(), day));
    }
    earlierRuns.SUM_HISTORY = 2;
    ASSERT_EQ(SaveBackupHistory(task.GetBackupHistoryFile(), earlierRuns), 1);
    m_elapsedSeconds = 30 * 86400;
    const auto historySize = [&] { return ReadTaskBackupHistory(Task(index)).ARRAY_BACKUP_HISTORY.size(); };

    // Waiting for a day long past.
    task.SetRunNow(0);
    task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::SpecialDate;
    task.AUTO_RUN_OPTIONS.RUN_SPECIAL_YEAR = 2001;
    task.AUTO_RUN_OPTIONS.RUN_SPECIAL_MONTH = 1;
    task.AUTO_RUN_OPTIONS.RUN_SPECIAL_DAY = 1;
    m_server->StartTaskThread(index);
    ASSERT_TRUE(WaitUntil([&] { return Task(index).GetTaskStatus() == TaskStatus::Waiting; }, 10s));
    m_server->StopTaskThread(index); // in the sleep of the pass that set the status
    EXPECT_EQ(historySize(), 2u);
    for (const std::string& file : earlier)
        EXPECT_TRUE(fs::exists(file)) << file;

    // A run that fails on the missing database: its file of the other one is listed, nothing goes.
    task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::Manual;
    RunToEnd(index);
    ASSERT_EQ(ErrorLines(index), Names{"Failed to use database " + missing.DATABASE});
    ASSERT_EQ(historySize(), 3u);
    const Names failedRunFiles = LatestFiles(index);
    for (const std::string& file : earlier)
        EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_FALSE(Logged(index, "Delete the expired backup copies"));

    // A whole run.
    task.BACKUP_DATABASES.ARRAY_DATABASES_INFO.pop_back();
    m_elapsedSeconds += 60;
    RunToEnd(index);
    EXPECT_EQ(ErrorLines(index).size(), 1u);
    EXPECT_TRUE(Logged(index, "Delete the expired backup copies"));
    const SBackupHistory history = ReadTaskBackupHistory(Task(index));
    ASSERT_EQ(history.ARRAY_BACKUP_HISTORY.size(), 2u);
    EXPECT_EQ(history.ARRAY_BACKUP_HISTORY[0].BACKUP_FILES, failedRunFiles) << "younger than 7 days";
    for (const std::string& file : earlier)
        EXPECT_FALSE(fs::exists(file)) << file;
    Names kept = failedRunFiles;
    for (const std::string& file : LatestFiles(index))
        kept.push_back(file);
    ASSERT_EQ(kept.size(), 2u);
    for (const std::string& file : kept)
        EXPECT_TRUE(fs::exists(file)) << file;
    SBackupHistory saved;
    ASSERT_TRUE(LoadBackupHistory("nightly.his", saved));
    EXPECT_EQ(saved.ARRAY_BACKUP_HISTORY.size(), 2u);
}

// The clock set 30 days ahead while a run is under way (a time server correcting it) makes the run's
// own backup look a month old to keep-by-age; it stays all the same, the earlier copy goes.
TEST_F(BackupToSqlFiles, TheRunsOwnBackupStaysWhenTheClockStepsDuringTheRun) {
    ScratchDatabase db(m_db, "step");
    const std::string table = "`" + db.Name() + "`.t";
    m_db.Exec("CREATE TABLE " + table + " (id INT PRIMARY KEY)");
    const std::int32_t index = AddTask({WholeDatabase(db.Name())}, [](SBackupOptions& o) {
        o.KEEP_TYPE = KeepType::YoungerThanDays;
        o.KEEP_TIME = 7;
    });
    const std::string earlier = m_out.File("earlier.sql");
    testsupport::WriteWholeFile(earlier, "-- an earlier backup\n");
    ASSERT_EQ(
        SaveBackupHistory(Task(index).GetBackupHistoryFile(), SBackupHistory{1, {EarlierRun(earlier, 1)}}),
        1);

    // The run waits for the table the test holds while the clock steps.
    MYSQL* holder = m_db.Connection();
    ASSERT_EQ(mysql_query(holder, ("LOCK TABLES " + table + " WRITE").c_str()), 0) << mysql_error(holder);
    m_server->StartTaskThread(index);
    const std::string waiting = "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = '" +
                                db.Name() + "' AND STATE LIKE 'Waiting for table%'";
    const bool waited = WaitUntil([&] { return m_db.Scalar(waiting) == "1"; }, 60s);
    m_elapsedSeconds = 30 * 86400;
    mysql_query(holder, "UNLOCK TABLES");
    ASSERT_TRUE(waited);
    ASSERT_TRUE(WaitUntil([&] { return !m_server->HasTaskThread(index); }, 60s));

    EXPECT_EQ(ErrorLines(index), Names());
    EXPECT_TRUE(Logged(index, "Delete the expired backup copies"));
    const SBackupHistory history = ReadTaskBackupHistory(Task(index));
    ASSERT_EQ(history.ARRAY_BACKUP_HISTORY.size(), 1u);
    EXPECT_EQ(history.ARRAY_BACKUP_HISTORY[0].BACKUP_DAY, kRunTime.Day()) << "the run's own";
    ASSERT_EQ(history.ARRAY_BACKUP_HISTORY[0].BACKUP_FILES.size(), 1u);
    EXPECT_TRUE(fs::exists(history.ARRAY_BACKUP_HISTORY[0].BACKUP_FILES[0]));
    EXPECT_FALSE(fs::exists(earlier));
}

TEST_F(BackupToSqlFiles, NewlyCreatedTablesAreTakenWhenTheTaskSaysSo) {
    ScratchDatabase db(m_db, "grow");
    m_db.Exec("CREATE TABLE `" + db.Name() + "`.first (id INT)");
    const SDatabaseInfo asDefined = WholeDatabase(db.Name());
    m_db.Exec("CREATE TABLE `" + db.Name() + "`.later (id INT)");
    m_db.Exec("CREATE VIEW `" + db.Name() + "`.v_later AS SELECT id FROM `" + db.Name() + "`.later");
    for (std::uint8_t discover : std::initializer_list<std::uint8_t>{0, 1}) {
        SCOPED_TRACE(static_cast<int>(discover));
        const std::int32_t index = AddTask({asDefined}, [&](SBackupOptions& o) {
            o.FILE_MODE = FileMode::FilePerTable;
            o.FILE_NAME_FORMAT = "%TABLE%";
            o.NEWLY_CREATED_TABLES = discover;
            o.TABLESPACES = o.FUNCTIONS = o.PROCEDURES = o.EVENTS = 0;
        });
        RunToEnd(index);
        const Names files = LatestFiles(index);
        EXPECT_EQ(FileNames(files), discover ? Names({"first.sql", "later.sql", "v_later.sql_view.sql"})
                                             : Names({"first.sql"}));
        for (const auto& f : files)
            fs::remove(f);
        EXPECT_EQ(Task(index).GetBackupDatabases().ARRAY_DATABASES_INFO[0].TABLES.size(), 1u)
            << "the task's own list is not changed";
    }
}

// With QUOTE_NAMES 0, names that cannot stand bare (a space, a hyphen, a reserved word) are quoted
// all the same, in the DROP ... IF EXISTS lines too: the dump restores over the database it came from.
TEST_F(BackupToSqlFiles, NamesThatNeedQuotesAreQuotedWithoutQuoteNames) {
    ScratchDatabase db(m_db, "unquoted");
    const std::string q = "`" + db.Name() + "`.";
    for (const std::string& statement : {
             "CREATE TABLE " + q + "`order` (id INT PRIMARY KEY, `my col` INT)",
             "INSERT INTO " + q + "`order` VALUES (1, 2)",
             "CREATE VIEW " + q + "`order view` AS SELECT id FROM " + q + "`order`",
             "CREATE PROCEDURE " + q + "`count rows`(OUT n INT) SELECT COUNT(*) INTO n FROM " + q + "`order`",
             "CREATE FUNCTION " + q + "`select`(x INT) RETURNS INT DETERMINISTIC RETURN x + 1",
             "CREATE EVENT " + q + "`night-ly` ON SCHEDULE EVERY 1 DAY STARTS '2030-01-01' DO SET @a = 1",
         })
        m_db.Exec(statement);
    const Names files = BackUpWithoutQuoteNames(db.Name());
    ASSERT_EQ(files.size(), 1u);
    const std::string dump = ReadWholeFile(files[0]);
    for (const char* line : {"DROP PROCEDURE IF EXISTS `count rows`", "DROP FUNCTION IF EXISTS `select`",
                             "DROP EVENT IF EXISTS `night-ly`", "DROP TABLE IF EXISTS `order`"})
        EXPECT_NE(dump.find(line), std::string::npos) << line;
    const auto objects = testsupport::ObjectDefinitions(m_db, db.Name());
    const auto checksums = testsupport::TableChecksums(m_db, db.Name());

    // Replayed over the database as it stands: every DROP finds its object.
    ASSERT_EQ(m_db.RunClientOnFile(files[0], db.Name()), 0) << dump.substr(0, 4000);
    EXPECT_EQ(testsupport::ObjectDefinitions(m_db, db.Name()), objects);
    EXPECT_EQ(testsupport::TableChecksums(m_db, db.Name()), checksums);
}

// Names that bare would read as numbers (1e3, 0x1f) are quoted inside the server's own texts too,
// with QUOTE_NAMES 0: the tables, the view and the routines named so replay into a new database; a
// plain name is written bare, a key word of the server keeps its quotes.
TEST_F(BackupToSqlFiles, NamesLikeNumbersReplayWithoutQuoteNames) {
    ScratchDatabase db(m_db, "numbers");
    const std::string q = "`" + db.Name() + "`.";
    for (const std::string& statement : std::initializer_list<std::string>{
             "CREATE TABLE " + q +
                 "`1e3` (`1e3` DOUBLE DEFAULT 1e3, `0x1f` INT DEFAULT 0x1f, `2e` DOUBLE AS (`1e3` + 1e3) "
                 "VIRTUAL, CHECK (`0x1f` < 0x1f + 1), KEY `1e3k` (`1e3`))",
             "INSERT INTO " + q + "`1e3` (`1e3`, `0x1f`) VALUES (1, 2), (3, 4)",
             "CREATE TABLE " + q + "`0x1f` (n INT PRIMARY KEY, `date` INT, `window` INT)",
             "INSERT INTO " + q + "`0x1f` VALUES (1, 2, 3)",
             "CREATE VIEW " + q + "`9e9` AS SELECT `1e3`.`1e3`, `0x1f` + 0x1f AS `1x`, w.`date` FROM " + q +
                 "`1e3` JOIN " + q + "`0x1f` AS w ON w.n = `1e3`.`0x1f` - 1",
             "CREATE PROCEDURE " + q + "`1e3`() SELECT `0x1f` FROM `1e3`",
             "CREATE FUNCTION " + q + "`0x1f`() RETURNS INT DETERMINISTIC RETURN 0x1f",
             "CREATE EVENT " + q + "`1e3e` ON SCHEDULE EVERY 1 DAY STARTS '2030-01-01' DISABLE DO SET @a = 1",
         })
        m_db.Exec(statement);
    const Names files = BackUpWithoutQuoteNames(db.Name());
    ASSERT_EQ(files.size(), 1u);
    const std::string dump = ReadWholeFile(files[0]);
    for (const char* text :
         {"CREATE TABLE `1e3` (\n  `1e3` double DEFAULT 1000,\n  `0x1f` int(11) DEFAULT 31,",
          "GENERATED ALWAYS AS (`1e3` + 1e3) VIRTUAL", "CHECK (`0x1f` < 0x1f + 1)",
          "CREATE TABLE `0x1f` (\n  n int(11) NOT NULL,\n  `date` int(11)", "`window` int(11) DEFAULT NULL",
          "select `1e3`.`1e3` AS `1e3`,`1e3`.`0x1f` + 0x1f"})
        EXPECT_NE(dump.find(text), std::string::npos) << text;

    ExpectReplaysAs(files, db.Name());
}

// Names spelled like the introducer of a character set's literal ("_binary", in any case, and
// "_filename") keep their quotes with QUOTE_NAMES 0, in the queries of the backup and in the
// server's texts: tables, columns, keys, constraints, a view, a trigger and a procedure named so
// replay with the client into a new database.
TEST_F(BackupToSqlFiles, NamesLikeIntroducersReplayWithoutQuoteNames) {
    ScratchDatabase db(m_db, "introducers");
    const std::string q = "`" + db.Name() + "`.";
    for (const std::string& statement : std::initializer_list<std::string>{
             "CREATE TABLE " + q +
                 "`_binary` (`_latin1` INT PRIMARY KEY, `_utf8mb4` VARCHAR(10), `_filename` INT, plain INT, "
                 "KEY `_ucs2` (`_utf8mb4`), CONSTRAINT `_cp1250` CHECK (`_filename` > 0))",
             "INSERT INTO " + q + "`_binary` VALUES (1, 'a', 2, 3), (4, 'b', 5, 6)",
             "CREATE TABLE " + q +
                 "`_LATIN2` (n INT, KEY (n), CONSTRAINT `_big5` FOREIGN KEY (n) REFERENCES `_binary` "
                 "(`_latin1`))",
             "INSERT INTO " + q + "`_LATIN2` VALUES (1), (4)",
             "CREATE VIEW " + q + "`_utf8` AS SELECT `_latin1`, `_utf8mb4` AS `_koi8r` FROM " + q +
                 "`_binary`",
             "CREATE TRIGGER " + q + "`_ascii` BEFORE INSERT ON " + q +
                 "`_binary` FOR EACH ROW SET NEW.`_filename` = NEW.`_filename` + 1",
             "CREATE PROCEDURE " + q + "`_greek`() SELECT `_latin1` FROM `_binary`",
         })
        m_db.Exec(statement);
    const Names files = BackUpWithoutQuoteNames(db.Name());
    ASSERT_EQ(files.size(), 1u);
    const std::string dump = ReadWholeFile(files[0]);
    for (const char* text :
         {"DROP TABLE IF EXISTS `_binary`", "INSERT INTO `_binary` VALUES",
          "CREATE TABLE `_binary` (\n  `_latin1` int(11) NOT NULL,", "KEY `_ucs2` (`_utf8mb4`)",
          "CONSTRAINT `_big5` FOREIGN KEY (n) REFERENCES `_binary` (`_latin1`)",
          "CONSTRAINT `_cp1250` CHECK (`_filename` > 0)", " 1 AS `_koi8r`"})
        EXPECT_NE(dump.find(text), std::string::npos) << text;
    EXPECT_NE(dump.find("plain int(11)"), std::string::npos) << "a plain name stays bare";

    ExpectReplaysAs(files, db.Name());
}

// Views of three databases that read each other in a circle (zeta's reads alpha, alpha's reads
// mid, mid's reads zeta and calls a function of alpha): with a file per database no order of the
// files replays, and the backup names each view that reads a database whose file comes later. The
// files of a file per table replay with the client in the order written.
TEST_F(BackupToSqlFiles, AFilePerDatabaseNamesTheViewsThatReadALaterFile) {
    ScratchDatabase alpha(m_db, "alpha"), mid(m_db, "mid"), zeta(m_db, "zeta");
    const auto q = [](const ScratchDatabase& db, const std::string& name) {
        return "`" + db.Name() + "`.`" + name + "`";
    };
    for (const std::string& statement : std::initializer_list<std::string>{
             "CREATE TABLE " + q(zeta, "t") + " (x INT)",
             "INSERT INTO " + q(zeta, "t") + " VALUES (1), (2)",
             "CREATE FUNCTION " + q(alpha, "twice") + "(x INT) RETURNS INT DETERMINISTIC RETURN x * 2",
             "CREATE VIEW " + q(mid, "vm") + " AS SELECT x, " + q(alpha, "twice") + "(x) AS y FROM " +
                 q(zeta, "t"),
             "CREATE VIEW " + q(alpha, "va") + " AS SELECT x, y FROM " + q(mid, "vm"),
             "CREATE VIEW " + q(zeta, "vz") + " AS SELECT y FROM " + q(alpha, "va"),
         })
        m_db.Exec(statement);
    const std::vector<SDatabaseInfo> databases = {WholeDatabase(alpha.Name()), WholeDatabase(mid.Name()),
                                                  WholeDatabase(zeta.Name())};
    const auto backUp = [&](std::uint8_t mode) {
        const std::int32_t index = AddTask(databases, [mode](SBackupOptions& o) {
            o.FILE_MODE = mode;
            o.FILE_NAME_FORMAT = mode == FileMode::FilePerDatabase ? "%DATABASE%" : "%DATABASE%_%TABLE%";
            o.ADD_CREATE_DATABASE = 1;
            o.EVENTS = 0;
        });
        RunToEnd(index);
        EXPECT_EQ(ErrorLines(index), Names());
        return index;
    };
    const std::int32_t perDatabase = backUp(FileMode::FilePerDatabase);
    const std::int32_t perTable = backUp(FileMode::FilePerTable);
    Names warnings;
    for (const auto& line : AllLines(perDatabase))
        if (line.TYPE == LogType::Warning)
            warnings.push_back(line.INFORMATION);
    EXPECT_EQ(warnings, (Names{ViewReadingLaterFileWarning(alpha.Name(), "va", mid.Name()),
                               ViewReadingLaterFileWarning(mid.Name(), "vm", zeta.Name())}));
    const std::vector<STaskLogItem> perTableLines = AllLines(perTable);
    EXPECT_FALSE(std::any_of(perTableLines.begin(), perTableLines.end(),
                             [](const STaskLogItem& line) { return line.TYPE == LogType::Warning; }));

    std::map<std::string, std::vector<testsupport::Row>> definitions;
    for (const ScratchDatabase* db : {&alpha, &mid, &zeta})
        definitions[db->Name()] = testsupport::ObjectDefinitions(m_db, db->Name());
    const auto dropAll = [&] {
        for (const ScratchDatabase* db : {&alpha, &mid, &zeta})
            m_db.Exec("DROP DATABASE " + testsupport::QuoteName(db->Name()));
    };
    // What the warning says: replayed in the order written, the first file fails.
    const Names databaseFiles = LatestFiles(perDatabase);
    ASSERT_EQ(databaseFiles.size(), 3u);
    dropAll();
    std::vector<std::string> client{"mariadb"};
    for (const std::string& argument : m_db.ClientArgs())
        client.push_back(argument);
    const testsupport::ProcessResult first = RunProcess(client, databaseFiles[0]);
    EXPECT_NE(first.exitCode, 0);
    EXPECT_NE(first.output.find("ERROR 1146"), std::string::npos) << first.output;
    m_db.Exec("DROP DATABASE IF EXISTS " + testsupport::QuoteName(alpha.Name()));

    for (const std::string& file : LatestFiles(perTable))
        ASSERT_EQ(m_db.RunClientOnFile(file), 0) << file << "\n" << ReadWholeFile(file).substr(0, 3000);
    for (const ScratchDatabase* db : {&alpha, &mid, &zeta})
        EXPECT_EQ(testsupport::ObjectDefinitions(m_db, db->Name()), definitions[db->Name()]) << db->Name();
    EXPECT_EQ(m_db.Scalar("SELECT SUM(y) FROM " + q(zeta, "vz")), "6");
}

// A column default that calls a sequence reads it at every INSERT, which LOCK TABLES of the table
// alone refuses (1100): such a table's rows replay with the client, with the lines that lock the
// others.
TEST_F(BackupToSqlFiles, RowsOfATableWhoseDefaultCallsASequenceReplay) {
    ScratchDatabase db(m_db, "sequencedefault");
    const std::string q = "`" + db.Name() + "`.";
    for (const std::string& statement : std::initializer_list<std::string>{
             "CREATE SEQUENCE " + q + "s",
             "CREATE TABLE " + q + "t (id INT DEFAULT NEXTVAL(" + q + "s), v INT)",
             "INSERT INTO " + q + "t (v) VALUES (1), (2)",
             "CREATE TABLE " + q + "u (v INT)",
             "INSERT INTO " + q + "u VALUES (3)",
         })
        m_db.Exec(statement);
    const std::int32_t index = AddTask({WholeDatabase(db.Name())}, [](SBackupOptions&) {});
    RunToEnd(index);
    EXPECT_EQ(ErrorLines(index), Names());
    const Names files = LatestFiles(index);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(ReadWholeFile(files[0]).find("LOCK TABLES `u` WRITE"), std::string::npos);
    ExpectReplaysAs(files, db.Name());
}

// A column default of a table in one database calls a sequence of another. With the sequence's
// database listed after the table's, or the sequence not in the backup (its database not in the
// task, or the sequence not chosen there), every layout names the table and the sequence in a
// warning line, and its files replayed in the order written fail as it says; with the sequence's
// database listed before, there is no warning and the files replay into another server, the
// sequence going on where it stands.
TEST_F(BackupToSqlFiles, ADefaultCallingASequenceOfALaterDatabaseIsNamedInAWarning) {
    ScratchDatabase tables(m_db, "seqtables"), sequences(m_db, "seqowner");
    const std::string owned = "`" + sequences.Name() + "`.s";
    const std::string table = "`" + tables.Name() + "`.a";
    for (const std::string& statement : std::initializer_list<std::string>{
             "CREATE SEQUENCE " + owned + " START WITH 10 NOCACHE",
             "CREATE TABLE " + table + " (id INT DEFAULT NEXTVAL(" + owned + "), v INT)",
             "INSERT INTO " + table + " (v) VALUES (1), (2)",
             "CREATE TABLE `" + sequences.Name() + "`.other (v INT)",
         })
        m_db.Exec(statement);
    const auto rows = m_db.Query("SELECT id, v FROM " + table + " ORDER BY id");
    const SDatabaseInfo tablesFirst = WholeDatabase(tables.Name());
    const SDatabaseInfo sequencesFirst = WholeDatabase(sequences.Name());
    SDatabaseInfo sequenceUnchosen = sequencesFirst;
    for (STableInfo& entry : sequenceUnchosen.TABLES)
        if (entry.TABLE_NAME == "s")
            entry.SELECTED = Selected::NotChosen;
    const SObjectName sequence{sequences.Name(), "s"};
    const Names later = {SequenceOfLaterDatabaseWarning(tables.Name(), "a", sequence)};
    const Names missing = {SequenceNotInBackupWarning(tables.Name(), "a", sequence)};

    TestServer other("mariadb2");
    const struct {
        std::uint8_t mode;
        const char* what;
        std::vector<SDatabaseInfo> databases;
        Names warnings; // none: the files replay
    } cases[] = {
        {FileMode::OneFile, "sequences later", {tablesFirst, sequencesFirst}, later},
        {FileMode::FilePerDatabase, "sequences later", {tablesFirst, sequencesFirst}, later},
        {FileMode::FilePerTable, "sequences later", {tablesFirst, sequencesFirst}, later},
        {FileMode::OneFile, "sequences first", {sequencesFirst, tablesFirst}, {}},
        {FileMode::FilePerDatabase, "sequences first", {sequencesFirst, tablesFirst}, {}},
        {FileMode::FilePerTable, "sequences first", {sequencesFirst, tablesFirst}, {}},
        {FileMode::OneFile, "no sequences database", {tablesFirst}, missing},
        {FileMode::FilePerTable, "no sequences database", {tablesFirst}, missing},
        {FileMode::FilePerDatabase, "sequence not chosen", {sequenceUnchosen, tablesFirst}, missing},
        {FileMode::FilePerTable, "sequence not chosen", {sequenceUnchosen, tablesFirst}, missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("file mode " + std::to_string(c.mode) + ", " + c.what);
        const std::string failures =
            RunAndReplayOn(other, c.databases, c.mode, c.warnings, {tables.Name(), sequences.Name()});
        if (!c.warnings.empty()) {
            EXPECT_NE(failures.find("ERROR 1146"), std::string::npos) << failures;
            continue;
        }
        EXPECT_EQ(failures, "");
        EXPECT_EQ(other.Query("SELECT id, v FROM " + table + " ORDER BY id"), rows);
        other.Exec("INSERT INTO " + table + " (v) VALUES (3)");
        EXPECT_EQ(other.Scalar("SELECT id FROM " + table + " WHERE v = 3"), "12");
    }
    for (const ScratchDatabase* db : {&tables, &sequences})
        other.Exec("DROP DATABASE IF EXISTS " + testsupport::QuoteName(db->Name()));
}

// A MERGE table with a trigger, read by a view, unites a table of another database and one of its
// own. With the other database listed after its own, one file and a file per table write the MERGE
// table after the tables of both databases, and a file per database names it and the united table
// in a warning line, its files replayed in the order written failing as it says (the trigger opens
// the tables); with the other database listed first there is no warning. Files without a warning
// replay into another server, where an insert through the MERGE table goes through its trigger.
TEST_F(BackupToSqlFiles, AMergeTableUnitingATableOfALaterDatabaseComesAfterItOrIsNamedInAWarning) {
    ScratchDatabase merges(m_db, "mrgowner"), parts(m_db, "mrgparts");
    const std::string m = "`" + merges.Name() + "`.";
    CreateMergeTableUnitingAnotherDatabase(merges.Name(), parts.Name());
    const SDatabaseInfo mergesInfo = WholeDatabase(merges.Name());
    const SDatabaseInfo partsInfo = WholeDatabase(parts.Name());
    const Names later = {MergeTableOfLaterDatabaseWarning(merges.Name(), "ab", {parts.Name(), "y1"})};

    TestServer other("mariadb2");
    const struct {
        std::uint8_t mode;
        std::vector<SDatabaseInfo> databases;
        Names warnings; // none: the files replay
    } cases[] = {
        {FileMode::OneFile, {mergesInfo, partsInfo}, {}},
        {FileMode::FilePerDatabase, {mergesInfo, partsInfo}, later},
        {FileMode::FilePerTable, {mergesInfo, partsInfo}, {}},
        {FileMode::OneFile, {partsInfo, mergesInfo}, {}},
        {FileMode::FilePerDatabase, {partsInfo, mergesInfo}, {}},
        {FileMode::FilePerTable, {partsInfo, mergesInfo}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("file mode " + std::to_string(c.mode) +
                     (c.databases[0].DATABASE == parts.Name() ? ", parts first" : ", parts later"));
        const std::string failures =
            RunAndReplayOn(other, c.databases, c.mode, c.warnings, {merges.Name(), parts.Name()});
        if (!c.warnings.empty()) {
            EXPECT_NE(failures.find("ERROR 1168"), std::string::npos) << failures;
            continue;
        }
        EXPECT_EQ(failures, "");
        other.Exec("INSERT INTO " + m + "ab VALUES (2)");
        EXPECT_EQ(other.Query("SELECT id FROM " + m + "vb ORDER BY id"),
                  (std::vector<testsupport::Row>{{"1"}, {"100"}, {"1002"}}));
    }
    for (const ScratchDatabase* db : {&merges, &parts})
        other.Exec("DROP DATABASE IF EXISTS " + testsupport::QuoteName(db->Name()));
}

TEST_F(BackupToSqlFiles, RunsThatCannotStartOrCannotWrite) {
    SMySQLServer wrongPassword = testsupport::ServerRecordFor(m_db);
    wrongPassword.PASSWORD = "wrong";
    struct Case {
        std::string name;
        std::function<void(CTaskItem&)> change;
        std::string error;
    } cases[] = {
        {"no databases", [](CTaskItem& t) { t.BACKUP_DATABASES.ARRAY_DATABASES_INFO.clear(); },
         "There are not any databases in the backup queue!"},
        {"no folder", [](CTaskItem& t) { t.BACKUP_OPTIONS.DIRECTORY.clear(); },
         "The backup directory name is empty!"},
        {"no connection", [&](CTaskItem& t) { t.SOURCE_MYSQL_SERVER = wrongPassword; },
         "Failed to connect to the MySQL server!  Error NO. 1045"},
        {"no file",
         [&](CTaskItem& t) {
             t.BACKUP_OPTIONS.BACKUP_TYPE = BackupType::OneFixedFile;
             t.BACKUP_OPTIONS.BACKUP_FILE = m_out.File("missing/fixed.sql");
         },
         "Failed to create the backup file! - " + m_out.File("missing/fixed.sql") +
             " (No such file or directory)"},
        {"disk full",
         [](CTaskItem& t) {
             t.BACKUP_OPTIONS.BACKUP_TYPE = BackupType::OneFixedFile;
             t.BACKUP_OPTIONS.BACKUP_FILE = "/dev/full";
         },
         "Failed to write the backup file! - /dev/full (No space left on device)"},
    };
    const SDatabaseInfo awkward = WholeDatabase(testsupport::Awkward().name);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t index = AddTask({awkward});
        c.change(Task(index));
        RunToEnd(index);
        const Names errors = ErrorLines(index);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front().substr(0, c.error.size()), c.error);
        EXPECT_EQ(std::count(errors.begin(), errors.end(), "Failed!"), 0) << "every failure names its cause";
        EXPECT_TRUE(ReadTaskBackupHistory(Task(index)).ARRAY_BACKUP_HISTORY.empty());
        EXPECT_TRUE(Logged(index, "Finished"));
    }
    EXPECT_TRUE(fs::exists("/dev/full")) << "a device is never deleted";
    EXPECT_EQ(std::distance(fs::directory_iterator(m_out.Path()), fs::directory_iterator()), 0);
}

TEST_F(BackupToSqlFiles, AnAccountThatMayNotSeeTriggersOrRoutinesFailsTheRun) {
    const testsupport::SampleDatabase& awkward = testsupport::Awkward();
    const SDatabaseInfo database = WholeDatabase(awkward.name);
    const std::string on = "`" + awkward.name + "`";
    const std::string account = "'bkview'@'127.0.0.1'";
    struct DropAccount {
        TestServer& server;
        std::string account;
        ~DropAccount() { server.Exec("DROP USER IF EXISTS " + account); }
    } dropAccount{m_db, account};

    const std::string triggers = "Failed! The account may not see the triggers of the database " +
                                 awkward.name + ": it needs the TRIGGER privilege on the table.";
    const std::string routines =
        " of the database " + awkward.name +
        ": it needs SELECT on mysql.proc, or EXECUTE, ALTER ROUTINE or CREATE ROUTINE "
        "on the database.";
    const std::string functions = "Failed! The account may not see every one of the functions" + routines;
    const std::string body =
        " of the database " + awkward.name + ": it needs SELECT on mysql.proc, or to be its definer.";
    const std::string procedures =
        "Failed! The account may not see every one of the stored procedures" + routines;
    // A trigger error line for each table but those the account may see the triggers of.
    const auto triggerLinesBut = [&](std::size_t seen) {
        std::size_t tables = 0;
        for (const STableInfo& entry : database.TABLES)
            tables += entry.TABLE_TYPE == TableType::Table;
        return Names(tables - seen, triggers);
    };
    const std::string reads = "SELECT, LOCK TABLES, SHOW VIEW, EVENT ON " + on + ".*";
    struct Case {
        std::string name;
        Names grants;
        Names errors;
    } cases[] = {
        // The server lists no trigger and no routine to it.
        {"reads the rows",
         {reads},
         [&] {
             Names errors = triggerLinesBut(0);
             errors.push_back(functions);
             errors.push_back(procedures);
             return errors;
         }()},
        {"triggers of one table",
         {reads, "TRIGGER ON " + on + ".kind", "SELECT ON mysql.proc"},
         triggerLinesBut(1)},
        // Listed routines whose bodies the server withholds fail their step, named.
        {"routines listed but not shown",
         {reads, "TRIGGER, EXECUTE ON " + on + ".*"},
         {"Failed! The account may not see the body of the function `twice`" + body,
          "Failed! The account may not see the body of the stored procedure `count rows`" + body}},
        {"sees everything", {reads, "TRIGGER ON " + on + ".*", "SELECT ON mysql.proc"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_db.Exec("DROP USER IF EXISTS " + account);
        m_db.Exec("CREATE USER " + account + " IDENTIFIED BY 'pw-bkview'");
        for (const std::string& grant : c.grants)
            m_db.Exec("GRANT " + grant + " TO " + account);
        const std::int32_t index = AddTask({database});
        SMySQLServer server = Task(index).GetSourceMySQLServer();
        server.USERNAME = "bkview";
        server.PASSWORD = "pw-bkview";
        Task(index).SetSourceMySQLServer(server);
        RunToEnd(index);

        EXPECT_EQ(ErrorLines(index), c.errors);
        if (!c.errors.empty()) {
            EXPECT_TRUE(ReadTaskBackupHistory(Task(index)).ARRAY_BACKUP_HISTORY.empty());
            EXPECT_TRUE(fs::is_empty(m_out.Path())) << "the file without them is not kept";
            continue;
        }
        const Names files = LatestFiles(index);
        ASSERT_EQ(files.size(), 1u);
        ExpectReplaysAs(files, awkward.name);
        const std::string dump = ReadWholeFile(files[0]);
        for (const char* object :
             {"TRIGGER `trg ins`", "TRIGGER kind_label", "FUNCTION `twice`", "PROCEDURE `count rows`"})
            EXPECT_NE(dump.find(object), std::string::npos) << object;
    }
}

// A task that chose the server's views of its own state, as Select All once did: they are left out
// with a warning, and the standard client replays the dump without --force.
TEST_F(BackupToSqlFiles, TheServersOwnStateIsNeverDumped) {
    ScratchDatabase data(m_db, "ownstate");
    m_db.Exec("CREATE TABLE `" + data.Name() + "`.t (id INT PRIMARY KEY, label VARCHAR(20))");
    m_db.Exec("INSERT INTO `" + data.Name() + "`.t VALUES (1, 'kept')");
    const std::int32_t index = AddTask({WholeDatabase("information_schema"), WholeDatabase(data.Name()),
                                        WholeDatabase("performance_schema")},
                                       [](SBackupOptions& o) { o.ADD_CREATE_DATABASE = 1; });
    RunToEnd(index);

    EXPECT_EQ(ErrorLines(index), Names{});
    Names warnings;
    for (const auto& line : AllLines(index))
        if (line.TYPE == LogType::Warning)
            warnings.push_back(line.INFORMATION);
    const std::string left =
        " is left out: the server makes it itself, and no server takes it back from a dump.";
    EXPECT_EQ(warnings,
              (Names{"The database information_schema" + left, "The database performance_schema" + left}));
    const Names files = LatestFiles(index);
    ASSERT_EQ(files.size(), 1u);
    const std::string dump = ReadWholeFile(files[0]);
    EXPECT_EQ(dump.find("information_schema"), std::string::npos);
    EXPECT_EQ(dump.find("performance_schema"), std::string::npos);

    m_db.Exec("DROP TABLE `" + data.Name() + "`.t");
    ASSERT_EQ(m_db.RunClientOnFile(files[0]), 0);
    EXPECT_EQ(m_db.Scalar("SELECT label FROM `" + data.Name() + "`.t WHERE id = 1"), "kept");
}

class BackupOfALargeTable : public BackupToSqlFiles {
protected:
    void SetUp() override {
        // Rows of 20 KB with a pause of 5 ms before each: the dump takes about 10 s, and what the
        // sockets buffer is read within a second once the run has been stopped.
        m_db.Exec("CREATE TABLE `" + m_big.Name() + "`.big (id INT PRIMARY KEY, pad MEDIUMTEXT)");
        m_db.Exec("INSERT INTO `" + m_big.Name() +
                  "`.big SELECT seq, REPEAT(CHAR(65 + seq % 26), 20000) FROM `" + m_big.Name() +
                  "`.seq_1_to_2000");
        m_environment.WriteIniFile("5\n");
        m_index = AddTask({WholeDatabase(m_big.Name())}, [](SBackupOptions& o) { o.LOCK_TABLES = 1; });
        m_server->StartTaskThread(m_index);
        ASSERT_TRUE(
            WaitUntil([&] { return Logged(m_index, "Backing up the records of the table big..."); }, 60s));
        ASSERT_TRUE(
            WaitUntil([&] { return testsupport::SessionsReadingRows(m_db, m_big.Name(), "big") == 1; }, 60s))
            << "the rows are being read";
    }

    // Nothing of the run is left: no history entry, no file, no history file.
    void ExpectNothingLeft() {
        EXPECT_TRUE(ReadTaskBackupHistory(Task(m_index)).ARRAY_BACKUP_HISTORY.empty());
        EXPECT_TRUE(WaitUntil([&] { return fs::is_empty(m_out.Path()); }, 10s))
            << "the partial dump is deleted";
        SBackupHistory saved;
        EXPECT_FALSE(LoadBackupHistory("nightly.his", saved));
    }

    // The table can be written again: no lock of the run is left on the server.
    void ExpectTableUnlocked() {
        m_db.Exec("SET SESSION lock_wait_timeout = 5");
        m_db.Exec("LOCK TABLES `" + m_big.Name() + "`.big WRITE");
        m_db.Exec("UNLOCK TABLES");
    }

    ScratchDatabase m_big{m_db, "big"};
    std::int32_t m_index = 0;
};

// A stop in the middle of the rows: the run sees it at its next row, the step says it was stopped
// (never "Succeeded!"), no later step runs, and the run ends with the one line of a stopped run.
TEST_F(BackupOfALargeTable, StopEndsTheRunWithinTheWaitAndReleasesTheLocks) {
    const auto start = std::chrono::steady_clock::now();
    m_server->StopTaskThread(m_index, testsupport::kSeenStopWait);
    EXPECT_LT(std::chrono::steady_clock::now() - start, testsupport::kSeenStopWait) << "the run saw the stop";
    EXPECT_EQ(Task(m_index).GetTaskStatus(), TaskStatus::Stopped);
    EXPECT_FALSE(m_server->HasTaskThread(m_index));
    const Names texts = LogTexts(AllLines(m_index));
    const auto records = std::find(texts.begin(), texts.end(), "Backing up the records of the table big...");
    ASSERT_NE(records, texts.end());
    EXPECT_EQ(Names(records + 1, texts.end()),
              (Names{"Stopped!", "User canceled! Nothing of this run was kept."}));
    ExpectTableUnlocked();
    ExpectNothingLeft();
}

// The source session killed while the rows stream in: one error line tells of the lost connection
// (not the failed step's own line besides), the run fails and records nothing.
TEST_F(BackupOfALargeTable, LostConnectionFailsTheRunWithOneLineAndRecordsNothing) {
    const std::string id = m_db.Scalar("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = '" +
                                       m_big.Name() + "' AND INFO LIKE 'SELECT%' AND ID <> CONNECTION_ID()");
    ASSERT_FALSE(id.empty());
    m_db.Exec("KILL " + id);
    ASSERT_TRUE(WaitUntil([&] { return !m_server->HasTaskThread(m_index); }, 30s));
    const Names errors = ErrorLines(m_index);
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_TRUE(errors[0].starts_with("Lost the connection to the MySQL server!  Error NO. ")) << errors[0];
    EXPECT_TRUE(Logged(m_index, "Finished"));
    ExpectTableUnlocked();
    EXPECT_TRUE(fs::is_empty(m_out.Path()));
    EXPECT_TRUE(ReadTaskBackupHistory(Task(m_index)).ARRAY_BACKUP_HISTORY.empty());
}

TEST_F(BackupOfALargeTable, KilledQueryFailsTheFileWithTheServersErrorAndRecordsNothing) {
    // The rows are still being sent (the run reads them slowly): the SELECT is there to be killed,
    // while the connection itself stays.
    const std::string id = m_db.Scalar("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = '" +
                                       m_big.Name() + "' AND INFO LIKE 'SELECT%' AND ID <> CONNECTION_ID()");
    ASSERT_FALSE(id.empty());
    m_db.Exec("KILL QUERY " + id);
    ASSERT_TRUE(WaitUntil([&] { return !m_server->HasTaskThread(m_index); }, 30s));
    const Names errors = ErrorLines(m_index);
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_EQ(errors[0], "Failed!  Error NO. 1317  Query execution was interrupted");
    EXPECT_TRUE(Logged(m_index, "Finished"));
    ExpectTableUnlocked();
    ExpectNothingLeft();
}

// Our own backups (task type 1) of the sample databases restored by a restore task (type 6): every
// file layout, plain, gzip, 7z with a password and zip, each file alone or the whole run in one
// archive, replayed into an empty database, equal the source.

#include "OwnBackupTasks.h"
#include "StoredContentCases.h"

#include "engine/CTaskServer.h"
#include "engine/routines/AllTaskRoutines.h"
#include "model/AllTaskLogLines.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"
#include "model/TaskLogFiles.h"
#include "mysql/CDumpOrder.h"
#include "support/SampleDatabases.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using testsupport::ScratchDatabase;

namespace {

class RestoreOwnBackups : public testing::Test {
protected:
    CTaskItem RunOnce(CTaskItem task) { return owntasks::RunOnce(m_server, std::move(task)); }

    // A backup of every table and view of the database, without its CREATE DATABASE.
    CTaskItem Backup(const std::string& name) const {
        SDatabaseInfo database;
        database.SELECTED = Selected::Whole;
        database.DATABASE = name;
        CTaskItem backup = owntasks::BackupTask("backup", m_db, {database}, m_out.Folder());
        backup.BACKUP_OPTIONS.NEWLY_CREATED_TABLES = 1; // every table and view
        backup.BACKUP_OPTIONS.ADD_CREATE_DATABASE = 0;  // restored into a scratch database
        return backup;
    }

    // How a backup writes its files and how a restore task reads them.
    struct SLayout {
        std::uint8_t fileMode;
        std::uint8_t compression;
        std::uint8_t singleArchive;
        std::uint8_t restoreType;

        std::string Trace() const {
            return "file mode " + std::to_string(fileMode) + ", compression " + std::to_string(compression) +
                   ", one archive " + std::to_string(singleArchive);
        }
    };

    // Every layout, plain, gzip and 7z, each file alone or the whole run in one archive.
    static std::vector<SLayout> EveryLayout() {
        return {
            {FileMode::OneFile, Compression::None, 0, RestoreFileType::Sql},
            {FileMode::FilePerDatabase, Compression::None, 0, RestoreFileType::Sql},
            {FileMode::FilePerTable, Compression::None, 0, RestoreFileType::Sql},
            {FileMode::FilePerTable, Compression::Gzip, 0, RestoreFileType::Gzip},
            {FileMode::FilePerTable, Compression::Archive, 1, RestoreFileType::SevenZip},
            {FileMode::OneFile, Compression::Archive, 0, RestoreFileType::SevenZip},
        };
    }

    // A backup of the database (Backup) in the layout, its files named from the format.
    CTaskItem Backup(const std::string& name, const SLayout& layout, const std::string& format) const {
        CTaskItem backup = Backup(name);
        backup.BACKUP_OPTIONS.FILE_MODE = layout.fileMode;
        backup.BACKUP_OPTIONS.FILE_NAME_FORMAT = format;
        backup.BACKUP_OPTIONS.COMPRESSION = layout.compression;
        backup.BACKUP_OPTIONS.COMPRESSION_SINGLE_ARCHIVE = layout.singleArchive;
        return backup;
    }

    // The files of a backup run in the layout replayed into new scratch databases: by the standard
    // client in the order of the history when they are not compressed, and by a restore task;
    // expect checks each database.
    void ReplayEveryWay(const std::vector<std::string>& files, const SLayout& layout,
                        const std::function<void(const std::string& database)>& expect) {
        if (layout.compression == Compression::None) {
            ScratchDatabase byClient(m_db, "byclient");
            for (const std::string& path : files)
                EXPECT_EQ(m_db.RunClientOnFile(path, byClient.Name()), 0) << path;
            expect(byClient.Name());
        }
        ScratchDatabase byRestore(m_db, "byrestore");
        CTaskItem restore = RestoreInto(byRestore.Name());
        for (const std::string& path : files)
            owntasks::AddRestoreFile(restore, path, layout.restoreType);
        EXPECT_EQ(Errors(RunOnce(restore)), std::vector<std::string>());
        expect(byRestore.Name());
    }

    // A backup of the database in every layout (EveryLayout), its files named from `prefix`, the
    // layout and the table, replayed every way (ReplayEveryWay).
    void ReplayEveryLayout(const std::string& database, const std::string& prefix,
                           const std::function<void(const std::string& database)>& expect) {
        for (const SLayout& layout : EveryLayout()) {
            SCOPED_TRACE(layout.Trace());
            const CTaskItem backedUp =
                RunOnce(Backup(database, layout,
                               prefix + std::to_string(layout.fileMode) + std::to_string(layout.compression) +
                                   std::to_string(layout.singleArchive) + "_%TABLE%"));
            ASSERT_EQ(Errors(backedUp), std::vector<std::string>());
            ReplayEveryWay(ReadTaskBackupHistory(backedUp).ARRAY_BACKUP_HISTORY.back().BACKUP_FILES, layout,
                           expect);
        }
    }

    // A restore into the database: its first file makes it current.
    CTaskItem RestoreInto(const std::string& database) const {
        testsupport::WriteWholeFile(m_out.File("use.sql"), "USE `" + database + "`;\n");
        CTaskItem restore = owntasks::RestoreTask("restore", m_db);
        owntasks::AddRestoreFile(restore, m_out.File("use.sql"), 0);
        return restore;
    }

    // The error lines of the task's log files and of its pending lines; "Finished" must be there.
    static std::vector<std::string> Errors(const CTaskItem& task) {
        std::vector<std::string> errors;
        bool finished = false;
        for (const STaskLogItem& line : AllTaskLogLines(task)) {
            if (line.TYPE == LogType::Error)
                errors.push_back(line.INFORMATION);
            finished = finished || line.INFORMATION == "Finished";
        }
        if (!finished)
            errors.push_back("no \"Finished\"");
        return errors;
    }

    testsupport::TaskTestEnvironment m_environment;
    testsupport::TestServer m_db;
    testsupport::TempFolder m_out;
    CTaskServer m_server{AllTaskRoutines()};
};

class RestoreOwnBackupsOf : public RestoreOwnBackups,
                            public testing::WithParamInterface<testsupport::SampleDatabase> {};

} // namespace

TEST_P(RestoreOwnBackupsOf, EveryLayoutAndCompressionRestoresWhole) {
    SKIP_WITHOUT_SAMPLE(GetParam());
    const std::string database = GetParam().name;
    const auto sourceChecksums = testsupport::TableChecksums(m_db, database);
    const auto sourceObjects = testsupport::ObjectDefinitions(m_db, database);

    const struct {
        std::uint8_t fileMode;
        std::uint8_t compression; // 0 none, 1 gzip, 2 7z or zip
        std::uint8_t format;      // 1 7z, 2 zip
        std::string password;
        std::uint8_t restoreType; // the file type of the restore entries
    } cases[] = {
        {1, 0, 1, "", 0}, {2, 0, 1, "", 0},          {3, 0, 1, "", 0},
        {3, 1, 1, "", 1}, {1, 2, 1, "arch pass", 2}, {2, 2, 2, "", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("file mode " + std::to_string(c.fileMode) + ", compression " +
                     std::to_string(c.compression) + ", format " + std::to_string(c.format));
        CTaskItem backup = Backup(database);
        backup.BACKUP_OPTIONS.FILE_MODE = c.fileMode;
        backup.BACKUP_OPTIONS.FILE_NAME_FORMAT = "case" + std::to_string(c.fileMode) +
                                                 std::to_string(c.compression) + std::to_string(c.format) +
                                                 "_%DATABASE%_%TABLE%";
        backup.BACKUP_OPTIONS.COMPRESSION = c.compression;
        backup.BACKUP_OPTIONS.COMPRESSION_FORMAT = c.format;
        backup.BACKUP_OPTIONS.ZIP_PASSWORD = c.password;
        const CTaskItem backedUp = RunOnce(backup);
        ASSERT_EQ(Errors(backedUp), std::vector<std::string>());
        const SBackupHistory history = ReadTaskBackupHistory(backedUp);
        ASSERT_FALSE(history.ARRAY_BACKUP_HISTORY.empty());

        ScratchDatabase copy(m_db, "own");
        CTaskItem restore = RestoreInto(copy.Name());
        restore.RESTORE_FILES.RESTORE_ZIP_PASSWORD = c.password;
        for (const std::string& path : history.ARRAY_BACKUP_HISTORY.back().BACKUP_FILES)
            owntasks::AddRestoreFile(restore, path, c.restoreType);
        const CTaskItem restored = RunOnce(restore);
        EXPECT_EQ(Errors(restored), std::vector<std::string>());
        EXPECT_EQ(testsupport::TableChecksums(m_db, copy.Name()), sourceChecksums);
        EXPECT_EQ(testsupport::ObjectDefinitions(m_db, copy.Name()), sourceObjects);
    }
}

// Stored packages, the 4-byte characters of table definitions and dates stored under
// ALLOW_INVALID_DATES come back from every layout and compression, by the standard client and by a
// restore task: each database answers as its source.
TEST_F(RestoreOwnBackups, StoredContentRestoresWhole) {
    for (const storedcontent::ContentCase& c : storedcontent::kContentCases) {
        SCOPED_TRACE(c.name);
        ScratchDatabase source(m_db, "content");
        m_db.Exec("USE `" + source.Name() + "`");
        for (const std::string& statement : storedcontent::StatementsIn(c, source.Name()))
            m_db.Exec(statement);
        const testsupport::ProcessResult expected = storedcontent::AnswerOf(c, m_db, source.Name());
        ASSERT_NE(expected.output.find(c.shown), std::string::npos) << expected.output;
        ReplayEveryLayout(source.Name(), "content", [&](const std::string& copy) {
            const testsupport::ProcessResult answers = storedcontent::AnswerOf(c, m_db, copy);
            EXPECT_EQ(answers.exitCode, expected.exitCode) << answers.output;
            EXPECT_EQ(answers.output, expected.output);
        });
    }
}

// Views on views whose names sort against their order of use (a_top uses c_mid, which uses b_base):
// the per-table files replayed in the order of the history, by the standard client and by a restore
// task, create every view after the views it uses.
TEST_F(RestoreOwnBackups, ViewsOnViewsReplayInHistoryOrder) {
    ScratchDatabase source(m_db, "viewuse");
    const std::string q = "`" + source.Name() + "`.";
    for (const std::string& statement : {
             "CREATE TABLE " + q + "t (id INT PRIMARY KEY, v VARCHAR(10))",
             "INSERT INTO " + q + "t VALUES (1, 'one'), (2, 'two')",
             "CREATE VIEW " + q + "b_base AS SELECT id, v FROM " + q + "t",
             "CREATE VIEW " + q + "c_mid AS SELECT id, CONCAT(v, '`b_base`') AS w FROM " + q + "b_base",
             "CREATE VIEW " + q + "a_top AS SELECT c.id, c.w, b.v FROM " + q + "c_mid c JOIN " + q +
                 "b_base b USING (id)",
         })
        m_db.Exec(statement);
    CTaskItem backup = Backup(source.Name());
    backup.BACKUP_OPTIONS.FILE_MODE = FileMode::FilePerTable;
    backup.BACKUP_OPTIONS.FILE_NAME_FORMAT = "%TABLE%";
    const CTaskItem backedUp = RunOnce(backup);
    ASSERT_EQ(Errors(backedUp), std::vector<std::string>());
    const std::vector<std::string> files =
        ReadTaskBackupHistory(backedUp).ARRAY_BACKUP_HISTORY.back().BACKUP_FILES;
    std::vector<std::string> views;
    for (const std::string& path : files)
        if (path.ends_with("_view.sql"))
            views.push_back(std::filesystem::path(path).filename().string());
    EXPECT_EQ(views,
              (std::vector<std::string>{"b_base.sql_view.sql", "c_mid.sql_view.sql", "a_top.sql_view.sql"}));

    ScratchDatabase byClient(m_db, "viewclient");
    for (const std::string& path : files)
        ASSERT_EQ(m_db.RunClientOnFile(path, byClient.Name()), 0) << path;
    EXPECT_EQ(testsupport::ObjectDefinitions(m_db, byClient.Name()),
              testsupport::ObjectDefinitions(m_db, source.Name()));
    EXPECT_EQ(m_db.Query("SELECT * FROM `" + byClient.Name() + "`.a_top ORDER BY id"),
              m_db.Query("SELECT * FROM " + q + "a_top ORDER BY id"));

    ScratchDatabase byRestore(m_db, "viewrestore");
    CTaskItem restore = RestoreInto(byRestore.Name());
    for (const std::string& path : files)
        owntasks::AddRestoreFile(restore, path, 0);
    EXPECT_EQ(Errors(RunOnce(restore)), std::vector<std::string>());
    EXPECT_EQ(testsupport::ObjectDefinitions(m_db, byRestore.Name()),
              testsupport::ObjectDefinitions(m_db, source.Name()));
}

// A run packed into one archive (COMPRESSION_SINGLE_ARCHIVE) of every file layout, 7z and zip, with
// and without a password, restores whole: its files replay tables before the views that read them,
// and each view after the views it reads, though their names sort against that order (a_top uses
// c_mid, which uses b_base, which joins both tables).
TEST_F(RestoreOwnBackups, OneArchiveOfARunRestoresWhole) {
    ScratchDatabase source(m_db, "onearchive");
    const std::string q = "`" + source.Name() + "`.";
    for (const std::string& statement : {
             "CREATE TABLE " + q + "z_orders (id INT PRIMARY KEY, item INT)",
             "CREATE TABLE " + q + "items (id INT PRIMARY KEY, v VARCHAR(10))",
             "INSERT INTO " + q + "z_orders VALUES (1, 2), (2, 1)",
             "INSERT INTO " + q + "items VALUES (1, 'one'), (2, 'two')",
             "CREATE VIEW " + q + "b_base AS SELECT o.id, i.v FROM " + q + "z_orders o JOIN " + q +
                 "items i ON i.id = o.item",
             "CREATE VIEW " + q + "c_mid AS SELECT id, CONCAT(v, '!') AS w FROM " + q + "b_base",
             "CREATE VIEW " + q + "a_top AS SELECT c.id, c.w, b.v FROM " + q + "c_mid c JOIN " + q +
                 "b_base b USING (id)",
         })
        m_db.Exec(statement);
    const auto sourceChecksums = testsupport::TableChecksums(m_db, source.Name());
    const auto sourceObjects = testsupport::ObjectDefinitions(m_db, source.Name());

    const struct {
        std::uint8_t fileMode;
        std::uint8_t format; // 1 7z, 2 zip
        std::string password;
        std::size_t files; // in the archive
    } cases[] = {
        {FileMode::FilePerTable, 1, "", 9},    {FileMode::FilePerTable, 1, "arch pass", 9},
        {FileMode::FilePerTable, 2, "", 9},    {FileMode::FilePerTable, 2, "arch pass", 9},
        {FileMode::FilePerDatabase, 1, "", 1}, {FileMode::OneFile, 2, "arch pass", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("file mode " + std::to_string(c.fileMode) + ", format " + std::to_string(c.format) +
                     ", password '" + c.password + "'");
        CTaskItem backup = Backup(source.Name());
        backup.BACKUP_OPTIONS.FILE_MODE = c.fileMode;
        backup.BACKUP_OPTIONS.FILE_NAME_FORMAT = "%TABLE%";
        backup.BACKUP_OPTIONS.COMPRESSION = Compression::Archive;
        backup.BACKUP_OPTIONS.COMPRESSION_SINGLE_ARCHIVE = 1;
        backup.BACKUP_OPTIONS.COMPRESSION_FORMAT = c.format;
        backup.BACKUP_OPTIONS.ZIP_PASSWORD = c.password;
        const CTaskItem backedUp = RunOnce(backup);
        ASSERT_EQ(Errors(backedUp), std::vector<std::string>());
        const std::vector<std::string> files =
            ReadTaskBackupHistory(backedUp).ARRAY_BACKUP_HISTORY.back().BACKUP_FILES;
        ASSERT_EQ(files.size(), 1u);

        ScratchDatabase copy(m_db, "onecopy");
        CTaskItem restore = RestoreInto(copy.Name());
        restore.RESTORE_FILES.RESTORE_ZIP_PASSWORD = c.password;
        owntasks::AddRestoreFile(restore, files.front(),
                                 c.format == 2 ? RestoreFileType::Zip : RestoreFileType::SevenZip);
        const CTaskItem restored = RunOnce(restore);
        EXPECT_EQ(Errors(restored), std::vector<std::string>());
        std::size_t restoredFiles = 0;
        for (const STaskLogItem& line : AllTaskLogLines(restored))
            restoredFiles += line.INFORMATION.starts_with("Restoring the archive's SQL file ") ||
                             line.INFORMATION.starts_with("The archive holds no file named like it: its one");
        EXPECT_EQ(restoredFiles, c.files);
        EXPECT_EQ(testsupport::TableChecksums(m_db, copy.Name()), sourceChecksums);
        EXPECT_EQ(testsupport::ObjectDefinitions(m_db, copy.Name()), sourceObjects);
        EXPECT_EQ(m_db.Query("SELECT * FROM `" + copy.Name() + "`.a_top ORDER BY id"),
                  m_db.Query("SELECT * FROM " + q + "a_top ORDER BY id"));
    }
}

// A table whose column default calls a sequence that sorts after it (a calls s), with rows, a view on
// it and the sequence advanced past its start: every layout, plain and packed, replays by the
// standard client in the order of the history and by a restore task, the table's rows whole and its
// default calling the restored sequence, which goes on where the source's stands.
TEST_F(RestoreOwnBackups, ATableWhoseDefaultCallsALaterSequenceRestoresInEveryLayout) {
    ScratchDatabase source(m_db, "seqdefault");
    const std::string q = "`" + source.Name() + "`.";
    for (const std::string& statement : {
             "CREATE SEQUENCE " + q + "s START WITH 100 NOCACHE",
             "CREATE TABLE " + q + "a (id BIGINT DEFAULT NEXTVAL(" + q + "s) PRIMARY KEY, note VARCHAR(10))",
             "INSERT INTO " + q + "a (note) VALUES ('one'), ('two'), ('three')",
             "DO NEXTVAL(" + q + "s)",
             "CREATE VIEW " + q + "v AS SELECT id, note FROM " + q + "a",
         })
        m_db.Exec(statement);
    const auto sourceRows = m_db.Query("SELECT id, note FROM " + q + "a ORDER BY id");
    const auto sourceObjects = testsupport::ObjectDefinitions(m_db, source.Name());
    const std::string next = "104"; // 100 to 102 for the rows, 103 taken by DO NEXTVAL

    // The copy's rows and view as the source's; a row added there takes the copy's own next value.
    const auto expectRestored = [&](const std::string& copy) {
        const std::string c = "`" + copy + "`.";
        EXPECT_EQ(m_db.Query("SELECT id, note FROM " + c + "a ORDER BY id"), sourceRows);
        EXPECT_EQ(m_db.Query("SELECT id, note FROM " + c + "v ORDER BY id"), sourceRows);
        EXPECT_EQ(testsupport::ObjectDefinitions(m_db, copy), sourceObjects);
        m_db.Exec("INSERT INTO " + c + "a (note) VALUES ('new')");
        EXPECT_EQ(m_db.Scalar("SELECT id FROM " + c + "a WHERE note = 'new'"), next);
        EXPECT_EQ(m_db.Scalar("SELECT next_not_cached_value FROM " + q + "s"), next) << "the source's own";
    };

    ReplayEveryLayout(source.Name(), "seq", expectRestored);
}

// Rows that a default calling the sequence inserts while the backup runs, after the sequence was
// dumped and before its table's rows are read (the dump's seam): the restored sequence goes on past
// every restored row, in every layout, by the standard client and by a restore task, also with
// "DELETE all rows", which a sequence does not take.
TEST_F(RestoreOwnBackups, ASequenceIsNeverRestoredBehindTheRowsDumpedWithIt) {
    ScratchDatabase source(m_db, "seqstate");
    const std::string q = "`" + source.Name() + "`.";
    for (const std::string& statement : {
             "CREATE SEQUENCE " + q + "s START WITH 100 NOCACHE",
             "CREATE TABLE " + q + "a (id BIGINT DEFAULT NEXTVAL(" + q + "s) PRIMARY KEY, note VARCHAR(10))",
             "INSERT INTO " + q + "a (note) VALUES ('one'), ('two')",
         })
        m_db.Exec(statement);
    CDumpOrder::SetBeforeRowsHook([&](const std::string& database, const std::string& table) {
        if (database == source.Name() && table == "a")
            m_db.Exec("INSERT INTO " + q + "a (note) VALUES ('late'), ('late')");
    });
    struct SHookCleared {
        ~SHookCleared() { CDumpOrder::SetBeforeRowsHook({}); }
    } cleared;

    struct SCase {
        SLayout layout;
        std::uint8_t deleteAll;
    };
    std::vector<SCase> cases;
    for (const SLayout& layout : EveryLayout())
        cases.push_back({layout, 0});
    cases.push_back({{FileMode::OneFile, Compression::None, 0, RestoreFileType::Sql}, 1});
    cases.push_back({{FileMode::FilePerTable, Compression::None, 0, RestoreFileType::Sql}, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout.Trace() + ", delete all " + std::to_string(c.deleteAll));
        CTaskItem backup =
            Backup(source.Name(), c.layout,
                   "late" + std::to_string(c.layout.fileMode) + std::to_string(c.layout.compression) +
                       std::to_string(c.deleteAll) + "_%TABLE%");
        backup.BACKUP_OPTIONS.ADD_DELETE_ALL = c.deleteAll;
        const CTaskItem backedUp = RunOnce(backup);
        ASSERT_EQ(Errors(backedUp), std::vector<std::string>());
        const auto sourceRows = m_db.Query("SELECT id, note FROM " + q + "a ORDER BY id");
        const std::string next = m_db.Scalar("SELECT next_not_cached_value FROM " + q + "s");

        // The copy's rows as the source's, and its sequence where the source's stands, past every
        // restored row.
        ReplayEveryWay(ReadTaskBackupHistory(backedUp).ARRAY_BACKUP_HISTORY.back().BACKUP_FILES, c.layout,
                       [&](const std::string& copy) {
                           const std::string t = "`" + copy + "`.";
                           EXPECT_EQ(m_db.Query("SELECT id, note FROM " + t + "a ORDER BY id"), sourceRows);
                           EXPECT_EQ(m_db.Scalar("SELECT next_not_cached_value FROM " + t + "s"), next);
                       });
    }
}

// Tables whose names give their files the ending of another kind of file of the per-table layout
// ("x.sql_events.sql", "s.sql_functions.sql"): a view reads the one, a column default calls the
// other, a sequence. Every layout, plain and packed, replays by the standard client in the order of
// the history and by a restore task, each table before what reads it.
TEST_F(RestoreOwnBackups, TablesNamedLikeOtherKindsOfFileReplayBeforeWhatReadsThem) {
    ScratchDatabase source(m_db, "sidename");
    const std::string q = "`" + source.Name() + "`.";
    for (const std::string& statement : {
             "CREATE SEQUENCE " + q + "`s.sql_functions` START WITH 10 NOCACHE",
             "CREATE TABLE " + q + "a (id BIGINT DEFAULT NEXTVAL(" + q + "`s.sql_functions`) PRIMARY KEY)",
             "INSERT INTO " + q + "a VALUES (), ()",
             "CREATE TABLE " + q + "`x.sql_events` (id INT PRIMARY KEY, v VARCHAR(10))",
             "INSERT INTO " + q + "`x.sql_events` VALUES (1, 'one'), (2, 'two')",
             "CREATE VIEW " + q + "v AS SELECT id, v FROM " + q + "`x.sql_events`",
         })
        m_db.Exec(statement);
    const auto sourceChecksums = testsupport::TableChecksums(m_db, source.Name());
    const auto sourceObjects = testsupport::ObjectDefinitions(m_db, source.Name());

    ReplayEveryLayout(source.Name(), "side", [&](const std::string& copy) {
        EXPECT_EQ(testsupport::TableChecksums(m_db, copy), sourceChecksums);
        EXPECT_EQ(testsupport::ObjectDefinitions(m_db, copy), sourceObjects);
    });
}

// A routine made under NO_BACKSLASH_ESCAPES whose body holds '\' is dumped after a SET of that mode:
// the standard client reads on in the mode the server then reports, and so does a restore task, in
// every layout; the routines, trigger and event after it come back too, and the strings of the
// statements in the default mode after it keep their escapes.
TEST_F(RestoreOwnBackups, ARoutineMadeWithoutBackslashEscapesRestoresWithWhatFollowsIt) {
    ScratchDatabase source(m_db, "nobackslash");
    const std::string q = "`" + source.Name() + "`.";
    m_db.Exec("CREATE TABLE " + q + "t (id INT PRIMARY KEY, v VARCHAR(20))");
    m_db.Exec("INSERT INTO " + q + "t VALUES (1, 'it\\'s'), (2, 'C:\\\\')");
    m_db.Exec("SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES'");
    m_db.Exec("CREATE FUNCTION " + q + "a_path() RETURNS VARCHAR(20) DETERMINISTIC RETURN 'C:\\'");
    m_db.Exec("CREATE PROCEDURE " + q + "b_paths() SELECT 'D:\\', \"E:\\\"");
    m_db.Exec("SET SESSION sql_mode = DEFAULT");
    for (const std::string& statement : {
             "CREATE FUNCTION " + q + "c_after() RETURNS VARCHAR(20) DETERMINISTIC RETURN 'it\\'s;'",
             "CREATE PROCEDURE " + q + "d_after() SELECT 'x\\';'",
             "CREATE TRIGGER " + q + "t_bi BEFORE INSERT ON " + q + "t FOR EACH ROW SET NEW.v = 'y\\';'",
             "CREATE EVENT " + q +
                 "ev ON SCHEDULE EVERY 1 DAY STARTS '2030-01-01 00:00:00' DISABLE DO "
                 "SELECT 'z\\';'",
         })
        m_db.Exec(statement);
    const auto sourceChecksums = testsupport::TableChecksums(m_db, source.Name());
    const auto sourceObjects = testsupport::ObjectDefinitions(m_db, source.Name());
    const auto modes = [&](const std::string& database) {
        return m_db.Query(
            "SELECT ROUTINE_NAME, SQL_MODE FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA "
            "= '" +
            database + "' ORDER BY ROUTINE_NAME");
    };
    const auto sourceModes = modes(source.Name());
    ASSERT_EQ(m_db.Scalar("SELECT " + q + "a_path()"), "C:\\");

    ReplayEveryLayout(source.Name(), "nbe", [&](const std::string& copy) {
        EXPECT_EQ(testsupport::TableChecksums(m_db, copy), sourceChecksums);
        EXPECT_EQ(testsupport::ObjectDefinitions(m_db, copy), sourceObjects);
        EXPECT_EQ(modes(copy), sourceModes);
        EXPECT_EQ(m_db.Scalar("SELECT `" + copy + "`.a_path()"), "C:\\");
        EXPECT_EQ(m_db.Scalar("SELECT `" + copy + "`.c_after()"), "it's;");
    });
}

// The same routine in the first of two databases backed up with their CREATE DATABASE, in one file
// and in a file per database: the standard client and a restore task both bring back the second
// database whole, as well as the first.
TEST_F(RestoreOwnBackups, TheDatabaseAfterARoutineMadeWithoutBackslashEscapesRestoresToo) {
    ScratchDatabase first(m_db, "nbefirst"), second(m_db, "nbesecond");
    const std::string f = "`" + first.Name() + "`.", s = "`" + second.Name() + "`.";
    m_db.Exec("SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES'");
    m_db.Exec("CREATE FUNCTION " + f + "a_path() RETURNS VARCHAR(20) DETERMINISTIC RETURN 'C:\\'");
    m_db.Exec("SET SESSION sql_mode = DEFAULT");
    m_db.Exec("CREATE TABLE " + s + "t (id INT PRIMARY KEY, v VARCHAR(20))");
    m_db.Exec("INSERT INTO " + s + "t VALUES (1, 'it\\'s'), (2, 'C:\\\\')");
    m_db.Exec("CREATE PROCEDURE " + s + "p() SELECT 'x\\';'");
    const auto state = [&] {
        std::vector<std::vector<testsupport::Row>> all;
        for (const std::string& database : {first.Name(), second.Name()}) {
            all.push_back(testsupport::TableChecksums(m_db, database));
            all.push_back(testsupport::ObjectDefinitions(m_db, database));
        }
        return all;
    };
    const auto sourceState = state();
    const auto dropBoth = [&] {
        m_db.Exec("DROP DATABASE `" + first.Name() + "`");
        m_db.Exec("DROP DATABASE `" + second.Name() + "`");
    };

    for (const std::uint8_t fileMode : {FileMode::OneFile, FileMode::FilePerDatabase}) {
        SCOPED_TRACE("file mode " + std::to_string(fileMode));
        SDatabaseInfo firstWhole, secondWhole;
        firstWhole.SELECTED = secondWhole.SELECTED = Selected::Whole;
        firstWhole.DATABASE = first.Name();
        secondWhole.DATABASE = second.Name();
        CTaskItem backup = owntasks::BackupTask("backup", m_db, {firstWhole, secondWhole}, m_out.Folder());
        backup.BACKUP_OPTIONS.NEWLY_CREATED_TABLES = 1;
        backup.BACKUP_OPTIONS.FILE_MODE = fileMode;
        backup.BACKUP_OPTIONS.FILE_NAME_FORMAT = "nbe2_" + std::to_string(fileMode) + "_%TABLE%";
        const CTaskItem backedUp = RunOnce(backup);
        ASSERT_EQ(Errors(backedUp), std::vector<std::string>());
        const std::vector<std::string> files =
            ReadTaskBackupHistory(backedUp).ARRAY_BACKUP_HISTORY.back().BACKUP_FILES;

        dropBoth();
        for (const std::string& path : files)
            EXPECT_EQ(m_db.RunClientOnFile(path), 0) << path;
        EXPECT_EQ(state(), sourceState) << "replayed by the client";

        dropBoth();
        CTaskItem restore = owntasks::RestoreTask("restore", m_db);
        for (const std::string& path : files)
            owntasks::AddRestoreFile(restore, path, RestoreFileType::Sql);
        EXPECT_EQ(Errors(RunOnce(restore)), std::vector<std::string>());
        EXPECT_EQ(state(), sourceState) << "restored by a restore task";
    }
}

// A tuning file whose read and gzip buffers are of no size writes gzip backups that the same set-up
// restores whole: the restore falls back to buffers that work.
TEST_F(RestoreOwnBackups, BuffersOfNoSizeInTheTuningFileRestoreTheirOwnGzipBackup) {
    m_environment.WriteIniFile("0\n2\n0\n0\n");
    ScratchDatabase source(m_db, "nobuffer");
    m_db.Exec("CREATE TABLE `" + source.Name() + "`.t (id INT PRIMARY KEY, v TEXT)");
    m_db.Exec("INSERT INTO `" + source.Name() + "`.t SELECT seq, REPEAT('v', seq) FROM `" + source.Name() +
              "`.seq_1_to_500");
    const SLayout layout{FileMode::OneFile, Compression::Gzip, 0, RestoreFileType::Gzip};
    const CTaskItem backedUp = RunOnce(Backup(source.Name(), layout, "nobuffer_%TABLE%"));
    ASSERT_EQ(Errors(backedUp), std::vector<std::string>());
    const auto checksums = testsupport::TableChecksums(m_db, source.Name());
    ReplayEveryWay(ReadTaskBackupHistory(backedUp).ARRAY_BACKUP_HISTORY.back().BACKUP_FILES, layout,
                   [&](const std::string& database) {
                       EXPECT_EQ(testsupport::TableChecksums(m_db, database), checksums);
                   });
}

INSTANTIATE_TEST_SUITE_P(Samples, RestoreOwnBackupsOf, testing::ValuesIn(testsupport::SampleDatabases()),
                         testsupport::SampleName);

// A source server whose global sql_mode would change what SHOW CREATE and SELECT give a session that
// keeps it: the compatibility modes (which hide engines, AUTO_INCREMENT, ON UPDATE, table and index
// options and a MERGE table's UNION, and quote names with double quotes), the modes they are made
// of, NO_BACKSLASH_ESCAPES and PAD_CHAR_TO_FULL_LENGTH; one whose global sql_select_limit would cut
// every SELECT short, or whose system_versioning_asof would read a versioned table as it was. A
// backup, both copies and an export read the server as they do under its default settings: the
// same dump, the same tables and objects on the destination, the same export files.

#include "CopyTestSupport.h"
#include "ExportFixture.h"
#include "OwnBackupTasks.h"
#include "engine/CTaskServer.h"
#include "engine/routines/AllTaskRoutines.h"
#include "model/AllTaskLogLines.h"
#include "model/TaskFileLists.h"
#include "support/ArchiveFiles.h"
#include "support/PrivateTestServer.h"
#include "support/ServerRecord.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using testsupport::TestServer;
using Names = std::vector<std::string>;

namespace {

// The global settings a source is tried under, after its default ones: its sql_mode, and a
// sql_select_limit that cuts every SELECT short.
const char* const kServerSettings[] = {
    "sql_mode = 'ORACLE'",
    "sql_mode = 'MSSQL'",
    "sql_mode = 'DB2'",
    "sql_mode = 'POSTGRESQL'",
    "sql_mode = 'MAXDB'",
    "sql_mode = 'ANSI'",
    "sql_mode = 'ANSI_QUOTES,PIPES_AS_CONCAT'",
    "sql_mode = 'NO_TABLE_OPTIONS,NO_FIELD_OPTIONS,NO_KEY_OPTIONS'",
    "sql_mode = 'NO_BACKSLASH_ESCAPES'",
    "sql_mode = 'PAD_CHAR_TO_FULL_LENGTH'",
    "sql_select_limit = 1",
};

Names ErrorLines(const CTaskItem& task) {
    return copytest::TextsOfType(AllTaskLogLines(task), 2);
}

// The dump without its banner lines, which name the time of the run.
std::string WithoutBanner(const std::string& dump) {
    std::istringstream lines(dump);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("--", 0) != 0)
            kept += line + "\n";
    return kept;
}

class SourceSqlMode : public testing::Test {
protected:
    SourceSqlMode() : m_source(m_private.Server()), m_database(copytest::UniqueName("modes")) {
        // Made in the database, so that no body names it and a copy to another database is alike.
        m_source.Exec("CREATE DATABASE `" + m_database + "` CHARACTER SET utf8mb4");
        m_source.Exec("USE `" + m_database + "`");
        for (const char* statement : {
                 "CREATE TABLE counted (id INT AUTO_INCREMENT PRIMARY KEY, day DATE, code CHAR(6), "
                 "note VARCHAR(20), changed TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE "
                 "CURRENT_TIMESTAMP, KEY by_code (code) KEY_BLOCK_SIZE=1024 COMMENT 'the code') "
                 "ENGINE=MyISAM DEFAULT CHARSET=latin1 ROW_FORMAT=FIXED AUTO_INCREMENT=40",
                 "INSERT INTO counted (day, code, note, changed) VALUES ('2024-02-03', 'ab', "
                 "'it''s \\\\ \"q\"', '2024-01-01 10:00:00'), (NULL, '', NULL, '2024-01-02 11:00:00')",
                 "CREATE TABLE part_a (id INT NOT NULL, KEY (id)) ENGINE=MyISAM",
                 "INSERT INTO part_a VALUES (1), (2)",
                 "CREATE TABLE merged (id INT NOT NULL, KEY (id)) ENGINE=MRG_MyISAM UNION=(part_a) "
                 "INSERT_METHOD=LAST",
                 "CREATE TABLE paged (id INT PRIMARY KEY, v TEXT) ENGINE=Aria ROW_FORMAT=PAGE",
                 "INSERT INTO paged VALUES (1, 'one')",
                 "CREATE TABLE kept_in_memory (id INT, name CHAR(4), KEY USING HASH (id)) ENGINE=MEMORY",
                 "INSERT INTO kept_in_memory VALUES (7, 'x')",
                 "CREATE VIEW joined AS SELECT CONCAT(code, '|', note) AS both_parts FROM counted",
                 "CREATE TRIGGER counted_bi BEFORE INSERT ON counted FOR EACH ROW "
                 "SET NEW.note = CONCAT('\"', NEW.note, '\"')",
                 "CREATE FUNCTION twice(x INT) RETURNS INT DETERMINISTIC RETURN x * 2",
                 "CREATE PROCEDURE add_part(n INT) INSERT INTO part_a VALUES (n)",
                 "CREATE EVENT nightly ON SCHEDULE EVERY 1 DAY STARTS '2030-01-01 00:00:00' DISABLE "
                 "DO DELETE FROM part_a",
             })
            m_source.Exec(statement);
        // A procedure and a package made under a compatibility mode keep it.
        m_source.Exec("SET SESSION sql_mode = 'ORACLE'");
        m_source.Exec("CREATE PROCEDURE \"oracle_way\" AS BEGIN SELECT 'a' || 'b'; END");
        m_source.Exec("CREATE PACKAGE \"kit\" AS FUNCTION joined RETURN VARCHAR; END");
        m_source.Exec("CREATE PACKAGE BODY \"kit\" AS FUNCTION joined RETURN VARCHAR AS BEGIN "
                      "RETURN 'a' || 'b'; END; END");
        m_source.Exec("SET SESSION sql_mode = DEFAULT");
        m_defaultMode = m_source.Scalar("SELECT @@GLOBAL.sql_mode");
        m_chosen = copytest::WholeDatabase(m_source, m_database);
    }

    ~SourceSqlMode() override { m_db2.Exec("DROP DATABASE IF EXISTS `" + m_database + "`"); }

    // The source's global setting, which the engine's new sessions start with. This test's own
    // session keeps the default ones it started with.
    void SetServerSetting(const std::string& setting) { m_source.Exec("SET GLOBAL " + setting); }
    void ResetServerSettings() {
        m_source.Exec("SET GLOBAL sql_mode = '" + m_defaultMode + "', sql_select_limit = DEFAULT");
    }

    // A backup of the database into one file; its text.
    std::string BackUp(const std::string& name) {
        CTaskItem task = owntasks::BackupTask(name, m_source, {m_chosen}, m_out.Folder());
        task.BACKUP_OPTIONS.FILE_NAME_FORMAT = name;
        const CTaskItem ran = owntasks::RunOnce(m_server, task);
        EXPECT_EQ(ErrorLines(ran), Names());
        const SBackupHistory history = ReadTaskBackupHistory(ran);
        if (history.ARRAY_BACKUP_HISTORY.empty() ||
            history.ARRAY_BACKUP_HISTORY.back().BACKUP_FILES.size() != 1) {
            ADD_FAILURE() << "no backup file";
            return "";
        }
        return testsupport::ReadWholeFile(history.ARRAY_BACKUP_HISTORY.back().BACKUP_FILES[0]);
    }

    // An export of the tables of the database in the file type; the text of each file, in order.
    Names Export(std::uint8_t fileType, const Names& tables = {"counted", "kept_in_memory", "paged"}) {
        testsupport::TempFolder out;
        std::vector<STableInfo> entries;
        for (const std::string& table : tables)
            entries.push_back(exportfixture::Entry(m_database, table));
        const CTaskItem task =
            exportfixture::ExportTask(testsupport::ServerRecordFor(m_source), entries,
                                      exportfixture::WizardOptions(fileType, out.Folder()));
        const CTaskItem ran = owntasks::RunOnce(m_server, task);
        EXPECT_EQ(ErrorLines(ran), Names());
        Names files;
        for (const std::string& name : testsupport::NamesIn(out.Folder()))
            files.push_back(testsupport::ReadWholeFile(out.Folder() + name));
        return files;
    }

    // Expects the copy to hold the source database's tables (engines and options included) and
    // rows, its views, triggers, routines and events, and its package with its body.
    void ExpectCopyOfSource(TestServer& server, const std::string& database) {
        copytest::ExpectSameDatabase(m_source, m_database, server, database);
        EXPECT_EQ(
            server.Query("SELECT ROUTINE_TYPE FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = '" +
                         database + "' AND ROUTINE_NAME = 'kit' ORDER BY 1"),
            (std::vector<testsupport::Row>{{"PACKAGE"}, {"PACKAGE BODY"}}));
        EXPECT_EQ(
            server.Scalar("SELECT AUTO_INCREMENT FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" +
                          database + "' AND TABLE_NAME = 'counted'"),
            "42"); // after the two rows
    }

    // Copies the database to the second server under its own name and to the database target of
    // the source server; neither copy logs an error line.
    void CopyBothWays(const std::string& target) {
        const CTaskItem toServer = owntasks::RunOnce(
            m_server, copytest::CopyTask(TaskType::BackupToServer, m_source, m_db2, {m_chosen}));
        EXPECT_EQ(ErrorLines(toServer), Names());
        CTaskItem toDatabase = copytest::CopyTask(TaskType::BackupToDatabase, m_source, m_source, {m_chosen});
        SBackupOptions options = toDatabase.GetBackupOptions();
        options.DEST_DATABASE = target;
        toDatabase.SetBackupOptions(options);
        const CTaskItem toOtherDatabase = owntasks::RunOnce(m_server, toDatabase);
        EXPECT_EQ(ErrorLines(toOtherDatabase), Names());
    }

    testsupport::TaskTestEnvironment m_environment;
    testsupport::PrivateTestServer m_private{std::vector<std::string>{}};
    TestServer& m_source;
    TestServer m_db2{"mariadb2"};
    testsupport::TempFolder m_out;
    CTaskServer m_server{AllTaskRoutines()};
    const std::string m_database;
    std::string m_defaultMode;
    SDatabaseInfo m_chosen;
};

// The dump under every setting is the dump under the default ones, and it replays with the standard
// client as the source database: engines, AUTO_INCREMENT, ON UPDATE, row formats, index options and
// the MERGE table's UNION kept.
TEST_F(SourceSqlMode, ABackupIsTheSameUnderEveryServerMode) {
    const std::string expected = WithoutBanner(BackUp("default"));
    for (const char* option :
         {"ENGINE=MyISAM", "ENGINE=Aria", "ENGINE=MEMORY", "UNION=(`part_a`)", "AUTO_INCREMENT=42",
          "ON UPDATE current_timestamp()", "ROW_FORMAT=FIXED", "KEY_BLOCK_SIZE=1024 COMMENT 'the code'",
          "USING HASH", "CHARSET=latin1", "PACKAGE BODY \"kit\""})
        EXPECT_NE(expected.find(option), std::string::npos) << option;
    int run = 0;
    for (const char* setting : kServerSettings) {
        SCOPED_TRACE(setting);
        SetServerSetting(setting);
        const std::string dump = BackUp("setting" + std::to_string(++run));
        ResetServerSettings();
        EXPECT_EQ(WithoutBanner(dump), expected);

        m_db2.Exec("DROP DATABASE IF EXISTS `" + m_database + "`");
        ASSERT_EQ(m_db2.RunClient(dump), 0);
        ExpectCopyOfSource(m_db2, m_database);
    }
}

// A copy to another server and a copy to another database of the same server under every setting hold
// the source's tables, rows and objects.
TEST_F(SourceSqlMode, BothCopiesKeepEveryDefinitionUnderEveryServerMode) {
    const std::string target = m_database + "_copy";
    for (const char* setting : kServerSettings) {
        SCOPED_TRACE(setting);
        m_db2.Exec("DROP DATABASE IF EXISTS `" + m_database + "`");
        m_source.Exec("DROP DATABASE IF EXISTS `" + target + "`");
        SetServerSetting(setting);
        CopyBothWays(target);
        ResetServerSettings();

        ExpectCopyOfSource(m_db2, m_database);
        ExpectCopyOfSource(m_source, target);
    }
    m_source.Exec("DROP DATABASE IF EXISTS `" + target + "`");
}

// The export files under every setting are those under the default ones: a CHAR value without the
// padding of PAD_CHAR_TO_FULL_LENGTH, every column with its type.
TEST_F(SourceSqlMode, AnExportIsTheSameUnderEveryServerMode) {
    for (const std::uint8_t fileType : {ExportFileType::Csv, ExportFileType::Xml}) {
        SCOPED_TRACE("file type " + std::to_string(fileType));
        const Names expected = Export(fileType);
        ASSERT_EQ(expected.size(), 3u);
        for (const char* setting : kServerSettings) {
            SCOPED_TRACE(setting);
            SetServerSetting(setting);
            const Names files = Export(fileType);
            ResetServerSettings();
            EXPECT_EQ(files, expected);
        }
    }
}

// A global system_versioning_asof of a point in time, at which a session that keeps it reads each
// system-versioned table as it was then: a backup, both copies and an export read its current rows
// all the same, also of a table whose history they leave out (transaction-precise).
TEST_F(SourceSqlMode, ABackupCopiesAndAnExportReadTheCurrentRowsWhateverTheServersPointInTime) {
    m_source.Exec(
        "CREATE TABLE precise (id INT PRIMARY KEY, v VARCHAR(10), s BIGINT UNSIGNED GENERATED ALWAYS "
        "AS ROW START INVISIBLE, e BIGINT UNSIGNED GENERATED ALWAYS AS ROW END INVISIBLE, PERIOD "
        "FOR SYSTEM_TIME (s, e)) ENGINE = InnoDB WITH SYSTEM VERSIONING");
    m_source.Exec("INSERT INTO precise (id, v) VALUES (1, 'old'), (2, 'two')");
    m_source.Exec("UPDATE precise SET v = 'new' WHERE id = 1");
    m_chosen = copytest::WholeDatabase(m_source, m_database);
    const char* const currentRows = "SELECT id, v FROM precise ORDER BY id";
    const std::vector<testsupport::Row> expected = {{"1", "new"}, {"2", "two"}};
    ASSERT_EQ(m_source.Query(currentRows), expected);
    const std::string target = m_database + "_copy";
    // Before the tables were made.
    m_source.Exec("SET GLOBAL system_versioning_asof = '2001-01-01 00:00:00'");
    const std::string dump = BackUp("asof");
    CopyBothWays(target);
    const Names exported = Export(ExportFileType::Csv, {"precise"});
    m_source.Exec("SET GLOBAL system_versioning_asof = DEFAULT");

    EXPECT_EQ(exported, Names{"\"id\",\"v\"\r\n\"1\",\"new\"\r\n\"2\",\"two\"\r\n"});
    m_db2.Exec("USE `" + m_database + "`");
    EXPECT_EQ(m_db2.Query(currentRows), expected);
    m_source.Exec("USE `" + target + "`");
    EXPECT_EQ(m_source.Query(currentRows), expected);
    m_db2.Exec("DROP DATABASE `" + m_database + "`");
    ASSERT_EQ(m_db2.RunClient(dump), 0);
    m_db2.Exec("USE `" + m_database + "`");
    EXPECT_EQ(m_db2.Query(currentRows), expected);
    m_source.Exec("DROP DATABASE IF EXISTS `" + target + "`");
}

} // namespace

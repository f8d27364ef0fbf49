// Names that the server's own character set cannot hold: a source server whose character set is
// latin1, and that ignores the character set a client asks for, with Chinese, Cyrillic and accented
// names of databases, tables, columns, a view, a trigger and a procedure. Backups in every file
// layout replay whole with the standard client and with our restore onto the second server, and so
// does a copy; an export reaches every table; an entry that cannot be dumped is an error.

#include "CopyTestSupport.h"
#include "ExportFixture.h"
#include "OwnBackupTasks.h"
#include "model/AllTaskLogLines.h"

#include "engine/CTaskServer.h"
#include "engine/routines/AllTaskRoutines.h"
#include "model/TaskFileLists.h"
#include "support/ArchiveFiles.h"
#include "support/PrivateTestServer.h"
#include "support/ServerRecord.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <filesystem>

using testsupport::TestServer;
using Names = std::vector<std::string>;

namespace {

Names ErrorLines(const CTaskItem& task) {
    return copytest::TextsOfType(AllTaskLogLines(task), 2);
}

// A database chosen whole whose tables are listed when the task runs.
SDatabaseInfo ListedAtRunTime(const std::string& name) {
    SDatabaseInfo database;
    database.SELECTED = Selected::Whole;
    database.DATABASE = name;
    return database;
}

class NamesOnLatin1Server : public testing::Test {
protected:
    NamesOnLatin1Server()
        : m_latin1({"--character-set-server=latin1", "--collation-server=latin1_swedish_ci",
                    "--skip-character-set-client-handshake"}),
          m_source(m_latin1.Server()), m_shop(copytest::UniqueName("shop")),
          m_accented(copytest::UniqueName("dé")), m_chinese(copytest::UniqueName("数据")) {
        // The server ignores the character set a client asks for when it connects.
        EXPECT_EQ(m_source.Scalar("SELECT @@character_set_client"), "latin1");
        m_source.Exec("SET NAMES utf8mb4");
        const std::string shop = "`" + m_shop + "`.";
        for (const std::string& statement : {
                 "CREATE DATABASE `" + m_shop + "` CHARACTER SET utf8mb4",
                 "CREATE TABLE " + shop + "orders (id INT PRIMARY KEY, note VARCHAR(20))",
                 "INSERT INTO " + shop + "orders VALUES (1, 'ünï 😀')",
                 "CREATE TABLE " + shop + "`订单` (id INT PRIMARY KEY, `备注` VARCHAR(20))",
                 "INSERT INTO " + shop + "`订单` VALUES (2, '订单一'), (3, NULL)",
                 "CREATE TABLE " + shop + "`Заказы` (id INT PRIMARY KEY, `сумма` DECIMAL(8,2))",
                 "INSERT INTO " + shop + "`Заказы` VALUES (4, 9.50)",
                 "CREATE TABLE " + shop +
                     "`café` (id INT PRIMARY KEY, `crème` VARCHAR(10) CHARACTER SET latin1)",
                 "INSERT INTO " + shop + "`café` VALUES (5, 'ßø')",
                 "CREATE TABLE " + shop + "`日志` (id INT AUTO_INCREMENT PRIMARY KEY, `内容` VARCHAR(40))",
                 "CREATE TRIGGER " + shop + "`订单_记录` AFTER INSERT ON " + shop +
                     "`订单` FOR EACH ROW INSERT INTO " + shop + "`日志` (`内容`) VALUES (NEW.`备注`)",
                 "CREATE VIEW " + shop + "`视图` AS SELECT id, `备注` FROM " + shop + "`订单`",
                 "CREATE PROCEDURE " + shop + "`统计`() SELECT COUNT(*) FROM " + shop + "`Заказы`",
                 "CREATE DATABASE `" + m_accented + "` CHARACTER SET latin1",
                 "CREATE TABLE `" + m_accented + "`.`tâble` (id INT, v VARCHAR(10), b BLOB)",
                 "INSERT INTO `" + m_accented + "`.`tâble` VALUES (1, 'ßø', 0x00FF80E9), (2, NULL, NULL)",
                 "CREATE DATABASE `" + m_chinese + "` CHARACTER SET utf8mb4",
                 "CREATE TABLE `" + m_chinese + "`.`表` (id INT, `名` VARCHAR(10))",
                 "INSERT INTO `" + m_chinese + "`.`表` VALUES (6, '名字')",
             })
            m_source.Exec(statement);
    }

    ~NamesOnLatin1Server() override { DropCopies(); }

    Names Databases() const { return {m_shop, m_accented, m_chinese}; }

    std::vector<SDatabaseInfo> RunList() const {
        std::vector<SDatabaseInfo> list;
        for (const std::string& name : Databases())
            list.push_back(ListedAtRunTime(name));
        return list;
    }

    void DropCopies() {
        for (const std::string& name : Databases())
            m_db2.Exec("DROP DATABASE IF EXISTS `" + name + "`");
    }

    // Every database of the source came over whole: the same tables with the same rows, and the
    // same view, trigger and procedure.
    void ExpectCopiedWhole() {
        for (const std::string& name : Databases()) {
            SCOPED_TRACE(name);
            EXPECT_EQ(testsupport::TableChecksums(m_db2, name), testsupport::TableChecksums(m_source, name));
            EXPECT_EQ(testsupport::ObjectDefinitions(m_db2, name),
                      testsupport::ObjectDefinitions(m_source, name));
        }
        EXPECT_EQ(testsupport::TableChecksums(m_db2, m_shop).size(), 5u);
    }

    CTaskItem BackupTask(std::uint8_t fileMode) const {
        CTaskItem task = owntasks::BackupTask("names", m_source, RunList(), m_out.Folder());
        task.BACKUP_OPTIONS.NEWLY_CREATED_TABLES = 1;
        task.BACKUP_OPTIONS.LOCK_TABLES = 1; // the names in LOCK TABLES, the view read while locked
        task.BACKUP_OPTIONS.FILE_MODE = fileMode;
        task.BACKUP_OPTIONS.FILE_NAME_FORMAT = "%DATABASE%_%TABLE%";
        return task;
    }

    CTaskItem RestoreTask(const Names& files) const {
        CTaskItem task = owntasks::RestoreTask("restore", m_db2);
        for (const std::string& path : files)
            owntasks::AddRestoreFile(task, path, 0);
        return task;
    }

    testsupport::TaskTestEnvironment m_environment;
    testsupport::PrivateTestServer m_latin1;
    TestServer& m_source;
    TestServer m_db2{"mariadb2"};
    testsupport::TempFolder m_out;
    CTaskServer m_server{AllTaskRoutines()};
    const std::string m_shop, m_accented, m_chinese;
};

class BackupOnLatin1Server : public NamesOnLatin1Server, public testing::WithParamInterface<int> {};

TEST_P(BackupOnLatin1Server, EveryNameReplaysWithTheClientAndOurRestore) {
    const CTaskItem backedUp = owntasks::RunOnce(m_server, BackupTask(static_cast<std::uint8_t>(GetParam())));
    EXPECT_EQ(ErrorLines(backedUp), Names());
    const SBackupHistory history = ReadTaskBackupHistory(backedUp);
    ASSERT_EQ(history.ARRAY_BACKUP_HISTORY.size(), 1u);
    const Names files = history.ARRAY_BACKUP_HISTORY.back().BACKUP_FILES;
    ASSERT_FALSE(files.empty());

    for (const std::string& file : files)
        ASSERT_EQ(m_db2.RunClientOnFile(file), 0) << file;
    ExpectCopiedWhole();

    DropCopies();
    const CTaskItem restored = owntasks::RunOnce(m_server, RestoreTask(files));
    EXPECT_EQ(ErrorLines(restored), Names());
    ExpectCopiedWhole();
}

INSTANTIATE_TEST_SUITE_P(FileModes, BackupOnLatin1Server, testing::Values(1, 2, 3),
                         [](const testing::TestParamInfo<int>& test) {
                             return "mode" + std::to_string(test.param);
                         });

TEST_F(NamesOnLatin1Server, ACopyToAnotherServerTakesEveryName) {
    CTaskItem copy = copytest::CopyTask(TaskType::BackupToServer, m_source, m_db2, RunList());
    SBackupOptions options = copy.GetBackupOptions();
    options.NEWLY_CREATED_TABLES = 1;
    options.LOCK_TABLES = 1;
    copy.SetBackupOptions(options);
    const CTaskItem copied = owntasks::RunOnce(m_server, copy);
    EXPECT_EQ(ErrorLines(copied), Names());
    ExpectCopiedWhole();
}

// An export of every table of the three databases, in CSV, with the character set left to detection
// (the server's is latin1) and with latin1 named in the server record, as the wizard stores it on
// such a server: the names reach the server, every table is written in UTF-8 whatever the record
// names (no name or value becomes ?), and the run says nothing failed. A table that is not there is
// an error line naming it.
TEST_F(NamesOnLatin1Server, AnExportReachesEveryName) {
    const std::string missing = "缺失";
    std::vector<STableInfo> entries;
    for (const std::string& database : Databases())
        for (const testsupport::Row& row :
             m_source.Query("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" +
                            database + "' ORDER BY TABLE_NAME"))
            entries.push_back(exportfixture::Entry(database, row[0]));
    ASSERT_EQ(entries.size(), 8u);
    for (const std::string charset : {"", "latin1"}) {
        SCOPED_TRACE("character set '" + charset + "'");
        testsupport::TempFolder out;
        SMySQLServer source = testsupport::ServerRecordFor(m_source);
        source.CHAR_SET = charset;
        CTaskItem task = exportfixture::ExportTask(
            source, entries, exportfixture::WizardOptions(ExportFileType::Csv, out.Folder()));
        CTaskItem ran = owntasks::RunOnce(m_server, task);
        EXPECT_EQ(ErrorLines(ran), Names());
        const Names lines = copytest::TextsOfType(AllTaskLogLines(ran), 0);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Exported 8 tables and views"), lines.end());
        EXPECT_EQ(testsupport::NamesIn(out.Folder()).size(), 8u);
        EXPECT_EQ(testsupport::ReadWholeFile(out.Folder() + m_shop + "_Заказы.csv"),
                  "\"id\",\"сумма\"\r\n\"4\",\"9.50\"\r\n");
        const std::string accented = "\"id\",\"v\",\"b\"\r\n\"1\",\"\xC3\x9F\xC3\xB8\",\"";
        EXPECT_EQ(
            testsupport::ReadWholeFile(out.Folder() + m_accented + "_tâble.csv").substr(0, accented.size()),
            accented)
            << "a latin1 database in UTF-8";

        task.EXPORT_TABLES.ARRAY_EXPORT_TABLES = {exportfixture::Entry(m_chinese, missing),
                                                  exportfixture::Entry(m_chinese, "表")};
        ran = owntasks::RunOnce(m_server, task);
        EXPECT_EQ(ErrorLines(ran), Names{"Can't get fields list from " + missing});
        EXPECT_EQ(testsupport::ReadWholeFile(out.Folder() + m_chinese + "_表.csv"),
                  "\"id\",\"名\"\r\n\"6\",\"名字\"\r\n");
    }
}

// A chosen entry that the server showed as neither a table nor a view when it was listed (the kind
// the wizard stores when SHOW CREATE TABLE failed) cannot be dumped: the run names it in an error
// line, for the backup and for the copy, and the rest is still written.
TEST(ListedButNotDumpable, IsAnErrorNamingIt) {
    testsupport::TaskTestEnvironment environment;
    TestServer source("mariadb"), destination("mariadb2");
    testsupport::TempFolder out;
    CTaskServer server{AllTaskRoutines()};
    testsupport::ScratchDatabase database(source, "unknownkind");
    source.Exec("CREATE TABLE `" + database.Name() + "`.kept (id INT)");
    copytest::DroppedAtEnd copy(destination, database.Name());

    SDatabaseInfo chosen = copytest::WholeDatabase(source, database.Name());
    STableInfo unknown;
    unknown.SELECTED = Selected::Whole;
    unknown.DATABASE = database.Name();
    unknown.TABLE_NAME = "gone 表";
    unknown.TABLE_TYPE = TableType::Unknown;
    chosen.TABLES.insert(chosen.TABLES.begin(), unknown);

    for (std::uint8_t fileMode : std::initializer_list<std::uint8_t>{1, 3}) {
        SCOPED_TRACE("file mode " + std::to_string(fileMode));
        CTaskItem backup =
            owntasks::BackupTask("backup" + std::to_string(fileMode), source, {chosen}, out.Folder());
        backup.BACKUP_OPTIONS.FILE_MODE = fileMode;
        backup.BACKUP_OPTIONS.FILE_NAME_FORMAT = "mode" + std::to_string(fileMode) + "_%TABLE%";
        const CTaskItem ran = owntasks::RunOnce(server, backup);
        const Names errors = ErrorLines(ran);
        ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
        EXPECT_NE(errors[0].find("gone 表"), std::string::npos) << errors[0];
        EXPECT_TRUE(std::filesystem::exists(out.File(fileMode == 1 ? "mode1_.sql" : "mode3_kept.sql")));
    }

    const CTaskItem copied = owntasks::RunOnce(
        server, copytest::CopyTask(TaskType::BackupToServer, source, destination, {chosen}));
    const Names errors = ErrorLines(copied);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("gone 表"), std::string::npos) << errors[0];
    EXPECT_EQ(testsupport::TableChecksums(destination, database.Name()).size(), 1u);
}

} // namespace

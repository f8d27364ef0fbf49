// The export engine against the test server: whole runs through the task server's worker thread.

#include "ExportExpectations.h"
#include "ExportFixture.h"
#include "RunTaskToEnd.h"
#include "engine/CTaskServer.h"
#include "engine/export/CExportFolderClaims.h"
#include "engine/export/ExportColumnType.h"
#include "engine/export/ResolveEscapeSequences.h"
#include "engine/routines/AllTaskRoutines.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"
#include "model/TaskLogFiles.h"
#include "platform/FileChangeClock.h"
#include "support/AnotherAccount.h"
#include "support/ArchiveFiles.h"
#include "support/ExportReadBack.h"
#include "support/MarkupReaders.h"
#include "support/Process.h"
#include "support/RepeatedText.h"
#include "support/SampleDatabases.h"
#include "support/ServerRecord.h"
#include "support/ServerSessions.h"
#include "support/SmallFilesystem.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <future>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>

using namespace std::chrono_literals;
using exportfixture::Entry;
using testsupport::LogTexts;
using testsupport::ReadWholeFile;
using testsupport::WaitUntil;

namespace {

using Rows = std::vector<std::vector<exportreadback::Value>>;

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class ExportTablesThread : public testing::Test {
protected:
    ExportTablesThread() : m_server(std::make_unique<CTaskServer>(AllTaskRoutines())) {}

    // Adds a Manual export task that is asked to run now.
    std::int32_t AddExport(const std::vector<STableInfo>& entries, const SExportOptions& options,
                           const std::string& charset = "", testsupport::TestServer* server = nullptr,
                           const std::string& name = "export") {
        CTaskItem task;
        task.TASK_NAME = name;
        task.TASK_TYPE = TaskType::ExportTables;
        task.TASK_STATUS = TaskStatus::Stopped;
        task.LOG_LIST_FILE = name + ".log.list";
        task.SOURCE_MYSQL_SERVER = testsupport::ServerRecordFor(server ? *server : m_db);
        task.SOURCE_MYSQL_SERVER.CHAR_SET = charset;
        task.EXPORT_OPTIONS = options;
        task.EXPORT_TABLES.ARRAY_EXPORT_TABLES = entries;
        testsupport::NameTaskFilesApart(task, m_server->GetTaskCount());
        const std::int32_t index = m_server->AddTask(task);
        Task(index).SetRunNow(1);
        return index;
    }

    CTaskItem& Task(std::int32_t index) { return *m_server->GetTask(index); }

    void RunToEnd(std::int32_t index) { RunTaskToEnd(*m_server, index, 300s); }

    // The lines of the task's newest log file.
    std::vector<std::string> LastLogFile(std::int32_t index) {
        const std::vector<STaskLogListItem> list = ReadTaskLogList(Task(index));
        std::vector<STaskLogItem> lines;
        if (list.empty())
            ADD_FAILURE() << "no log file";
        else
            EXPECT_TRUE(ReadTaskLogFile(list.back().FILE_NAME, lines));
        return LogTexts(lines);
    }

    // The rows of a table or view as its export must give them back, read in UTF-8, in the order the
    // server returns them.
    Rows ExpectedRows(const std::string& database, const std::string& table) {
        std::unique_ptr<CMySQLConnection> connection = testsupport::ConnectTo(m_db);
        EXPECT_TRUE(connection->SelectDb(database));
        EXPECT_TRUE(connection->Query("SET NAMES utf8mb4"));
        Rows rows;
        EXPECT_TRUE(connection->Query("SELECT * FROM " + testsupport::QuoteName(table)));
        for (auto result = connection->StoreResult(); result && result->FetchRow();) {
            std::vector<exportreadback::Value> row;
            for (unsigned i = 0; i < result->NumFields(); ++i)
                row.push_back(result->IsNull(i) ? std::nullopt : std::optional<std::string>(result->Text(i)));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // Reads an export file back; fails the test when it does not follow its format.
    exportreadback::ExportContents ReadBack(const std::string& path, const SExportOptions& typedOptions) {
        SExportOptions options = typedOptions;
        ResolveExportEscapes(options);
        exportreadback::ExportContents contents;
        std::string error;
        EXPECT_TRUE(exportreadback::ReadExportFile(ReadWholeFile(path), options, contents, error))
            << path << ": " << error;
        return contents;
    }

    testsupport::TaskTestEnvironment m_environment;
    testsupport::TestServer m_db;
    testsupport::TempFolder m_folder;
    std::unique_ptr<CTaskServer> m_server;
};

class ExportOfSample : public ExportTablesThread,
                       public testing::WithParamInterface<testsupport::SampleDatabase> {
protected:
    // The rows of a table of the sample database.
    std::string CountOf(const std::string& table) {
        return m_db.Scalar("SELECT COUNT(*) FROM " + testsupport::QuoteName(GetParam().name, table));
    }
};

using SampleAndType = std::tuple<testsupport::SampleDatabase, std::uint8_t>;

class ExportWholeSample : public ExportTablesThread, public testing::WithParamInterface<SampleAndType> {};

const char* const kExtensions[] = {"", "csv", "xml", "html", "txt"};

} // namespace

// Every table and view of a sample database, in each file type: the files read back to the rows the
// server returns, in UTF-8.
TEST_P(ExportWholeSample, EveryTableAndViewReadsBackToTheServersRows) {
    const auto& [sample, fileType] = GetParam();
    SKIP_WITHOUT_SAMPLE(sample);
    const std::string& d = sample.name;
    std::vector<STableInfo> entries;
    for (const auto& row : m_db.Query("SELECT TABLE_NAME, TABLE_TYPE FROM information_schema.TABLES "
                                      "WHERE TABLE_SCHEMA = '" +
                                      d + "' ORDER BY TABLE_NAME"))
        entries.push_back(Entry(d, row[0], row[1] == "VIEW" ? 2 : 1));
    ASSERT_GT(entries.size(), sample.tables);
    const std::string count = std::to_string(entries.size());
    const SExportOptions options = exportfixture::WizardOptions(fileType, m_folder.Folder());
    const std::int32_t index = AddExport(entries, options);
    RunToEnd(index);

    EXPECT_EQ(Task(index).GetTaskStatus(), TaskStatus::Stopped);
    const std::vector<std::string> log = LastLogFile(index);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "Running...");
    EXPECT_TRUE(Contains(log, "Exporting " + count + " selected tables and views..."));
    EXPECT_EQ(log[log.size() - 2], "Exported " + count + " tables and views");
    EXPECT_EQ(log.back(), "Finished");

    for (const STableInfo& entry : entries) {
        SCOPED_TRACE(entry.TABLE_NAME);
        const std::string kind = entry.TABLE_TYPE == TableType::View ? "view" : "table";
        const std::string path = m_folder.Folder() + d + "_" + entry.TABLE_NAME + "." + kExtensions[fileType];
        Rows expected = ExpectedRows(d, entry.TABLE_NAME);
        EXPECT_TRUE(Contains(log, "Exporting the " + kind + " " + d + "." + entry.TABLE_NAME + " to " + path +
                                      " ..."));
        EXPECT_TRUE(Contains(log, "Exported " + std::to_string(expected.size()) + " records from the " +
                                      kind + " " + d + "." + entry.TABLE_NAME));
        exportreadback::ExportContents contents = ReadBack(path, options);
        EXPECT_EQ(contents.rows.size(), expected.size()) << "one row per table row";
        std::sort(contents.rows.begin(), contents.rows.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_TRUE(contents.rows == expected) << "the values differ";
    }
}

INSTANTIATE_TEST_SUITE_P(AllTypes, ExportWholeSample,
                         testing::Combine(testing::ValuesIn(testsupport::SampleDatabases()),
                                          testing::Values(ExportFileType::Csv, ExportFileType::Xml,
                                                          ExportFileType::Html, ExportFileType::Text)),
                         [](const testing::TestParamInfo<SampleAndType>& test) {
                             return std::get<0>(test.param).name + "_" + kExtensions[std::get<1>(test.param)];
                         });

// The fixture table exported by a run gives the golden files of the writers' test byte for byte.
TEST_F(ExportTablesThread, FixtureTableGivesTheGoldenFiles) {
    testsupport::ScratchDatabase scratch(m_db, "export_golden");
    m_db.Exec("USE `" + scratch.Name() + "`");
    m_db.Exec(exportfixture::CreateTableSql("fixture"));
    m_db.Exec(exportfixture::InsertSql("fixture"));
    for (std::uint8_t fileType : std::initializer_list<std::uint8_t>{
             ExportFileType::Csv, ExportFileType::Xml, ExportFileType::Html, ExportFileType::Text}) {
        const std::int32_t index =
            AddExport({Entry(scratch.Name(), "fixture")},
                      exportfixture::WizardOptions(fileType, m_folder.Folder()), "utf8mb4");
        RunToEnd(index);
        const std::string path = m_folder.Folder() + scratch.Name() + "_fixture." + kExtensions[fileType];
        EXPECT_EQ(ReadWholeFile(path), ReadWholeFile(exportfixture::GoldenPath(fileType))) << path;
    }
}

// A stop while a large table is written ends the run before the next row: "Stopped!" for the table,
// "User canceled!" with what the stop kept, status 2, the previous export of the table left as it was and
// nothing else in the folder, and the connection let go at once.
TEST_F(ExportTablesThread, StopDuringALargeExportCancelsTheRun) {
    testsupport::ScratchDatabase scratch(m_db, "export_stop");
    m_db.Exec("CREATE TABLE `" + scratch.Name() +
              "`.big (id INT PRIMARY KEY, note VARCHAR(64)) "
              "SELECT seq AS id, MD5(seq) AS note FROM `" +
              scratch.Name() + "`.seq_1_to_1000000");
    const std::int32_t index = AddExport(
        {Entry(scratch.Name(), "big")}, exportfixture::WizardOptions(ExportFileType::Xml, m_folder.Folder()));
    const std::string name = scratch.Name() + "_big.xml";
    const std::string path = m_folder.Folder() + name;
    testsupport::WriteWholeFile(path, "previous\n");
    m_server->StartTaskThread(index);
    // The new file, written aside, has grown a good deal.
    ASSERT_TRUE(WaitUntil(
        [&] {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
                if (entry.path().filename() != name && entry.file_size(error) > 300000)
                    return true;
            return false;
        },
        60s));
    const auto stopAsked = std::chrono::steady_clock::now();
    m_server->StopTaskThread(index);
    EXPECT_LT(std::chrono::steady_clock::now() - stopAsked, CTaskServer::kStopWait) << "the run saw the stop";

    EXPECT_EQ(Task(index).GetTaskStatus(), TaskStatus::Stopped);
    const std::vector<std::string> log = LastLogFile(index);
    // The table's step says the stop cut it, as a step of every other task type does.
    const auto step = std::find(log.begin(), log.end(),
                                "Exporting the table " + scratch.Name() + ".big to " + path + " ...");
    ASSERT_NE(step, log.end()) << testing::PrintToString(log);
    EXPECT_EQ(std::vector<std::string>(step + 1, log.end()),
              (std::vector<std::string>{"Stopped!",
                                        "User canceled! The tables exported before the stop were kept."}));
    EXPECT_FALSE(Contains(log, "Finished"));
    EXPECT_EQ(ReadWholeFile(path), "previous\n");
    EXPECT_EQ(testsupport::NamesIn(m_folder.Folder()), std::set<std::string>{name});
    EXPECT_TRUE(WaitUntil(
        [&] {
            return m_db.Scalar("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO LIKE 'SELECT "
                               "`id`,`note` FROM `big`%'") == "0";
        },
        10s))
        << "the server let the query go";
}

// The source session killed while a table's rows stream in: one line tells of the lost connection
// and the run ends, rather than every later entry failing on the dead connection.
TEST_F(ExportTablesThread, LostConnectionEndsTheRunWithOneLine) {
    testsupport::ScratchDatabase scratch(m_db, "export_lost");
    m_db.Exec("CREATE TABLE `" + scratch.Name() +
              "`.lostbig (id INT PRIMARY KEY, note VARCHAR(64)) "
              "SELECT seq AS id, MD5(seq) AS note FROM `" +
              scratch.Name() + "`.seq_1_to_1000000");
    m_db.Exec("CREATE TABLE `" + scratch.Name() + "`.after1 (id INT)");
    m_db.Exec("CREATE TABLE `" + scratch.Name() + "`.after2 (id INT)");
    const std::int32_t index = AddExport(
        {Entry(scratch.Name(), "lostbig"), Entry(scratch.Name(), "after1"), Entry(scratch.Name(), "after2")},
        exportfixture::WizardOptions(ExportFileType::Csv, m_folder.Folder()));
    m_server->StartTaskThread(index);
    const std::string query = "SELECT `id`,`note` FROM `lostbig`";
    ASSERT_TRUE(WaitUntil([&] { return testsupport::SessionsRunning(m_db, query) == 1; }, 60s));
    m_db.Exec("KILL " +
              m_db.Scalar("SELECT ID FROM information_schema.PROCESSLIST WHERE INFO = '" + query + "'"));
    RunToEnd(index);

    const std::vector<std::string> log = LastLogFile(index);
    std::vector<STaskLogItem> items;
    ASSERT_TRUE(ReadTaskLogFile(ReadTaskLogList(Task(index)).back().FILE_NAME, items));
    std::vector<std::string> errors;
    for (const STaskLogItem& item : items)
        if (item.TYPE != LogType::Information)
            errors.push_back(item.INFORMATION);
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_EQ(errors[0].rfind("Lost the connection to the MySQL server!  Error NO. ", 0), 0u) << errors[0];
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
              (std::vector<std::string>{"Exported 0 tables and views", "Finished"}));
    EXPECT_TRUE(testsupport::NamesIn(m_folder.Folder()).empty());
}

// A full disk fails the entry with the system's reason, and nothing is left of the file.
TEST_F(ExportTablesThread, AFullDiskNamesTheSystemsReason) {
    testsupport::SmallFilesystem small(128 * 1024);
    if (!small.Mounted())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
    testsupport::ScratchDatabase scratch(m_db, "export_full");
    m_db.Exec("CREATE TABLE `" + scratch.Name() +
              "`.wide (id INT PRIMARY KEY, note VARCHAR(64)) SELECT seq AS id, "
              "MD5(seq) AS note FROM `" +
              scratch.Name() + "`.seq_1_to_20000");
    const std::int32_t index = AddExport({Entry(scratch.Name(), "wide")},
                                         exportfixture::WizardOptions(ExportFileType::Csv, small.Folder()));
    RunToEnd(index);
    const std::vector<std::string> log = LastLogFile(index);
    EXPECT_TRUE(Contains(log, "Failed to write records to the file! (No space left on device)"))
        << testing::PrintToString(log);
    EXPECT_TRUE(testsupport::NamesIn(small.Folder()).empty());
}

// A folder under the file's name, from before the run: the records are written, the move into place
// fails, and the log says that and names the file; the folder stays and nothing else is left.
TEST_F(ExportTablesThread, AFolderUnderTheFilesNameFailsTheMoveAndSaysSo) {
    testsupport::ScratchDatabase scratch(m_db, "export_onto_folder");
    m_db.Exec("CREATE TABLE `" + scratch.Name() + "`.t (id INT) SELECT seq AS id FROM `" + scratch.Name() +
              "`.seq_1_to_10");
    const std::string path = m_folder.Folder() + scratch.Name() + "_t.csv";
    ASSERT_TRUE(std::filesystem::create_directory(path + "/"));
    ASSERT_TRUE(std::filesystem::create_directory(path + "/inner"));
    // The run begins after the folder last changed, as the clock of the change times reads it (read
    // until it has passed the change, a tick of it at most): the folder is from before the run.
    struct stat folder {};
    ASSERT_EQ(::lstat(path.c_str(), &folder), 0);
    while (platform::IsAtOrAfter(folder.st_ctim, platform::FileChangeClockNow())) {
    }
    const std::int32_t index = AddExport(
        {Entry(scratch.Name(), "t")}, exportfixture::WizardOptions(ExportFileType::Csv, m_folder.Folder()));
    RunToEnd(index);
    const std::vector<std::string> log = LastLogFile(index);
    EXPECT_TRUE(Contains(log, "The records were written, but moving the file into place as " + path +
                                  " failed! (Is a directory)"))
        << testing::PrintToString(log);
    EXPECT_FALSE(Contains(log, "Failed to write records to the file! (Is a directory)"));
    EXPECT_EQ(testsupport::NamesIn(m_folder.Folder()), std::set<std::string>{scratch.Name() + "_t.csv"});
}

// An entry that cannot be exported fails the run and logs why; the others are exported.
TEST_P(ExportOfSample, FailedEntriesFailTheRunAndTheOthersGoOn) {
    const testsupport::SampleDatabase& sample = GetParam();
    SKIP_WITHOUT_SAMPLE(sample);
    const std::string folder = m_folder.Folder();
    const std::int32_t index =
        AddExport({Entry("no_such_database", sample.table), Entry(sample.name, "no_such_table"),
                   Entry(sample.name, sample.parent)},
                  exportfixture::WizardOptions(ExportFileType::Csv, folder));
    RunToEnd(index);
    const std::vector<std::string> log = LastLogFile(index);
    EXPECT_TRUE(Contains(log, "Can't use database (no_such_database)!"));
    EXPECT_TRUE(Contains(log, "Can't get fields list from no_such_table"));
    EXPECT_TRUE(Contains(log, "Exported " + CountOf(sample.parent) + " records from the table " +
                                  sample.name + "." + sample.parent));
    EXPECT_TRUE(Contains(log, "Exported 1 tables and views"));
    EXPECT_EQ(log.back(), "Finished");
    EXPECT_FALSE(std::filesystem::exists(folder + "no_such_database_" + sample.table + ".csv"));
    EXPECT_EQ(testsupport::NamesIn(folder), std::set<std::string>{sample.name + "_" + sample.parent + ".csv"})
        << "a failed entry leaves no file";
    // The failed run is told by the task's log only here; the notice is the cycle's concern.
}

// The runs that end before any table: no "Finished", the log file written at the run's end.
TEST_F(ExportTablesThread, EarlyEnds) {
    SMySQLServer closedPort = testsupport::ServerRecordFor(m_db);
    closedPort.PORT = 1;
    const testsupport::SampleDatabase& awkward = testsupport::Awkward();
    struct Case {
        const char* what;
        std::vector<STableInfo> entries;
        std::string folder;
        bool badServer;
        std::string error;
    } cases[] = {
        {"empty list",
         {},
         m_folder.Folder(),
         false,
         "There are not any tables or views in the export queue!"},
        {"empty folder", {Entry(awkward.name, awkward.table)}, "", false, "Export directory name is empty!"},
        {"no server",
         {Entry(awkward.name, awkward.table)},
         m_folder.Folder(),
         true,
         "Failed to connect to the MySQL server!  Error NO. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t index =
            AddExport(c.entries, exportfixture::WizardOptions(ExportFileType::Csv, c.folder));
        if (c.badServer) {
            CTaskItem& task = Task(index);
            task.SetSourceMySQLServer(closedPort);
        }
        RunToEnd(index);
        EXPECT_TRUE(Task(index).GetPendingLog().empty());
        const std::vector<std::string> log = LastLogFile(index);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().substr(0, c.error.size()), c.error);
        EXPECT_FALSE(Contains(log, "Finished"));
        EXPECT_EQ(ReadTaskLogList(Task(index)).size(), 1u);
        EXPECT_EQ(Task(index).GetTaskStatus(), TaskStatus::Stopped);
    }
}

// Names that are awkward in SQL or in a path: the SQL uses them as they are (back-quotes doubled),
// the file name is cleaned and stays in the export folder, which is created (one level) and joined
// with a slash when it has none at its end.
TEST_F(ExportTablesThread, AwkwardNamesAndAFolderWithoutSlash) {
    testsupport::ScratchDatabase scratch(m_db, "export_names");
    m_db.Exec("CREATE TABLE `" + scratch.Name() + "`.`../a/b``c` (`x``y` INT)");
    m_db.Exec("INSERT INTO `" + scratch.Name() + "`.`../a/b``c` VALUES (1),(2)");
    const std::string folder = m_folder.Folder() + "new";
    const std::int32_t index = AddExport({Entry(scratch.Name(), "../a/b`c")},
                                         exportfixture::WizardOptions(ExportFileType::Csv, folder));
    RunToEnd(index);
    const std::vector<std::string> log = LastLogFile(index);
    EXPECT_TRUE(Contains(log, "Exported 2 records from the table " + scratch.Name() + ".../a/b`c"));
    const std::string path = folder + "/" + scratch.Name() + "_..ab`c.csv";
    EXPECT_EQ(ReadWholeFile(path), "\"x`y\"\r\n\"1\"\r\n\"2\"\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path()), {}), 1)
        << "only the new folder";
}

// Tables whose file names meet (an underscore in the database or in the table name, a colon a file
// name cannot hold, names that differ in case) each get a file of their own: the first keeps the
// plain name, the others a number, and the log names it. A name longer than a file name may be is
// cut at a whole character before its extension.
TEST_F(ExportTablesThread, EveryTableOfARunGetsAFileOfItsOwn) {
    testsupport::ScratchDatabase shop(m_db, "shop");
    testsupport::ScratchDatabase shop2024(m_db, shop.Name()); // shop.Name() + "_" + year
    const std::string year = shop2024.Name().substr(shop.Name().size() + 1);
    testsupport::ScratchDatabase wide(m_db, testsupport::RepeatedText("\xE2\x82\xAC", 40));
    const std::string longTable = testsupport::RepeatedText("\xE2\x82\xAC", 50);
    const struct {
        std::string database, table, value;
    } tables[] = {
        {shop.Name(), year + "_orders", "first"},
        {shop2024.Name(), "orders", "second"},
        {shop.Name(), "a:b", "colon"},
        {shop.Name(), "ab", "plain"},
        {shop.Name(), "Orders", "upper"},
        {shop.Name(), "orders", "lower"},
        {wide.Name(), longTable, "long"},
    };
    std::vector<STableInfo> entries;
    for (const auto& t : tables) {
        m_db.Exec("CREATE TABLE " + testsupport::QuoteName(t.database, t.table) + " (v VARCHAR(10))");
        m_db.Exec("INSERT INTO " + testsupport::QuoteName(t.database, t.table) + " VALUES ('" + t.value +
                  "')");
        entries.push_back(Entry(t.database, t.table));
    }
    SExportOptions options = exportfixture::WizardOptions(ExportFileType::Csv, m_folder.Folder());
    options.ADD_COLUMN_NAMES = 0;
    const std::int32_t index = AddExport(entries, options);
    RunToEnd(index);
    const std::vector<std::string> log = LastLogFile(index);
    EXPECT_TRUE(Contains(log, "Exported 7 tables and views")) << testing::PrintToString(log);

    const std::string sameName = shop.Name() + "_" + year + "_orders";
    const std::string wideName = wide.Name() + "_" + longTable;
    const struct {
        std::string name, value, plain; // plain: the name taken by another table, when numbered
    } files[] = {
        {sameName + ".csv", "first", ""},
        {sameName + "_2.csv", "second", sameName + ".csv"},
        {shop.Name() + "_ab.csv", "colon", ""},
        {shop.Name() + "_ab_2.csv", "plain", shop.Name() + "_ab.csv"},
        {shop.Name() + "_Orders.csv", "upper", ""},
        {shop.Name() + "_orders_2.csv", "lower", shop.Name() + "_orders.csv"},
    };
    for (const auto& f : files) {
        EXPECT_EQ(ReadWholeFile(m_folder.File(f.name)), "\"" + f.value + "\"\r\n") << f.name;
        if (!f.plain.empty()) {
            EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) {
                return line.starts_with("Another table or view of this run has the file name " +
                                        m_folder.File(f.plain) + ": ") &&
                       line.ends_with(" goes to " + m_folder.File(f.name));
            })) << f.name;
        }
    }
    std::size_t found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path())) {
        const std::string name = entry.path().filename().string();
        ++found;
        EXPECT_LE(name.size(), 255u) << name;
        if (name.starts_with(wide.Name())) {
            EXPECT_TRUE(wideName.starts_with(name.substr(0, name.size() - 4))) << name;
            EXPECT_GE(name.size(), 253u) << "cut at the last whole character: " << name;
            EXPECT_EQ(ReadWholeFile(entry.path().string()), "\"long\"\r\n");
        }
    }
    EXPECT_EQ(found, 7u);
}

// Two runs export tables of the same names from two servers into one folder at once: the run that
// puts its files in place first keeps them, and the other, which began before they were there, puts
// its own beside them under numbered names and says so. A run replaces its own earlier files, which
// were there when it began.
TEST_F(ExportTablesThread, TwoRunsIntoOneFolderEachKeepTheirFiles) {
    testsupport::TestServer second("mariadb2");
    testsupport::ScratchDatabase shop(m_db, "clash");
    second.Exec("CREATE DATABASE " + testsupport::QuoteName(shop.Name()));
    const std::shared_ptr<void> dropOnSecond(nullptr, [&](void*) {
        second.Exec("DROP DATABASE IF EXISTS " + testsupport::QuoteName(shop.Name()));
    });
    std::vector<STableInfo> entries;
    for (const std::string table : {"orders", "items"}) {
        for (testsupport::TestServer* server : {&m_db, &second})
            server->Exec("CREATE TABLE " + testsupport::QuoteName(shop.Name(), table) + " (v VARCHAR(20))");
        m_db.Exec("INSERT INTO " + testsupport::QuoteName(shop.Name(), table) + " VALUES ('first')");
        second.Exec("INSERT INTO " + testsupport::QuoteName(shop.Name(), table) + " VALUES ('second')");
        entries.push_back(Entry(shop.Name(), table));
    }
    SExportOptions options = exportfixture::WizardOptions(ExportFileType::Csv, m_folder.Folder());
    options.ADD_COLUMN_NAMES = 0;
    const std::int32_t first = AddExport(entries, options, "", &m_db, "first");
    const std::int32_t other = AddExport(entries, options, "", &second, "second");

    // The first run holds before it moves its first file into place until the second has run whole.
    std::promise<void> reached, released;
    std::shared_future<void> release = released.get_future().share();
    std::atomic<bool> armed{true};
    CExportFolderClaims::SetBeforePlaceHook([&](const std::string&) {
        if (armed.exchange(false)) {
            reached.set_value();
            release.wait();
        }
    });
    m_server->StartTaskThread(first);
    const bool held = reached.get_future().wait_for(300s) == std::future_status::ready;
    if (held)
        RunToEnd(other);
    released.set_value();
    ASSERT_TRUE(WaitUntil([&] { return !m_server->HasTaskThread(first); }, 300s));
    CExportFolderClaims::SetBeforePlaceHook({});
    ASSERT_TRUE(held);

    const std::vector<std::string> firstLog = LastLogFile(first);
    const std::vector<std::string> otherLog = LastLogFile(other);
    EXPECT_TRUE(Contains(firstLog, "Exported 2 tables and views")) << testing::PrintToString(firstLog);
    EXPECT_TRUE(Contains(otherLog, "Exported 2 tables and views")) << testing::PrintToString(otherLog);
    for (const std::string table : {"orders", "items"}) {
        const std::string plain = m_folder.File(shop.Name() + "_" + table + ".csv");
        const std::string numbered = m_folder.File(shop.Name() + "_" + table + "_2.csv");
        EXPECT_EQ(ReadWholeFile(plain), "\"second\"\r\n") << table;
        EXPECT_EQ(ReadWholeFile(numbered), "\"first\"\r\n") << table;
        EXPECT_TRUE(Contains(firstLog, "The file " + plain +
                                           " was put in place by another run while this one ran and is kept: "
                                           "the table " +
                                           shop.Name() + "." + table + " goes to " + numbered))
            << testing::PrintToString(firstLog);
    }
    EXPECT_EQ(testsupport::NamesIn(m_folder.Folder()).size(), 4u);

    // The second run again: its files of the first time were there when it began, and it replaces them.
    second.Exec("UPDATE " + testsupport::QuoteName(shop.Name(), "orders") + " SET v = 'again'");
    Task(other).SetRunNow(1);
    RunToEnd(other);
    const std::vector<std::string> againLog = LastLogFile(other);
    EXPECT_TRUE(Contains(againLog, "Exported 2 tables and views")) << testing::PrintToString(againLog);
    EXPECT_FALSE(std::any_of(againLog.begin(), againLog.end(), [](const std::string& line) {
        return line.find("put in place by another run") != std::string::npos;
    })) << testing::PrintToString(againLog);
    EXPECT_EQ(ReadWholeFile(m_folder.File(shop.Name() + "_orders.csv")), "\"again\"\r\n");
    EXPECT_EQ(testsupport::NamesIn(m_folder.Folder()).size(), 4u);
}

// Another run that started at the same moment may put its file in place before this run has looked
// at the folder, or, when the program was started before (dorvane-run, waiting for its turn at its
// data folder), before this run began at all: a file changed after the run's beginning is another
// run's whenever it came, kept, and the run's file goes beside it under a numbered name with the
// warning line.
TEST_F(ExportTablesThread, AnotherRunsFileThatCameBeforeTheRunLookedIsKept) {
    testsupport::ScratchDatabase shop(m_db, "early");
    m_db.Exec("CREATE TABLE " + testsupport::QuoteName(shop.Name(), "orders") + " (v VARCHAR(20))");
    m_db.Exec("INSERT INTO " + testsupport::QuoteName(shop.Name(), "orders") + " VALUES ('ours')");
    SExportOptions options = exportfixture::WizardOptions(ExportFileType::Csv, m_folder.Folder());
    options.ADD_COLUMN_NAMES = 0;
    const std::string plain = m_folder.File(shop.Name() + "_orders.csv");
    const std::string numbered = m_folder.File(shop.Name() + "_orders_2.csv");
    const auto putTheirs = [&] { // the other run's file, written aside and moved in
        testsupport::WriteWholeFile(m_folder.File("aside"), "theirs");
        std::filesystem::rename(m_folder.File("aside"), plain);
    };
    for (const bool programStartedBefore : {false, true}) {
        SCOPED_TRACE(programStartedBefore ? "before the run began" : "before the run looked");
        std::filesystem::remove(plain);
        std::filesystem::remove(numbered);
        const std::int32_t index =
            AddExport({Entry(shop.Name(), "orders")}, options, "", nullptr, programStartedBefore ? "b" : "a");
        if (programStartedBefore) {
            m_server->SetRunsBegunBy(platform::FileChangeClockNow());
            putTheirs();
            // The run starts after their file changed, as the clock of the change times reads it
            // (read until it has passed the change, a tick of it at most).
            struct stat theirs {};
            ASSERT_EQ(::lstat(plain.c_str(), &theirs), 0);
            while (platform::IsAtOrAfter(theirs.st_ctim, platform::FileChangeClockNow())) {
            }
        } else {
            CExportFolderClaims::SetBeforeClaimsHook(putTheirs);
        }
        RunToEnd(index);
        CExportFolderClaims::SetBeforeClaimsHook({});

        const std::vector<std::string> log = LastLogFile(index);
        EXPECT_TRUE(Contains(log, "Exported 1 tables and views")) << testing::PrintToString(log);
        EXPECT_EQ(ReadWholeFile(plain), "theirs");
        EXPECT_EQ(ReadWholeFile(numbered), "\"ours\"\r\n");
        EXPECT_TRUE(Contains(log, "The file " + plain +
                                      " was put in place by another run while this one ran and is kept: the "
                                      "table " +
                                      shop.Name() + ".orders goes to " + numbered))
            << testing::PrintToString(log);
    }
}

// With the percentage shown, it climbs during the run and never passes 100; without, it stays -1.
TEST_F(ExportTablesThread, PercentageFollowsTheRowsWhenShown) {
    m_environment.WriteIniFile("1\n"); // 1 ms before each row: the run lasts a while
    for (std::uint8_t show : std::initializer_list<std::uint8_t>{1, 0}) {
        SCOPED_TRACE(int(show));
        m_environment.SetOptions([&](SSystemOptions& options) { options.DISPLAY_TASK_PERCENTAGE = show; });
        const std::int32_t index =
            AddExport({Entry(testsupport::Awkward().name, testsupport::Awkward().large)},
                      exportfixture::WizardOptions(ExportFileType::Csv, m_folder.Folder()));
        std::set<std::int32_t> seen;
        m_server->StartTaskThread(index);
        while (m_server->HasTaskThread(index)) {
            seen.insert(Task(index).GetTaskPercentage());
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_LE(*seen.rbegin(), 100);
        if (show)
            EXPECT_TRUE(
                std::any_of(seen.begin(), seen.end(), [](std::int32_t p) { return p > 0 && p < 100; }));
        else
            EXPECT_EQ(seen, std::set<std::int32_t>{-1});
    }
}

// A file that cannot grow (the process's file-size limit stands in for a full disk) fails its
// table and the run, and leaves the previous export of the table as it was and nothing else; the
// next table is still exported. Run in a child process, which alone gets the limit.
TEST_P(ExportOfSample, AFailedWriteFailsTheTableAndTheRun) {
    const testsupport::SampleDatabase& sample = GetParam();
    SKIP_WITHOUT_SAMPLE(sample);
    const std::string large = sample.name + "." + sample.large;
    const std::string parentExported =
        "Exported " + CountOf(sample.parent) + " records from the table " + sample.name + "." + sample.parent;
    const std::int32_t index =
        AddExport({Entry(sample.name, sample.large), Entry(sample.name, sample.parent)},
                  exportfixture::WizardOptions(ExportFileType::Csv, m_folder.Folder()));
    const std::string largeFile = sample.name + "_" + sample.large + ".csv";
    testsupport::WriteWholeFile(m_folder.File(largeFile), "previous\n");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        m_server->StartTaskThread(index);
        WaitUntil([&] { return !m_server->HasTaskThread(index); }, 120s);
        const std::vector<std::string> log = LastLogFile(index);
        const bool expected = Contains(log, "Failed to write records to the file! (File too large)") &&
                              !Contains(log, "Exported " + std::to_string(sample.largeRows) +
                                                 " records from the table " + large) &&
                              Contains(log, parentExported) && Contains(log, "Exported 1 tables and views") &&
                              log.back() == "Finished";
        _exit(expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's run did not log the failed table as expected";
    EXPECT_EQ(ReadWholeFile(m_folder.File(largeFile)), "previous\n");
    EXPECT_EQ(testsupport::NamesIn(m_folder.Folder()),
              (std::set<std::string>{largeFile, sample.name + "_" + sample.parent + ".csv"}));
}

INSTANTIATE_TEST_SUITE_P(Samples, ExportOfSample, testing::ValuesIn(testsupport::SampleDatabases()),
                         testsupport::SampleName);

// An empty table still gets its header and closing text and counts as exported.
TEST_F(ExportTablesThread, EmptyTableIsExported) {
    testsupport::ScratchDatabase scratch(m_db, "export_empty");
    m_db.Exec("CREATE TABLE `" + scratch.Name() + "`.nothing (a INT)");
    const std::int32_t index =
        AddExport({Entry(scratch.Name(), "nothing")},
                  exportfixture::WizardOptions(ExportFileType::Html, m_folder.Folder()));
    RunToEnd(index);
    const std::vector<std::string> log = LastLogFile(index);
    EXPECT_TRUE(Contains(log, "Exported 0 records from the table " + scratch.Name() + ".nothing"));
    EXPECT_TRUE(Contains(log, "Exported 1 tables and views"));
    const std::string text = ReadWholeFile(m_folder.Folder() + scratch.Name() + "_nothing.html");
    EXPECT_TRUE(text.ends_with("<th>a</th>\r\n</tr>\r\n</table>\r\n</body>\r\n</html>\r\n"));
}

// A latin1 database with a name and a text outside ASCII, a utf8mb4 column of CJK text, BIT and BLOB
// values and a control character: every file is UTF-8 and keeps every character (none comes out
// as ?); the XML and HTML files say so, the XML file is well-formed, and both hold the bytes and
// the text XML cannot carry in hexadecimal.
TEST_F(ExportTablesThread, EveryFileOfALatin1DatabaseIsUtf8) {
    testsupport::ScratchDatabase scratch(m_db, "export_latin1");
    m_db.Exec("ALTER DATABASE `" + scratch.Name() + "` CHARACTER SET latin1");
    m_db.Exec("CREATE TABLE `" + scratch.Name() +
              "`.t (id INT PRIMARY KEY, `\xC3\xBCn\xC3\xAF` VARCHAR(10), b BIT(17), bl BLOB, note TEXT, "
              "cjk VARCHAR(10) CHARACTER SET utf8mb4)");
    const std::string cjk = "\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80"; // two CJK characters, an emoji
    m_db.Exec(
        "INSERT INTO `" + scratch.Name() +
        "`.t VALUES (1, '\xC3\x9F\xC3\xB8', b'10000000000000001', 0x00FF0A, CONCAT('a', CHAR(1), 'b'), '" +
        cjk + "'), (2, NULL, NULL, NULL, 'plain', NULL)");
    const std::string base = m_folder.Folder() + scratch.Name() + "_t.";
    for (std::uint8_t fileType : std::initializer_list<std::uint8_t>{
             ExportFileType::Csv, ExportFileType::Xml, ExportFileType::Html, ExportFileType::Text}) {
        const std::int32_t index = AddExport({Entry(scratch.Name(), "t")},
                                             exportfixture::WizardOptions(fileType, m_folder.Folder()));
        RunToEnd(index);
        EXPECT_EQ(LastLogFile(index).back(), "Finished") << int(fileType);
    }

    const std::vector<std::string> names{"id", "\xC3\xBCn\xC3\xAF", "b", "bl", "note", "cjk"};
    const Rows rows{{"1", "\xC3\x9F\xC3\xB8", std::string("\x01\0\x01", 3), std::string("\0\xFF\n", 3),
                     "a\x01"
                     "b",
                     cjk},
                    {"2", std::nullopt, std::nullopt, std::nullopt, "plain", std::nullopt}};
    for (std::uint8_t fileType :
         std::initializer_list<std::uint8_t>{ExportFileType::Csv, ExportFileType::Text}) {
        SCOPED_TRACE(kExtensions[fileType]);
        const exportreadback::ExportContents contents =
            ReadBack(base + kExtensions[fileType], exportfixture::WizardOptions(fileType, m_folder.Folder()));
        EXPECT_EQ(contents.names, names);
        EXPECT_EQ(contents.rows, rows);
    }

    testsupport::XmlExport xml;
    std::string error;
    ASSERT_TRUE(testsupport::ReadXmlExport(ReadWholeFile(base + "xml"), xml, error)) << error;
    EXPECT_EQ(xml.fieldNames, names);
    EXPECT_EQ(xml.fieldHex, (std::vector<bool>{false, false, true, true, false, false}));
    EXPECT_EQ(xml.rows, rows);
    EXPECT_EQ(xml.hexValues, (std::vector<std::vector<bool>>{{false, false, true, true, true, false},
                                                             {false, false, false, false, false, false}}));

    testsupport::HtmlExport html;
    const std::string page = ReadWholeFile(base + "html");
    ASSERT_TRUE(testsupport::ReadHtmlExport(page, html, error)) << error;
    EXPECT_NE(page.find("charset=\"UTF-8\""), std::string::npos);
    EXPECT_EQ(html.names, names);
    EXPECT_EQ(html.rows, rows);
    EXPECT_EQ(html.hexValues, xml.hexValues) << "what XML holds in hexadecimal, HTML does too";
}

// XML and HTML, which name each value's column, hold the invisible columns, which SELECT * leaves
// out, with the others; CSV and TEXT hold the columns of SELECT *, as the server's SELECT * INTO
// OUTFILE writes them. Generated columns are exported in both.
TEST_F(ExportTablesThread, MarkupHoldsInvisibleColumnsDelimitedFilesTheColumnsOfSelectStar) {
    testsupport::ScratchDatabase scratch(m_db, "export_invisible");
    m_db.Exec("CREATE TABLE `" + scratch.Name() +
              "`.t (id INT PRIMARY KEY, h INT INVISIBLE DEFAULT 7, twice INT AS (id * 2) VIRTUAL, "
              "`se``cret` VARCHAR(10) INVISIBLE)");
    m_db.Exec("INSERT INTO `" + scratch.Name() +
              "`.t (id, h, `se``cret`) VALUES (1, 11, 'x'), (2, NULL, 'y')");
    const std::vector<std::string> every{"id", "h", "twice", "se`cret"}, visible{"id", "twice"};
    const Rows everyRow{{"1", "11", "2", "x"}, {"2", std::nullopt, "4", "y"}},
        visibleRows{{"1", "2"}, {"2", "4"}};
    const struct {
        std::uint8_t fileType;
        const std::vector<std::string>& names;
        const Rows& rows;
    } cases[] = {
        {ExportFileType::Csv, visible, visibleRows},
        {ExportFileType::Text, visible, visibleRows},
        {ExportFileType::Xml, every, everyRow},
        {ExportFileType::Html, every, everyRow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(kExtensions[c.fileType]);
        const SExportOptions options = exportfixture::WizardOptions(c.fileType, m_folder.Folder());
        const std::int32_t index = AddExport({Entry(scratch.Name(), "t")}, options);
        RunToEnd(index);
        EXPECT_EQ(LastLogFile(index).back(), "Finished");
        const exportreadback::ExportContents contents =
            ReadBack(m_folder.Folder() + scratch.Name() + "_t." + kExtensions[c.fileType], options);
        EXPECT_EQ(contents.names, c.names);
        EXPECT_EQ(contents.rows, c.rows);
    }
    EXPECT_EQ(ReadWholeFile(m_folder.Folder() + scratch.Name() + "_t.csv"),
              "\"id\",\"twice\"\r\n\"1\",\"2\"\r\n\"2\",\"4\"\r\n");
}

// A column named with a double quote, a comma and a line break. The header of CSV and TEXT files
// escapes the name as the values are escaped, so a strict reader (Python's csv module) finds one
// header line with as many fields as the rows, the name read back as the value of the same text;
// XML keeps the name whole in its attributes (an XML parser gives back the line break).
TEST_F(ExportTablesThread, OddColumnNamesReadBackWithStrictReaders) {
    testsupport::ScratchDatabase scratch(m_db, "export_odd_names");
    const std::string odd = "c\"1,\nx";
    m_db.Exec("CREATE TABLE `" + scratch.Name() + "`.t (id INT PRIMARY KEY, `" + odd + "` VARCHAR(20))");
    m_db.Exec("INSERT INTO `" + scratch.Name() + "`.t VALUES (1, 'c\"1,\\nx')");
    const char* const script = R"(
import csv, sys, xml.etree.ElementTree as ET
kind, path = sys.argv[1], sys.argv[2]
if kind == "xml":
    fields = ET.parse(path).getroot().iter("FIELD")
    print([(field.get("FieldName"), field.get("DisplayLabel")) for field in fields])
else:
    with open(path, newline="", encoding="utf-8") as text:
        if kind == "csv":
            reader = csv.reader(text, doublequote=False, escapechar="\\", strict=True)
        else:
            reader = csv.reader(text, delimiter="\t", quoting=csv.QUOTE_NONE, escapechar="\\", strict=True)
        print(list(reader))
)";
    const struct {
        std::uint8_t fileType;
        const char* kind;
        std::string read;
    } cases[] = {
        {ExportFileType::Csv, "csv", "[['id', 'c\"1,\\nx'], ['1', 'c\"1,\\nx']]\n"},
        {ExportFileType::Text, "text", "[['id', 'c\"1,\\nx'], ['1', 'c\"1,\\nx']]\n"},
        {ExportFileType::Xml, "xml", "[('id', 'id'), ('c\"1,\\nx', 'c\"1,\\nx')]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const SExportOptions options = exportfixture::WizardOptions(c.fileType, m_folder.Folder());
        const std::int32_t index = AddExport({Entry(scratch.Name(), "t")}, options);
        RunToEnd(index);
        EXPECT_EQ(LastLogFile(index).back(), "Finished");
        const std::string path = m_folder.Folder() + scratch.Name() + "_t." + kExtensions[c.fileType];
        const testsupport::ProcessResult python =
            testsupport::RunProcess({"python3", "-c", script, c.kind, path});
        EXPECT_EQ(python.exitCode, 0) << python.output;
        EXPECT_EQ(python.output, c.read) << ReadWholeFile(path);
        EXPECT_EQ(ReadBack(path, options).names, (std::vector<std::string>{"id", odd}));
    }
}

namespace {

// A latin1 database with a table of values a careless export loses: spaces at both ends, the text
// NULL, NULL beside an empty text, quotes, backslashes and the text \N, line breaks, tabs, bytes with
// NUL, BIT, GEOMETRY, utf8mb4 text, and an unsigned TINYINT.
void CreateAwkwardValues(testsupport::TestServer& db, const std::string& database) {
    db.Exec("ALTER DATABASE `" + database + "` CHARACTER SET latin1");
    db.Exec(
        "CREATE TABLE `" + database +
        "`.t (id INT PRIMARY KEY, padded VARCHAR(20), word VARCHAR(10), maybe VARCHAR(10), "
        "quotes VARCHAR(40), slashes VARCHAR(20), breaks TEXT, tabs VARCHAR(20), bin VARBINARY(20), "
        "bl BLOB, bits BIT(17), shape GEOMETRY, cjk VARCHAR(20) CHARACTER SET utf8mb4, price DECIMAL(6,2), "
        "tiny TINYINT UNSIGNED, stamp DATETIME)");
    db.Exec(
        "INSERT INTO `" + database +
        "`.t VALUES "
        "(1, '  both ends  ', 'NULL', NULL, 'Zo\xC3\xAB \"Q\" O''Neil', 'back\\\\slash\\\\', "
        "'one\\ntwo\\r\\nthree\\r', 'a\\tb\\t', 0x00FF005C0A0D2C22, 0x000D0A22092C, b'10000000000000001', "
        "ST_GeomFromText('POINT(1 2)'), '\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80', -1.50, 255, "
        "'2024-01-02 03:04:05'), "
        "(2, ' ', 'null', '', ',;|''#', '\\\\N', '\\r', '\\t', '', '', b'0', "
        "ST_GeomFromText('LINESTRING(0 0,1 1)'), '', 0, 0, NULL), "
        "(3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
}

std::string HexLiteral(const std::string& text) {
    return "X'" + exportexpect::Hex(text) + "'";
}

// The statement that reads a CSV or TEXT file written with the (resolved) options back into the
// table, as the export formats page gives it.
std::string LoadData(const std::string& path, const std::string& quotedTable, const SExportOptions& options) {
    return "LOAD DATA INFILE '" + path + "' INTO TABLE " + quotedTable +
           " CHARACTER SET utf8mb4 FIELDS TERMINATED BY " + HexLiteral(options.FIELDS_TERMINATED) +
           " ENCLOSED BY " + HexLiteral(options.FIELDS_ENCLOSED) + " ESCAPED BY " +
           HexLiteral(options.FIELDS_ESCAPED) + " LINES TERMINATED BY " +
           HexLiteral(options.LINES_TERMINATED) + " IGNORE 1 LINES";
}

// Every value of a table in hexadecimal, NULL as NULL, by id.
std::vector<testsupport::Row> HexRows(testsupport::TestServer& db, const std::string& database,
                                      const std::string& table) {
    std::string select = "SELECT id";
    for (const auto& column :
         db.Query("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '" + database +
                  "' AND TABLE_NAME = '" + table + "' ORDER BY ORDINAL_POSITION"))
        select += ", IF(`" + column[0] + "` IS NULL, 'NULL', HEX(`" + column[0] + "`))";
    return db.Query(select + " FROM `" + database + "`.`" + table + "` ORDER BY id");
}

} // namespace

// CSV and TEXT files read back through the server's own LOAD DATA INFILE (the test server runs on
// this machine as this user and reads the file itself), with the task's separators, enclosure, line
// end and escape character, as exactly the rows of the table: every value whole, NULL apart from an
// empty text and from the text NULL, bytes, BIT and GEOMETRY values included.
TEST_F(ExportTablesThread, CsvAndTextReadBackThroughLoadData) {
    testsupport::ScratchDatabase scratch(m_db, "export_load");
    CreateAwkwardValues(m_db, scratch.Name());
    const std::string database = scratch.Name();
    const auto tableChecksum = [&](const std::string& table) {
        return m_db.Query("CHECKSUM TABLE `" + database + "`.`" + table + "`").at(0).at(1);
    };
    const struct {
        const char* what;
        std::uint8_t fileType;
        std::string separator, enclosure, escape, lineEnd; // as typed
    } cases[] = {
        {"CSV escaped by backslash", ExportFileType::Csv, ",", "\"", "\\\\", "\\r\\n"},
        {"CSV without an escape character", ExportFileType::Csv, ",", "\"", "", "\\r\\n"},
        {"TEXT escaped by backslash", ExportFileType::Text, "\\t", "", "\\\\", "\\r\\n"},
        {"TEXT without an escape character, enclosed", ExportFileType::Text, "\\t", "'", "", "\\n"},
        {"CSV with its own escape character and separators", ExportFileType::Csv, ";;", "|", "#", "\\n"},
    };
    int copy = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SExportOptions options = exportfixture::WizardOptions(c.fileType, m_folder.Folder());
        options.FIELDS_TERMINATED = c.separator;
        options.FIELDS_ENCLOSED = c.enclosure;
        options.FIELDS_ESCAPED = c.escape;
        options.LINES_TERMINATED = c.lineEnd;
        const std::int32_t index = AddExport({Entry(database, "t")}, options);
        RunToEnd(index);
        EXPECT_EQ(LastLogFile(index).back(), "Finished");
        ResolveExportEscapes(options);

        const std::string table = "copy" + std::to_string(++copy);
        m_db.Exec("CREATE TABLE `" + database + "`.`" + table + "` LIKE `" + database + "`.t");
        m_db.Exec(LoadData(m_folder.Folder() + database + "_t." + kExtensions[c.fileType],
                           "`" + database + "`.`" + table + "`", options));
        EXPECT_EQ(m_db.Scalar("SELECT @@warning_count"), "0") << "the server took every value as it is";
        EXPECT_EQ(HexRows(m_db, database, table), HexRows(m_db, database, "t"));
        EXPECT_EQ(tableChecksum(table), tableChecksum("t"));
    }
}

// A table with invisible columns: the CSV and TEXT files read back through LOAD DATA into a table of
// the same definition, strict or not, each value into its own column and the invisible columns
// given their defaults, as a file of the server's SELECT * INTO OUTFILE does.
TEST_F(ExportTablesThread, DelimitedFilesOfInvisibleColumnsReadBackThroughLoadData) {
    testsupport::ScratchDatabase scratch(m_db, "export_load_invisible");
    const std::string t = "`" + scratch.Name() + "`.t";
    m_db.Exec("CREATE TABLE " + t +
              " (id INT PRIMARY KEY, h INT INVISIBLE DEFAULT 7, name VARCHAR(10), "
              "`se``cret` VARCHAR(10) INVISIBLE DEFAULT 'none', n INT)");
    m_db.Exec("INSERT INTO " + t +
              " (id, h, name, `se``cret`, n) VALUES (1, 11, 'a', 'x', 5), (2, NULL, NULL, 'y', NULL)");
    const std::string every = "SELECT id, h, name, `se``cret`, n FROM ";
    const std::vector<testsupport::Row> loaded{{"1", "7", "a", "none", "5"},
                                               {"2", "7", "NULL", "none", "NULL"}};
    int copy = 0;
    for (const std::uint8_t fileType : {ExportFileType::Csv, ExportFileType::Text}) {
        SExportOptions options = exportfixture::WizardOptions(fileType, m_folder.Folder());
        const std::int32_t index = AddExport({Entry(scratch.Name(), "t")}, options);
        RunToEnd(index);
        EXPECT_EQ(LastLogFile(index).back(), "Finished");
        ResolveExportEscapes(options);
        for (const char* mode : {"STRICT_TRANS_TABLES", ""}) {
            SCOPED_TRACE(std::string(kExtensions[fileType]) + ", sql_mode '" + mode + "'");
            const std::string table = "`" + scratch.Name() + "`.copy" + std::to_string(++copy);
            m_db.Exec("CREATE TABLE " + table + " LIKE " + t);
            m_db.Exec(std::string("SET SESSION sql_mode = '") + mode + "'");
            m_db.Exec(
                LoadData(m_folder.Folder() + scratch.Name() + "_t." + kExtensions[fileType], table, options));
            const std::string warnings = m_db.Scalar("SELECT @@warning_count");
            m_db.Exec("SET SESSION sql_mode = DEFAULT");
            EXPECT_EQ(warnings, "0");
            EXPECT_EQ(m_db.Query(every + table + " ORDER BY id"), loaded);
        }
    }
}

// The XML file gives the stored values to a strict XML parser (Python's): no backslash escapes,
// line breaks and quotes as they are, NULL as a missing attribute apart from an empty value, bytes
// and GEOMETRY in hexadecimal; FieldType names every column's type.
TEST_F(ExportTablesThread, XmlGivesTheStoredValuesToAStrictParser) {
    testsupport::ScratchDatabase scratch(m_db, "export_xml_values");
    CreateAwkwardValues(m_db, scratch.Name());
    const std::int32_t index = AddExport(
        {Entry(scratch.Name(), "t")}, exportfixture::WizardOptions(ExportFileType::Xml, m_folder.Folder()));
    RunToEnd(index);
    EXPECT_EQ(LastLogFile(index).back(), "Finished");

    // One line of FieldType names, then per row the bytes of each value in hexadecimal, - for none.
    const char* const script = R"(
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
fields = root.findall("METADATA/FIELDS/FIELD")
print(" ".join(field.get("FieldType") for field in fields))
for row in root.findall("ROWDATA/ROW"):
    values = []
    for field in fields:
        value = row.get(field.get("AttributeName"))
        if value is None:
            values.append("-")
        elif field.get("Encoding") == "hex":
            values.append(value)
        else:
            values.append(value.encode("utf-8").hex().upper())
    print(" ".join(values))
)";
    std::string expected = "Integer Varchar Varchar Varchar Varchar Varchar Text Varchar Varchar Blob Bit "
                           "Geometry Varchar Decimal "
                           "Tiny DateTime\n";
    std::unique_ptr<CMySQLConnection> connection = testsupport::ConnectTo(m_db);
    ASSERT_TRUE(connection->Query("SET NAMES utf8mb4"));
    ASSERT_TRUE(connection->Query("SELECT * FROM `" + scratch.Name() + "`.t ORDER BY id"));
    for (auto result = connection->StoreResult(); result && result->FetchRow();) {
        std::string line;
        for (unsigned i = 0; i < result->NumFields(); ++i) {
            line += i ? " " : "";
            line += result->IsNull(i) ? "-" : exportexpect::Hex(result->Text(i));
        }
        expected += line + "\n";
    }
    const std::string path = m_folder.Folder() + scratch.Name() + "_t.xml";
    const testsupport::ProcessResult python = testsupport::RunProcess({"python3", "-c", script, path});
    EXPECT_EQ(python.exitCode, 0) << python.output;
    EXPECT_EQ(python.output, expected) << ReadWholeFile(path);
}

// Root's export task writes into a folder a member owns. The member swaps that folder for a link to
// a folder of root's that holds a file of the export's name: the run is refused with one line that
// names the link, and the file there is neither replaced nor joined by anything.
TEST_F(ExportTablesThread, AMembersLinkInPlaceOfTheExportFolderRefusesTheRun) {
    const testsupport::SampleDatabase& awkward = testsupport::Awkward();
    const std::string member = testsupport::MembersFolder(m_folder.File("member"));
    const std::string folder = testsupport::MembersFolder(member + "/export");
    const std::int32_t index = AddExport({Entry(awkward.name, awkward.table)},
                                         exportfixture::WizardOptions(ExportFileType::Csv, folder + "/"));
    RunToEnd(index);
    const std::string name = awkward.name + "_" + awkward.table + ".csv";
    ASSERT_TRUE(std::filesystem::is_regular_file(folder + "/" + name)) << "the run before the swap";

    const std::string secret = testsupport::RootsFolder(m_folder.File("secret"), name);
    testsupport::SwapForMembersLink(folder, folder + "-before", secret);
    Task(index).SetRunNow(1);
    RunToEnd(index);

    const std::vector<std::string> log = LastLogFile(index);
    EXPECT_TRUE(Contains(log, testsupport::RefusedLinkText(folder))) << testing::PrintToString(log);
    EXPECT_EQ(testsupport::NamesIn(secret + "/"), std::set<std::string>{name});
    EXPECT_EQ(ReadWholeFile(secret + "/" + name), "root's own file");
}

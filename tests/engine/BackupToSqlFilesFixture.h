#pragma once
// The fixture of the backup to SQL files (task type 1) against the test server: a task server with
// Manual tasks that write into a temporary output folder, a clock held at one run time (moved on
// by m_elapsedSeconds), and the task's files, history and log lines to look at.

#include "engine/CTaskServer.h"
#include "engine/routines/AllTaskRoutines.h"
#include "model/AllTaskLogLines.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"
#include "mysql/ListTablesAndViews.h"
#include "platform/Clock.h"
#include "support/Process.h"
#include "support/SampleDatabases.h"
#include "support/ServerRecord.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>

using namespace std::chrono_literals;
using platform::Clock;
using platform::DateTime;
using platform::DateTimeSpan;
using testsupport::LogTexts;
using testsupport::ReadWholeFile;
using testsupport::ScratchDatabase;
using testsupport::TempFolder;
using testsupport::TestServer;
using testsupport::WaitUntil;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

inline const DateTime kRunTime = DateTime::FromParts(2024, 5, 1, 9, 30, 0);

// A history entry of one backup file, made the given number of days before kRunTime.
inline SBackupHistoryInfo EarlierRun(const std::string& file, int days) {
    SBackupHistoryInfo entry;
    entry.BACKUP_FILES = {file};
    entry.SUM_BACKUP_FILES = 1;
    const DateTime made = kRunTime - DateTimeSpan(86400 * days);
    entry.BACKUP_YEAR = made.Year();
    entry.BACKUP_MONTH = made.Month();
    entry.BACKUP_DAY = made.Day();
    entry.BACKUP_HOUR = made.Hour();
    entry.BACKUP_MINUTE = made.Minute();
    return entry;
}

class BackupToSqlFiles : public testing::Test {
protected:
    BackupToSqlFiles()
        : m_clock([this] { return kRunTime + DateTimeSpan(m_elapsedSeconds.load()); }),
          m_server(std::make_unique<CTaskServer>(AllTaskRoutines())) {}

    // The database with every table and view chosen, as the task's pages store it.
    SDatabaseInfo WholeDatabase(const std::string& name) {
        auto connection = testsupport::ConnectTo(m_db);
        connection->SelectDb(name);
        SDatabaseInfo database;
        database.SELECTED = Selected::Whole;
        database.DATABASE = name;
        ListTablesAndViews(*connection, connection->ServerVersion(), name, database.TABLES);
        for (STableInfo& table : database.TABLES)
            table.SELECTED = Selected::Whole;
        return database;
    }

    // A Manual type-1 task writing into the output folder, asked to run now.
    std::int32_t AddTask(const std::vector<SDatabaseInfo>& databases,
                         const std::function<void(SBackupOptions&)>& change = {}) {
        CTaskItem task;
        task.TASK_NAME = "Nightly";
        task.TASK_TYPE = TaskType::BackupToSqlFiles;
        task.LOG_LIST_FILE = "nightly.log.list";
        task.BACKUP_HISTORY_FILE = "nightly.his";
        testsupport::NameTaskFilesApart(task, m_server->GetTaskCount());
        task.SOURCE_MYSQL_SERVER = testsupport::ServerRecordFor(m_db);
        task.BACKUP_DATABASES.ARRAY_DATABASES_INFO = databases;
        task.BACKUP_OPTIONS.DIRECTORY = m_out.Folder();
        task.BACKUP_OPTIONS.ADD_CREATE_DATABASE = 0; // replayed into a scratch database
        if (change)
            change(task.BACKUP_OPTIONS);
        const std::int32_t index = m_server->AddTask(task);
        Task(index).SetRunNow(1);
        return index;
    }

    CTaskItem& Task(std::int32_t index) { return *m_server->GetTask(index); }

    // The files of a backup of the whole database with QUOTE_NAMES 0 that logs no error.
    Names BackUpWithoutQuoteNames(const std::string& database) {
        const std::int32_t index =
            AddTask({WholeDatabase(database)}, [](SBackupOptions& o) { o.QUOTE_NAMES = 0; });
        RunToEnd(index);
        EXPECT_EQ(ErrorLines(index), Names());
        return LatestFiles(index);
    }

    void RunToEnd(std::int32_t index) {
        Task(index).SetRunNow(1);
        m_server->StartTaskThread(index);
        ASSERT_TRUE(WaitUntil([&] { return !m_server->HasTaskThread(index); }, 120s));
    }

    // The files of the task's latest history entry.
    Names LatestFiles(std::int32_t index) {
        const SBackupHistory history = ReadTaskBackupHistory(Task(index));
        return history.ARRAY_BACKUP_HISTORY.empty() ? Names()
                                                    : history.ARRAY_BACKUP_HISTORY.back().BACKUP_FILES;
    }

    Names FileNames(const Names& paths) {
        Names names;
        for (const auto& p : paths) {
            EXPECT_EQ(fs::path(p).parent_path().string() + "/", m_out.Folder()) << p;
            names.push_back(fs::path(p).filename().string());
        }
        return names;
    }

    // Every line the task logged: its log files, then the pending lines.
    std::vector<STaskLogItem> AllLines(std::int32_t index) { return AllTaskLogLines(Task(index)); }
    Names ErrorLines(std::int32_t index) { return LinesOfType(index, LogType::Error); }
    Names LinesOfType(std::int32_t index, std::uint8_t type) {
        Names texts;
        for (const auto& line : AllLines(index))
            if (line.TYPE == type)
                texts.push_back(line.INFORMATION);
        return texts;
    }

    // Runs a task of the databases in the file mode, each file named after its database and table
    // and with its CREATE DATABASE; no error line. Returns the task's index.
    std::int32_t RunWithCreateDatabase(const std::vector<SDatabaseInfo>& databases, std::uint8_t fileMode) {
        const std::int32_t index = AddTask(databases, [&](SBackupOptions& o) {
            o.FILE_MODE = fileMode;
            o.FILE_NAME_FORMAT = "%DATABASE%_%TABLE%";
            o.ADD_CREATE_DATABASE = 1;
        });
        RunToEnd(index);
        EXPECT_EQ(ErrorLines(index), Names());
        return index;
    }

    // In the existing databases: the MyISAM table parts.y1 (100) and merges.z1 (1), the MERGE table
    // merges.ab uniting them (parts.y1 first, inserts into it), its trigger adding 1000 to an
    // inserted id, and the view merges.vb reading it.
    void CreateMergeTableUnitingAnotherDatabase(const std::string& merges, const std::string& parts) {
        const std::string m = "`" + merges + "`.", p = "`" + parts + "`.";
        for (const std::string& statement : std::initializer_list<std::string>{
                 "CREATE TABLE " + p + "y1 (id INT) ENGINE=MyISAM",
                 "INSERT INTO " + p + "y1 VALUES (100)",
                 "CREATE TABLE " + m + "z1 (id INT) ENGINE=MyISAM",
                 "INSERT INTO " + m + "z1 VALUES (1)",
                 "CREATE TABLE " + m + "ab (id INT) ENGINE=MRG_MyISAM UNION=(" + p + "y1, " + m +
                     "z1) INSERT_METHOD=FIRST",
                 "CREATE TRIGGER " + m + "abt BEFORE INSERT ON " + m +
                     "ab FOR EACH ROW SET NEW.id = NEW.id + 1000",
                 "CREATE VIEW " + m + "vb AS SELECT * FROM " + m + "ab",
             })
            m_db.Exec(statement);
    }

    // Runs a task of the databases in the file mode (RunWithCreateDatabase), which logs the warning
    // lines, and replays its files in order on the other server with the standard client, the
    // databases named dropped there first; the files are removed. Returns what the client answered
    // to the files it refused.
    std::string RunAndReplayOn(testsupport::TestServer& other, const std::vector<SDatabaseInfo>& databases,
                               std::uint8_t fileMode, const Names& warnings, const Names& dropFirst) {
        const std::int32_t index = RunWithCreateDatabase(databases, fileMode);
        EXPECT_EQ(LinesOfType(index, LogType::Warning), warnings);
        for (const std::string& database : dropFirst)
            other.Exec("DROP DATABASE IF EXISTS " + testsupport::QuoteName(database));
        std::vector<std::string> client{"mariadb"};
        for (const std::string& argument : other.ClientArgs())
            client.push_back(argument);
        std::string failures;
        for (const std::string& file : LatestFiles(index)) {
            const testsupport::ProcessResult replay = testsupport::RunProcess(client, file);
            if (replay.exitCode != 0)
                failures += replay.output;
            fs::remove(file);
        }
        return failures;
    }
    bool Logged(std::int32_t index, const std::string& text) {
        const Names texts = LogTexts(AllLines(index));
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // Replays the files in order into a new scratch database; expects its tables and objects to
    // equal the source database's.
    void ExpectReplaysAs(const Names& files, const std::string& source) {
        ScratchDatabase copy(m_db, "replay");
        for (const auto& file : files)
            ASSERT_EQ(m_db.RunClientOnFile(file, copy.Name()), 0) << file << "\n"
                                                                  << ReadWholeFile(file).substr(0, 3000);
        EXPECT_EQ(testsupport::TableChecksums(m_db, copy.Name()), testsupport::TableChecksums(m_db, source));
        EXPECT_EQ(testsupport::ObjectDefinitions(m_db, copy.Name()),
                  testsupport::ObjectDefinitions(m_db, source));
    }

    std::atomic<std::int64_t> m_elapsedSeconds{0};
    Clock::Override m_clock;
    testsupport::TaskTestEnvironment m_environment;
    TestServer m_db;
    TempFolder m_out;
    std::unique_ptr<CTaskServer> m_server;
};

// A backup task made in the wizard, end to end: the user sets its folder, gzip and a Minutes
// schedule; the finished task then runs by itself when the clock reaches its time, its history
// lists the dump file, and the dump creates exactly the chosen tables.

#include "support/ui/wizard/SheetsAtPage.h"
#include "support/ui/wizard/WizardTestSupport.h"

#include "engine/CTaskServer.h"
#include "engine/routines/AllTaskRoutines.h"
#include "model/TaskFileLists.h"
#include "platform/Clock.h"
#include "platform/ClockChanges.h"
#include "platform/ui/DialogResult.h"
#include "support/ServerRecord.h"
#include "support/TaskTestEnvironment.h"
#include "support/TestServer.h"
#include "wizard/backup/CBackupFilePageBase.h"
#include "wizard/backup/CCompressionPageBase.h"
#include "wizard/schedule/ScheduleTypes.h"
#include "wizard/sheets/TaskNameForm.h"
#include "wizard/sheets/TaskSheetCommands.h"
#include "wizard/sheets/WizardPageIds.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <regex>

using namespace std::chrono_literals;
using namespace wizardtest;
using platform::Clock;
using platform::DateTime;
using platform::DateTimeSpan;
using platform::ui::ID_WIZFINISH;
using platform::ui::IDCANCEL;
using platform::ui::IDOK;

namespace {

// Reads a whole gzip file in 4096-byte chunks. A file that cannot be opened gives an empty string.
// The loop stops when gzread returns 0 at the end or a negative value on error, so an error yields
// only the text read so far. An empty result fails the check below the call.
std::string Gunzip(const std::string& path) {
    std::string text;
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file)
        return text;
    char buffer[4096];
    int n = 0;
    while ((n = gzread(file, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    gzclose(file);
    return text;
}

// The selected value comes first and the database and table name last. The test passes 2 for the
// two tables that must be dumped and 0 for the one that must not.
STableInfo Table(const std::string& database, const char* name, std::uint8_t selected) {
    return {selected, 1, database, name};
}

TEST_F(TaskSheetTest, ANewGzipBackupOnAMinutesScheduleRunsByItselfAndRecordsItsFile) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TestServer db{testsupport::kBrowsedServer};
    testsupport::ScratchDatabase shop(db, "shop");
    for (const char* table : {"orders", "customers", "audit"}) {
        db.Exec("CREATE TABLE `" + shop.Name() + "`.`" + table + "` (id INT PRIMARY KEY, note VARCHAR(20))");
        db.Exec("INSERT INTO `" + shop.Name() + "`.`" + table + "` VALUES (1, 'one'), (2, 'two')");
    }
    // The clock reads the fixed start plus elapsed seconds, so 5 * 60 moves it five minutes.
    // elapsed is atomic because the task server's threads read the clock while this thread
    // advances it.
    const DateTime start = DateTime::FromParts(2031, 5, 6, 7, 8, 9);
    std::atomic<std::int64_t> elapsed{0};
    const Clock::Override clock([&] { return start + DateTimeSpan(elapsed.load()); });
    const std::string folder = m_backupFolder.Folder() + "shop";

    CTaskItem task;
    task.SetTaskType(TaskType::BackupToSqlFiles);
    testsupport::Answers().ExpectDialog(QStringLiteral("CTaskWizardSheet"), IDCANCEL, [&](QDialog& dialog) {
        auto& sheet = static_cast<CTaskWizardSheet&>(dialog);
        Click(sheet, kNext);
        TypeInto(sheet, TaskNameForm::kName, QStringLiteral("Shop every five minutes"));
        Click(sheet, kNext);
        // The server page and the database picker are not part of this test: the choice they
        // make, two of the three tables, is set here.
        sheet.Draft().m_taskItem.SetSourceMySQLServer(testsupport::ServerRecordFor(db));
        SDatabaseInfo chosen{1,
                             shop.Name(),
                             {Table(shop.Name(), "orders", 2), Table(shop.Name(), "customers", 0),
                              Table(shop.Name(), "audit", 2)}};
        sheet.Draft().m_taskItem.SetBackupDatabases({1, {chosen}});
        // Jumps straight to the backup file page, past the pages whose choice was written into the
        // draft above.
        ASSERT_TRUE(sheet.SetActivePage(sheet.FindPageIndex(page_id::kBackupFile)));
        TypeInto(sheet, CBackupFilePageBase::kFolder, QString::fromStdString(folder));
        Click(sheet, kNext);
        ClickControl(sheet, CCompressionPageBase::kGzip);
        Click(sheet, kNext);
        Click(sheet, kNext); // buffer as it is
        // Stands in for the settings dialog: it checks that the Minutes choice passes run type 5
        // and sets a five-minute interval.
        sheet.m_pageAutoRunOptions.m_openSettings = [](QWidget*, SAutoRunOptions& options,
                                                       std::uint8_t runType) {
            EXPECT_EQ(runType, 5);
            options.RUN_SPEND_MINUTES = 5;
            return IDOK;
        };
        ClickControl(sheet, schedule_page_ids::kMinutes);
        ClickControl(sheet, schedule_page_ids::kMinutesSettings);
        Click(sheet, kNext);
        Click(sheet, kFinish);
    });
    ASSERT_EQ(RunNewTaskWizard(nullptr, TaskType::BackupToSqlFiles, task), ID_WIZFINISH);
    EXPECT_EQ(task.GetAutoRunOptions().RUN_TYPE, RunType::Minutes);
    EXPECT_EQ(task.GetBackupOptions().COMPRESSION, Compression::Gzip);
    // The stored folder ends with a slash added to the typed path.
    EXPECT_EQ(task.GetBackupOptions().DIRECTORY, folder + "/");
    ASSERT_TRUE(std::filesystem::is_directory(folder));

    CTaskServer server{AllTaskRoutines()};
    const std::int32_t index = server.AddTask(task);
    ASSERT_EQ(server.StartAll(), 0);
    // The task must reach Waiting before the clock moves, or the history could fill before the
    // check that follows.
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] { return server.GetTask(index)->GetTaskStatus() == TaskStatus::Waiting; }, 10s));
    EXPECT_TRUE(ReadTaskBackupHistory(*server.GetTask(index)).ARRAY_BACKUP_HISTORY.empty());
    // Five minutes move the clock to the task's first run time. The announcement tells waiting
    // code that the clock changed.
    elapsed += 5 * 60;
    platform::AnnounceClockChange();
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] { return !ReadTaskBackupHistory(*server.GetTask(index)).ARRAY_BACKUP_HISTORY.empty(); }, 60s));
    // The threads are stopped before the history and the file are read.
    ASSERT_EQ(server.StopAllThreads(), 0);

    const std::vector<std::string> files =
        ReadTaskBackupHistory(*server.GetTask(index)).ARRAY_BACKUP_HISTORY[0].BACKUP_FILES;
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(std::filesystem::path(files[0]).parent_path().string(), folder);
    EXPECT_EQ(std::filesystem::path(files[0]).extension().string(), ".gz");
    const std::string dump = Gunzip(files[0]);
    ASSERT_FALSE(dump.empty()) << files[0];
    // The tables the dump creates: the two chosen ones, nothing of the third.
    std::vector<std::string> created;
    // Group 2 holds the table name, whether or not the statement says IF NOT EXISTS.
    const std::regex create("CREATE TABLE (IF NOT EXISTS )?`([^`]+)`");
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), create); it != std::sregex_iterator(); ++it)
        created.push_back((*it)[2]);
    std::sort(created.begin(), created.end());
    EXPECT_EQ(created, (std::vector<std::string>{"audit", "orders"})) << dump.substr(0, 2000);
    // customers must not appear anywhere in the dump, neither in a CREATE nor in the inserted
    // rows.
    EXPECT_EQ(dump.find("customers"), std::string::npos);
}

} // namespace

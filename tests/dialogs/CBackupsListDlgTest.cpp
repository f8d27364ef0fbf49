/*
 * Drives the backup-list dialog through the UI test harness. A fixture writes three real files
 * into a temporary folder and gives a backup task five history runs that mix present, deleted and
 * absent files. Each test then opens the dialog with that task and checks its rows, its selection,
 * the open-folder command, restore-task creation and refresh. Message boxes and nested dialogs are
 * answered by expectations queued with Answers(), so each expectation has to be queued before the
 * ClickOn or trigger that raises it. A FakeDesktopOpener records the files and folders the dialog
 * asks to show, and can be told to fail. The last two tests call RestoreTaskFromBackup directly to
 * see which history paths become restore files.
 */
#include "DialogDriver.h"

#include "dialogs/CBackupsListDlg.h"
#include "dialogs/RestoreTaskFromBackupRun.h"
#include "engine/CTaskServer.h"
#include "platform/ui/DialogResult.h"
#include "support/TempFolder.h"
#include "support/ui/FakeDesktopOpener.h"
#include "support/ui/UiTest.h"

#include <QTableWidget>

#include <filesystem>
#include <fstream>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using namespace testsupport;
using platform::ui::IDNO;
using platform::ui::IDOK;
using platform::ui::IDYES;
using platform::ui::MessageIcon;

// SUM_BACKUP_FILES is taken from the vector, so the count column includes paths deleted since the
// run. Every time field is fixed except the minute: runs differ only by minute, and the run with
// minute 2 prints as 14:02:09.
SBackupHistoryInfo BackupRun(std::vector<std::string> files, int minute) {
    SBackupHistoryInfo run;
    run.BACKUP_FILES = std::move(files);
    run.SUM_BACKUP_FILES = static_cast<std::int32_t>(run.BACKUP_FILES.size());
    run.BACKUP_YEAR = 2026;
    run.BACKUP_MONTH = 3;
    run.BACKUP_DAY = 5;
    run.BACKUP_HOUR = 14;
    run.BACKUP_MINUTE = minute;
    run.BACKUP_SECOND = 9;
    return run;
}

class CBackupsListDlgTest : public UiTest {
protected:
    // Only shop.sql.gz, crm.sql and old.sql are written, with 2, 23 and 1 bytes. The other paths
    // are never created, so runs 2, 3 and 5 name missing files and run 4 names none.
    void SetUp() override {
        UiTest::SetUp();
        std::ofstream(folder.File("shop.sql.gz")) << "gz";
        std::ofstream(folder.File("crm.sql")) << "create table t (a int);";
        std::ofstream(folder.File("old.sql")) << "x";
        SBackupHistory history;
        history.ARRAY_BACKUP_HISTORY = {
            BackupRun({folder.File("old.sql")}, 1),
            BackupRun({folder.File("shop.sql.gz"), folder.File("gone.sql"), folder.File("crm.sql")}, 2),
            BackupRun({folder.File("deleted1.sql"), folder.File("deleted2.sql")}, 3),
            BackupRun({}, 4),
            BackupRun({"/no/such/folder/x.sql"}, 5),
        };
        // Kept in step with the five entries above.
        history.SUM_HISTORY = 5;
        task.SetTaskName("Nightly");
        task.SetTaskType(TaskType::BackupToSqlFiles);
        task.SetBackupHistory(history);
        SBackupOptions backup = task.GetBackupOptions();
        // The backup DIRECTORY is the temp folder. The restore filter tested below takes only
        // files inside the task's own folders, so this is what lets the existing files be offered.
        backup.DIRECTORY = folder.Folder();
        backup.ZIP_PASSWORD = "zip-secret";
        task.SetBackupOptions(backup);
        // This source connection becomes the restore task's destination. The destination set below
        // must not carry over to the restore.
        SMySQLServer source;
        source.CONNECTION_NAME = "Production";
        source.SERVER = "db.example.org";
        task.SetSourceMySQLServer(source);
        SMySQLServer destination;
        destination.CONNECTION_NAME = "Elsewhere";
        task.SetDestMySQLServer(destination);
    }
    // Index, task and history are set before ShowWindow so the rows shown reflect them. The list
    // control is looked up after showing.
    void Open(CBackupsListDlg& dialog) {
        dialog.m_nTaskIndex = 0;
        dialog.m_backupTask = task;
        dialog.m_history = task.GetBackupHistory();
        ShowWindow(dialog);
        list = platform::ui::FindControl<QTableWidget>(&dialog, CBackupsListDlg::kList);
    }
    // Replaces any selection with the one row; the dialog's commands act on the selected row.
    void Select(int row) { list->selectRow(row); }

    TempFolder folder;
    CTaskItem task;
    FakeDesktopOpener opener;
    QTableWidget* list = nullptr;
};

TEST_F(CBackupsListDlgTest, RowsShowEveryRunWithTheLatestSelected) {
    CBackupsListDlg dialog(&opener);
    Open(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Backup List - Nightly");
    ASSERT_EQ(list->rowCount(), 5);
    EXPECT_EQ(list->item(1, 0)->text(), " Mar 05, 2026 14:02:09");
    EXPECT_EQ(list->item(1, 1)->text(), "3"); // also counts the file deleted since
    EXPECT_EQ(list->item(3, 1)->text(), "0");
    // The last row, minute 5, is selected on open, being the latest in history order.
    EXPECT_EQ(list->selectedItems().first()->row(), 4);
    EXPECT_TRUE(IsEnabled(dialog, CBackupsListDlg::kCreateRestoreTask));
}

TEST_F(CBackupsListDlgTest, OpenFolderShowsTheFirstFileOrSaysWhatIsMissing) {
    CBackupsListDlg dialog(&opener);
    Open(dialog);
    Answers().ExpectMessageBox(
        "The backup folder does not exist!\n\nThe folder and its backup files may have been deleted.", IDOK,
        MessageIcon::Exclamation);
    ClickOn(dialog, CBackupsListDlg::kOpenFolder); // the latest run's folder is gone
    Select(3);
    // Run 4 (row 3) lists no paths at all, so a different warning from the missing-folder one is
    // shown.
    Answers().ExpectMessageBox("There are no backup files!", IDOK, MessageIcon::Exclamation);
    ClickOn(dialog, CBackupsListDlg::kOpenFolder);
    Select(1);
    // Row 1's first path, shop.sql.gz, exists, so a double click hands that file to the opener
    // rather than the folder.
    emit list->cellDoubleClicked(1, 0);
    EXPECT_EQ(opener.files, QStringList{QString::fromStdString(folder.File("shop.sql.gz"))});
    Select(2);
    ClickOn(dialog, CBackupsListDlg::kOpenFolder); // its files are gone: the folder alone
    EXPECT_EQ(opener.folders, QStringList{QString::fromStdString(folder.Folder())});
    // With no row selected, Open Folder warns before looking at any run.
    list->clearSelection();
    Answers().ExpectMessageBox("Please choose a backup item!", IDOK, MessageIcon::Exclamation);
    ClickOn(dialog, CBackupsListDlg::kOpenFolder);
    // Without a file manager the user reads where the files are.
    opener.opens = false;
    // Row 1 (a file that exists) and row 2 (only the folder) both end in the same box naming the
    // backup folder once the opener reports failure.
    for (int row : {1, 2}) {
        Select(row);
        Answers().ExpectMessageBox(
            QString("No file manager could open the backup folder.\n\nThe backup files are in:\n%1")
                .arg(QString::fromStdString(folder.Folder())),
            IDOK, MessageIcon::Information);
        ClickOn(dialog, CBackupsListDlg::kOpenFolder);
    }
}

// Row 2 (run 3) has no file left, so a Yes still ends in a warning and the dialog stays open. A No
// on row 1 also keeps it open, and only the final Yes on row 1 closes it. Of run 2's three paths,
// gone.sql drops out and the other two keep their history order.
TEST_F(CBackupsListDlgTest, CreateRestoreTaskTakesTheChosenRunsRemainingFiles) {
    Answers().ExpectDialog("CBackupsListDlg", IDOK, [this](QDialog& dialog) {
        list = platform::ui::FindControl<QTableWidget>(&dialog, CBackupsListDlg::kList);
        Select(2); // every file deleted
        Answers().ExpectMessageBox(
            "Do you want to create a task that restores the databases from the selected backup?", IDYES,
            MessageIcon::Question);
        Answers().ExpectMessageBox("Can't find any backup files of the selected backup item!", IDOK,
                                   MessageIcon::Exclamation);
        ClickOn(dialog, CBackupsListDlg::kCreateRestoreTask);
        EXPECT_TRUE(dialog.isVisible());
        Select(1);
        Answers().ExpectMessageBox(
            "Do you want to create a task that restores the databases from the selected backup?", IDNO,
            MessageIcon::Question);
        ClickOn(dialog, CBackupsListDlg::kCreateRestoreTask);
        EXPECT_TRUE(dialog.isVisible());
        Answers().ExpectMessageBox(
            "Do you want to create a task that restores the databases from the selected backup?", IDYES,
            MessageIcon::Question);
        ClickOn(dialog, CBackupsListDlg::kCreateRestoreTask);
    });
    // The queued ExpectDialog callback above drives the dialog that this call shows; a task comes
    // back only from the create path, as the PHP test below shows by getting none after OK.
    const std::optional<CTaskItem> restore = RunBackupsList(nullptr, 0, task, &opener);
    ASSERT_TRUE(restore);
    EXPECT_EQ(restore->GetTaskType(), TaskType::RestoreFromFiles);
    EXPECT_EQ(restore->GetTaskName(), "Restore_Nightly");
    // The name is the backup task's name after "Restore_", and the destination is the backup's
    // source connection.
    EXPECT_EQ(restore->GetDestMySQLServer().CONNECTION_NAME, "Production");
    EXPECT_EQ(restore->GetSourceMySQLServer().CONNECTION_NAME, ""); // a default, not the backup's destination
    EXPECT_EQ(restore->GetAutoRunOptions().RUN_TYPE, CTaskItem().GetAutoRunOptions().RUN_TYPE);
    const SRestoreFiles files = restore->GetRestoreFiles();
    // Counts only files that still exist: three listed minus gone.sql gives 2.
    EXPECT_EQ(files.SUM_FILES, 2);
    EXPECT_EQ(files.RESTORE_ZIP_PASSWORD, "zip-secret");
    ASSERT_EQ(files.ARRAY_RESTORE_FILES.size(), 2u);
    const SFileInfo& gz = files.ARRAY_RESTORE_FILES[0];
    const SFileInfo& sql = files.ARRAY_RESTORE_FILES[1];
    // The type follows the extension: .gz gives Gzip, .sql gives Sql.
    EXPECT_EQ(gz.FILE_TYPE, RestoreFileType::Gzip);
    EXPECT_EQ(gz.FILE_NAME, "shop.sql.gz");
    EXPECT_EQ(gz.FILE_PATH, folder.File("shop.sql.gz"));
    // The size on disk written in SetUp: 2 bytes for "gz", 23 for the create statement.
    EXPECT_EQ(gz.FILE_SIZE, 2u);
    EXPECT_EQ(sql.FILE_TYPE, RestoreFileType::Sql);
    EXPECT_EQ(sql.FILE_NAME, "crm.sql");
    EXPECT_EQ(sql.FILE_SIZE, 23u);
    // Only ranges are checked for the file's date fields, with DAY_OF_WEEK between 1 and 7.
    EXPECT_GE(sql.YEAR, 2024);
    EXPECT_TRUE(sql.DAY_OF_WEEK >= 1 && sql.DAY_OF_WEEK <= 7);
}

// With PHP backups the create-restore button is hidden, and OK makes RunBackupsList return no
// task.
TEST_F(CBackupsListDlgTest, OkClosesWithoutARestoreTaskAndPhpBackupsOfferNone) {
    SBackupOptions backup = task.GetBackupOptions();
    backup.FILE_TYPE = BackupFileType::Php;
    task.SetBackupOptions(backup);
    Answers().ExpectDialog("CBackupsListDlg", IDOK, [](QDialog& dialog) {
        EXPECT_FALSE(platform::ui::FindControl(&dialog, CBackupsListDlg::kCreateRestoreTask)->isVisible());
        ClickOn(dialog, CBackupsListDlg::kOk);
    });
    EXPECT_FALSE(RunBackupsList(nullptr, 0, task, &opener));
}

TEST_F(CBackupsListDlgTest, RefreshListShowsRunsFinishedSinceTheDialogOpened) {
    // The server holds the full five-run task under the returned index, while the dialog opens
    // with a two-run copy. Refresh rereads through m_nTaskIndex and selects the new last row.
    const std::int32_t index = g_TaskServer.AddTask(task);
    ASSERT_GE(index, 0);
    CTaskItem older = task;
    SBackupHistory history = task.GetBackupHistory();
    // Keeps runs 1 and 2, with SUM_HISTORY set to match.
    history.ARRAY_BACKUP_HISTORY.resize(2);
    history.SUM_HISTORY = 2;
    older.SetBackupHistory(history);
    CBackupsListDlg dialog(&opener);
    dialog.m_nTaskIndex = index;
    dialog.m_backupTask = older;
    dialog.m_history = history;
    ShowWindow(dialog);
    list = platform::ui::FindControl<QTableWidget>(&dialog, CBackupsListDlg::kList);
    EXPECT_EQ(list->rowCount(), 2);
    ClickOn(dialog, CBackupsListDlg::kRefreshList);
    EXPECT_EQ(list->rowCount(), 5);
    EXPECT_EQ(list->selectedItems().first()->row(), 4);
    // g_TaskServer is global, so the added task is removed before the next test.
    g_TaskServer.RemoveAllTasks();
}

// A history lists paths that other accounts may have written: a restore offers only regular files
// inside the backup task's own folders, reached without a link, and waits for nothing.
TEST(RestoreFilesOfAHistoryTest, OnlyRegularFilesInTheTasksOwnFoldersAreOffered) {
    // Accepted: files directly in DIRECTORY or one folder below it, and files in the folder of the
    // fixed BACKUP_FILE. Rejected: two folders down, another folder, a path climbing out with
    // "..", a symlink and a directory.
    TempFolder folder;
    const std::string own = folder.Folder() + "backups/";
    const std::string fixed = folder.Folder() + "fixed/";
    const std::string elsewhere = folder.Folder() + "private/";
    for (const std::string& sub : {own + "run1/deeper", fixed, elsewhere})
        std::filesystem::create_directories(sub);
    const struct {
        std::string path;
        bool offered;
    } cases[] = {
        {own + "a.sql", true},
        {own + "run1/b.sql", true},
        {fixed + "c.sql", true},
        {own + "run1/deeper/d.sql", false},
        {elsewhere + "secret.sql", false},
        {own + "../private/secret.sql", false},
        {own + "link.sql", false},
        {own + "run1", false},
    };
    // Every .sql case except link.sql is written as a real file; run1 already exists as a
    // directory.
    for (const auto& c : cases)
        if (c.path.ends_with(".sql") && !c.path.ends_with("link.sql"))
            WriteWholeFile(c.path, "SELECT 1;");
    // The link's target exists and is readable, so only its being a link can keep it out.
    std::filesystem::create_symlink(elsewhere + "secret.sql", own + "link.sql");

    CTaskItem backupTask;
    backupTask.SetTaskType(TaskType::BackupToSqlFiles);
    SBackupOptions options = backupTask.GetBackupOptions();
    options.DIRECTORY = own;
    // The folder of BACKUP_FILE ("fixed/") counts as a task folder alongside DIRECTORY.
    options.BACKUP_FILE = fixed + "c.sql";
    backupTask.SetBackupOptions(options);
    SBackupHistoryInfo run;
    std::vector<std::string> offered;
    for (const auto& c : cases) {
        run.BACKUP_FILES.push_back(c.path);
        if (c.offered)
            offered.push_back(c.path);
    }
    // The offered paths keep the history's order, so the whole vectors are compared.
    const std::optional<CTaskItem> restore = RestoreTaskFromBackup(backupTask, run);
    ASSERT_TRUE(restore);
    std::vector<std::string> listed;
    for (const SFileInfo& file : restore->GetRestoreFiles().ARRAY_RESTORE_FILES)
        listed.push_back(file.FILE_PATH);
    EXPECT_EQ(listed, offered);
}

// Opening a FIFO for reading blocks until a writer opens it, so a restore that opened this path
// would hang.
TEST(RestoreFilesOfAHistoryTest, AFifoInTheBackupFolderIsNotWaitedFor) {
    TempFolder folder;
    const std::string fifo = folder.File("waiting.sql");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    CTaskItem backupTask;
    SBackupOptions options = backupTask.GetBackupOptions();
    options.DIRECTORY = folder.Folder();
    backupTask.SetBackupOptions(options);
    SBackupHistoryInfo run;
    run.BACKUP_FILES = {fifo};
    // Runs on another thread so a hang shows up as a timeout instead of stopping the test run.
    auto read = std::async(std::launch::async, [&] { return RestoreTaskFromBackup(backupTask, run); });
    // The limit of a wait that ends at once when nothing waits for the FIFO; a reader that waits is
    // released by a writer so that the test ends.
    if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the restore waited for a writer of the FIFO";
        // Opening the write end releases the blocked reader; the writer is closed only after the
        // read has returned.
        const int writer = ::open(fifo.c_str(), O_WRONLY);
        read.wait();
        ::close(writer);
    }
    // With its only path rejected, no restore task is returned.
    EXPECT_FALSE(read.get());
}

} // namespace

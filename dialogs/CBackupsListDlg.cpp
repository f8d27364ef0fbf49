/*
 * Shows one backup task's history as a list, one row per run with its date and time and its number
 * of files. From the list the user can open a run's folder, reread the history, or make a restore
 * task from a run. RunBackupsList reads the history under a wait dialog before the dialog exists,
 * sets the task, its index and the history on the dialog, and returns the restore task only when
 * the dialog ends with IDOK. Create Restore Task is the only path to that result. Row i stands for
 * history entry i: FillRows keeps this true, and ChosenRun relies on it to look up the selected
 * run.
 */
#include "dialogs/CBackupsListDlg.h"

#include "dialogs/HelpTopics.h"
#include "dialogs/ReportList.h"
#include "dialogs/RestoreTaskFromBackupRun.h"
#include "engine/CTaskServer.h"
#include "model/FormatDateTime.h"
#include "model/Globals.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"
#include "platform/desktop/DesktopOpener.h"
#include "platform/desktop/HelpKey.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScopedWaitCursor.h"
#include "platform/ui/WaitForWork.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

using platform::ui::MessageBox;
using platform::ui::MessageIcon;
using platform::ui::WithControlId;

namespace {

QString RunDateTime(const SBackupHistoryInfo& run) {
    // The date and time formats come from the system options as they stand at each call, so a
    // refresh follows any change to them.
    const SSystemOptions options = GetSystemOptions();
    return QStringLiteral(" ") +
           QString::fromStdString(FormatDateTime(run.BACKUP_YEAR, run.BACKUP_MONTH, run.BACKUP_DAY,
                                                 run.BACKUP_HOUR, run.BACKUP_MINUTE, run.BACKUP_SECOND, -1,
                                                 options.DATE_FORMAT, options.TIME_FORMAT, true));
}

} // namespace

CBackupsListDlg::CBackupsListDlg(platform::ui::DesktopOpener* opener, QWidget* parent)
    : CInitDialog(parent), m_opener(opener) {
    platform::ui::SetHelpTopic(this, QString::fromLatin1(help_topics::kTaskList));
    setWindowTitle(tr("Backup List"));
    // Two columns: the date and time, left-aligned and 260 wide, and the file count, right-aligned
    // and 80 wide.
    m_listBackups = WithControlId(
        new ReportList({{tr("Date and Time"), 260, Qt::AlignLeft}, {tr("Files"), 80, Qt::AlignRight}}, this),
        kList);
    m_listBackups->setMinimumSize(380, 240);
    auto* create = WithControlId(new QPushButton(tr("Create &Restore Task"), this), kCreateRestoreTask);
    auto* open = WithControlId(new QPushButton(tr("&Open Folder"), this), kOpenFolder);
    auto* refresh = WithControlId(new QPushButton(tr("Re&fresh List"), this), kRefreshList);
    auto* ok = WithControlId(new QPushButton(tr("O&K"), this), kOk);
    ok->setDefault(true);
    auto* cancel = WithControlId(new QPushButton(tr("&Cancel"), this), kCancel);

    auto* side = new QVBoxLayout;
    side->addWidget(create);
    side->addStretch(1);
    side->addWidget(open);
    side->addWidget(refresh);
    auto* body = new QHBoxLayout;
    body->addWidget(m_listBackups, 1);
    body->addLayout(side);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    connect(create, &QPushButton::clicked, this, &CBackupsListDlg::OnCreateRestoreTask);
    connect(open, &QPushButton::clicked, this, &CBackupsListDlg::OnOpenFolder);
    // A double click on a row does what Open Folder does.
    connect(m_listBackups, &QTableWidget::cellDoubleClicked, this, &CBackupsListDlg::OnOpenFolder);
    connect(refresh, &QPushButton::clicked, this, &CBackupsListDlg::OnRefreshList);
    // Only Create Restore Task ends the dialog with IDOK.
    connect(ok, &QPushButton::clicked, this, &QDialog::reject);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CBackupsListDlg::OnInitDialog() {
    // Reads m_backupTask, which RunBackupsList sets right after building the dialog.
    setWindowTitle(tr("Backup List - ") + QString::fromStdString(m_backupTask.GetTaskName()));
    if (m_backupTask.GetBackupOptions().FILE_TYPE == BackupFileType::Php) { // PHP files cannot be restored
        auto* create = platform::ui::FindControl(this, kCreateRestoreTask);
        create->setEnabled(false);
        create->setVisible(false);
    }
    FillRows();
}

void CBackupsListDlg::SetBackupRow(int index, const QString& dateTime, const QString& files) {
    m_listBackups->SetRow(index, {dateTime, files}, style()->standardIcon(QStyle::SP_FileIcon));
}

void CBackupsListDlg::FillRows() {
    const platform::ui::ScopedWaitCursor wait(this);
    // The history is read into m_history beforehand by ReadShownHistory; this only builds rows
    // from it, under a wait cursor.
    const SBackupHistory& history = m_history;
    // Clearing the rows first means a refresh that finds fewer runs leaves no old rows behind.
    m_listBackups->setRowCount(0);
    for (std::size_t i = 0; i < history.ARRAY_BACKUP_HISTORY.size(); ++i) {
        const SBackupHistoryInfo& run = history.ARRAY_BACKUP_HISTORY[i];
        SetBackupRow(static_cast<int>(i), RunDateTime(run), QString::number(run.BACKUP_FILES.size()));
    }
    // With three runs the last row (2) is selected and scrolled into view. With none, last is -1:
    // SelectRow receives -1 and nothing is scrolled.
    const int last = m_listBackups->rowCount() - 1;
    m_listBackups->SelectRow(last);
    if (last >= 0)
        m_listBackups->scrollToItem(m_listBackups->item(last, 0));
}

// Returns a copy of the selected run. With no selection or a row outside the history, it shows the
// caller's warning, puts the focus back on the list and returns nothing.
std::optional<SBackupHistoryInfo> CBackupsListDlg::ChosenRun(const QString& warning) {
    const int row = m_listBackups->SelectedRow();
    const SBackupHistory& history = m_history;
    if (row < 0 || row >= static_cast<int>(history.ARRAY_BACKUP_HISTORY.size())) {
        Notice(warning);
        m_listBackups->setFocus();
        return std::nullopt;
    }
    return history.ARRAY_BACKUP_HISTORY[static_cast<std::size_t>(row)];
}

void CBackupsListDlg::Notice(const QString& text) {
    MessageBox(this, text, MessageIcon::Exclamation);
}

// Needs a selected run with at least one file whose folder still exists.
void CBackupsListDlg::OnOpenFolder() {
    const std::optional<SBackupHistoryInfo> run = ChosenRun(tr("Please choose a backup item!"));
    if (!run)
        return;
    if (run->BACKUP_FILES.empty()) {
        Notice(tr("There are no backup files!"));
        return;
    }
    const QString file = QString::fromStdString(run->BACKUP_FILES.front());
    // The folder is the first file's path up to and including its last '/', so "/backups/db/a.sql"
    // gives "/backups/db/". A path without '/' gives an empty folder, which is reported as
    // missing.
    const QString folder = file.left(file.lastIndexOf(u'/') + 1);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        Notice(tr(
            "The backup folder does not exist!\n\nThe folder and its backup files may have been deleted."));
        return;
    }
    // With no opener the checks above still warn, but nothing is opened.
    if (!m_opener)
        return;
    // The file selected where it still exists, else its folder.
    const bool shown = QFileInfo(file).exists() ? m_opener->ShowFile(file) : m_opener->OpenFolder(folder);
    // When the opener can neither select the file nor open the folder, the message names the
    // folder so that the user can find it by hand.
    if (!shown)
        MessageBox(
            this,
            tr("No file manager could open the backup folder.\n\nThe backup files are in:\n%1").arg(folder),
            MessageIcon::Information);
}

void CBackupsListDlg::OnRefreshList() {
    // Takes a fresh copy of the task from the task server at m_nTaskIndex, so changes made to the
    // task since the dialog opened reach the list.
    CTaskItem task = g_TaskServer.GetTaskCopy(m_nTaskIndex);
    std::optional<SBackupHistory> history = ReadShownHistory(this, task);
    // When the read gives nothing, the old task and history stay as they were.
    if (!history)
        return;
    // The task and the history are replaced together, so m_backupTask always matches the rows
    // shown.
    m_backupTask = task;
    m_history = std::move(*history);
    FillRows();
}

void CBackupsListDlg::OnCreateRestoreTask() {
    const std::optional<SBackupHistoryInfo> run = ChosenRun(tr("Please choose a backup item."));
    if (!run)
        return;
    // Any answer but Yes leaves the dialog open with nothing changed.
    if (MessageBox(this,
                   tr("Do you want to create a task that restores the databases from the selected backup?"),
                   MessageIcon::Question, platform::ui::MessageButtons::YesNo) != platform::ui::IDYES)
        return;
    std::optional<CTaskItem> restore;
    {
        const platform::ui::ScopedWaitCursor wait(this);
        restore = RestoreTaskFromBackup(m_backupTask, *run);
    }
    // An empty result is reported as no backup files found for the run.
    if (!restore) {
        Notice(tr("Can't find any backup files of the selected backup item!"));
        return;
    }
    // The restore task is stored before accept(), because RunBackupsList reads it once RunModal
    // returns IDOK.
    m_restoreTask = *restore;
    accept();
}

std::optional<SBackupHistory> ReadShownHistory(QWidget* window, const CTaskItem& task) {
    // The lambda holds the shared_ptr by value and the task by copy, so the work never refers to
    // this function's locals. The result is read back through the pointer.
    auto read = std::make_shared<SBackupHistory>();
    if (!platform::ui::WaitForWork(window, CBackupsListDlg::tr("Reading the backup history..."),
                                   [read, task] { *read = ReadTaskBackupHistory(task); }))
        return std::nullopt;
    return std::move(*read);
}

std::optional<CTaskItem> RunBackupsList(QWidget* parent, std::int32_t taskIndex, const CTaskItem& task,
                                        platform::ui::DesktopOpener* opener) {
    // The history is read before the dialog is built, so when the read gives nothing no dialog
    // appears.
    std::optional<SBackupHistory> history = ReadShownHistory(parent, task);
    if (!history)
        return std::nullopt;
    CBackupsListDlg dialog(opener, parent);
    dialog.m_nTaskIndex = taskIndex;
    dialog.m_backupTask = task;
    dialog.m_history = std::move(*history);
    // Only Create Restore Task accepts; OK and Cancel both reject, so every other end returns
    // nothing.
    if (platform::ui::RunModal(dialog) != platform::ui::IDOK)
        return std::nullopt;
    return dialog.m_restoreTask;
}

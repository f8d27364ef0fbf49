#pragma once
// The backup runs of a task that backs up to SQL files, one row per run of its history (date and
// time, number of files). From a run the user opens its folder or prepares a restore task; only
// Create Restore Task ends the dialog with IDOK, and m_restoreTask then holds the task. The history
// is read from its file on a thread of its own (ReadShownHistory), so the window keeps repainting.

#include "model/CTaskItem.h"

#include "dialogs/CInitDialog.h"

#include <optional>

class ReportList;
namespace platform::ui {
class DesktopOpener;
}

class CBackupsListDlg : public CInitDialog {
    Q_OBJECT
public:
    static constexpr int kList = 1493, kCreateRestoreTask = 1495, kOpenFolder = 1494, kRefreshList = 1501,
                         kOk = 1062, kCancel = 1170;

    // `opener` shows the backup folder in the file manager (may be null: Open Folder does nothing).
    explicit CBackupsListDlg(platform::ui::DesktopOpener* opener, QWidget* parent = nullptr);

    std::int32_t m_nTaskIndex = -1; // the task's index in g_TaskServer
    CTaskItem m_backupTask;         // a copy of it, replaced by Refresh List
    SBackupHistory m_history;       // its history as shown, read again by Refresh List
    CTaskItem m_restoreTask;        // prepared by Create Restore Task

protected:
    void OnInitDialog() override;

private:
    void SetBackupRow(int index, const QString& dateTime, const QString& files);
    void FillRows();
    // The history entry of the selected row; nothing (after `warning`) without a selection.
    std::optional<SBackupHistoryInfo> ChosenRun(const QString& warning);
    void OnOpenFolder();
    void OnRefreshList();
    void OnCreateRestoreTask();
    void Notice(const QString& text);

    platform::ui::DesktopOpener* m_opener;
    ReportList* m_listBackups;
};

// The task's history, read on a thread of its own while `window` waits (model/TaskFileLists.h);
// nothing when the user cancelled the wait.
std::optional<SBackupHistory> ReadShownHistory(QWidget* window, const CTaskItem& task);

// The Backup List command on task `taskIndex` (a copy of it in `task`): the restore task the user
// prepared, or nothing.
std::optional<CTaskItem> RunBackupsList(QWidget* parent, std::int32_t taskIndex, const CTaskItem& task,
                                        platform::ui::DesktopOpener* opener);

#pragma once
// The task list of the main window: one row per task of g_TaskServer, refreshed every second while the window
// is visible, and at once when it is shown again: only the rows whose task changed are rewritten, and the
// commands are updated only when a row changed. A click on a column header sorts the rows by that column (a
// second click reverses them); the tasks keep their order, and the commands act on the tasks of the selected
// rows. Four list styles; it carries the task, run and task-file commands. The view only reads tasks; every
// change goes through the task server and the task's own locked setters.

#include "app/ShownTaskRows.h"
#include "app/TaskCommandRules.h"
#include "model/CTaskItem.h"
#include "model/STaskListRow.h"

#include <QModelIndex>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QListView;
class QMenu;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class TaskListItem;
class TaskSheets;
namespace platform::ui {
class DesktopOpener;
}

class CQuarrowView : public QWidget {
    Q_OBJECT
public:
    static constexpr int IDT_REFRESH_TASK_LIST = 1;
    static constexpr int kRefreshPeriodMs = 1000;

    explicit CQuarrowView(QWidget* parent = nullptr);

    // The wizard and the property sheets the commands open; without them New, Edit, Properties and
    // Create Restore open nothing.
    void SetTaskSheets(TaskSheets* sheets) { m_sheets = sheets; }
    // The menu the right mouse button opens over the list.
    void SetContextMenu(QMenu* menu) { m_contextMenu = menu; }
    QMenu* ContextMenu() const { return m_contextMenu; }

    // Deletes every row and builds them anew from copies of the tasks.
    void RefreshTaskList();
    // The refresh tick: nothing while the list is hidden; otherwise RefreshChangedRows.
    void OnTimer();
    // Rewrites the rows whose task changed since they were written (all of them when the service
    // mode or the date and time formats changed) and removes rows beyond the last task; the
    // commands' enabling is due when any row changed.
    void RefreshChangedRows();

    // The width the details style needs to show every column whole.
    int ColumnsWidth() const;

    // 0 large icons, 1 details, 2 small icons, 3 list.
    void SetViewStyle(int style);
    int ViewStyle() const { return m_nViewStyle; }

    // The indexes in g_TaskServer of the tasks of the selected rows, in rising order.
    std::vector<int> SelectedTasks() const;
    // The index of the task that row shows (rows are as the list shows them, sorted or not).
    int TaskIndexOfRow(int row) const;
    STaskCommandState CommandState() const;

    // Task commands.
    void OnNewTask();
    void OnEditTask();
    void OnTaskProperties();
    void OnCopyTasks();
    void OnRenameTask();
    void OnDeleteTasks();
    void OnDeleteAllTasks();
    void OnCreateRestoreTask();
    // The backup list of the selected backup task; a restore task prepared there opens in the
    // wizard. opener shows a backup file in the file manager.
    void OnBackupList(platform::ui::DesktopOpener* opener);
    // Run and task-file commands.
    void OnStartTasks();
    void OnStopTasks();
    void OnRunImmediately();
    void OnStartAllTasks();
    void OnStopAllTasks();
    void OnSelectAllTasks();
    void OnViewLog();
    void OnSaveTaskListAs();
    void OnLoadTaskListFrom();

    // Asks the workers of the tasks to stop and waits for them to end, up to CTaskServer::kStopWait
    // in all. The wait runs beside the window, which keeps repainting with its contents greyed and
    // every command that could change the tasks disabled; after a moment a small window offers
    // Cancel, which ends the wait at once. The caller then stops the threads without a wait left
    // (a worker still running is cut off). False when the tasks went meanwhile (a session ended).
    bool WaitForTasksToStop(const std::vector<int>& indexes);
    // The index of every task of g_TaskServer, in rising order.
    static std::vector<int> AllTaskIndexes();

    // The list without the tasks whose removal was not saved has now been saved (the close's save):
    // their logs and histories go, but a file a task of the list names.
    void DeleteFilesOfSavedRemovals();
    // The list the data folder holds keeps the removed tasks (the close discards the changes): their
    // files stay.
    void KeepFilesOfUnsavedRemovals() { m_unsavedRemovals.clear(); }
    // The close steps have run: a command whose window was up meanwhile (a SIGTERM or a log-out
    // came) adds, loads and saves no task afterwards, the tasks being gone or going.
    void EndCommands() { m_commandsEnded = true; }
    // How many tasks were deleted whose removal the task list file does not hold yet.
    std::size_t UnsavedRemovalCount() const { return m_unsavedRemovals.size(); }

    QTreeWidget* List() const { return m_listTasks; }
    QListView* IconList() const { return m_iconList; }
    QTimer* RefreshTimer() const { return m_timer; }

signals:
    // The New Task command began (the task wizard follows).
    void NewTaskStarted();
    // The selection, the tasks or their states changed: the commands' enabling is due.
    void CommandStatesChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitTypeColumn();
    // Writes the row of task index when the task changed what it shows (or the row is new).
    void UpdateRowOf(int index);
    bool WriteRowIfChanged(int index);
    // Writes the texts of the row of task index (adding rows up to it when it has none yet); the
    // selection is never touched. Nothing for a negative index.
    void WriteRow(int index, const STaskListRow& row);
    // Adds a finished task from the wizard: saves, logs, selects its row and starts it.
    void AddFinishedTask(CTaskItem& task, const std::string& logText, bool alsoNewTasksFile);
    // The first cell of the row of task index; invalid when the task has no row yet.
    QModelIndex RowOfTask(int index) const;
    // Selects the rows of the tasks, and shows the last one.
    void SelectOnly(const std::vector<int>& taskIndexes);
    void StartTask(int index);
    // Stops the task's worker (WaitForTasksToStop) and marks the task stopped. The task's index
    // afterwards; -1 when it went during the wait.
    int StopTask(int index);
    // The TASK_ID of the tasks at these indexes (an index past the last task is left out).
    static std::vector<std::string> TaskIdsAt(const std::vector<int>& indexes);
    // The indexes of the tasks with these ids; nothing when one of them is gone. A box, a dialog or
    // a wait lets events run, and a session that ended meanwhile has removed every task: a command
    // holds its tasks' ids across them and finds the tasks again afterwards (FindTask for one).
    static std::optional<std::vector<int>> TaskIndexesOf(const std::vector<std::string>& ids);
    // Stops the task's worker (WaitForTasksToStop already waited), also one that is still ending
    // by itself, and marks the task stopped and to be deleted.
    void StopAndMark(int index);
    // A notice when no single row is selected or its task type is unknown; the index otherwise.
    int SheetTaskIndex(bool needStopped);
    void DeleteMarkedTasks();
    // After a change of the tasks of all users that their file did not take (the program only shows
    // them from then on), the rows show the tasks as the file holds them. wasShared: the tasks of all
    // users were edited here before the change.
    void ShowTheFilesTasksIfRefused(bool wasShared);

    QStackedWidget* m_stack;
    QTreeWidget* m_listTasks;
    QListView* m_iconList;
    QTimer* m_timer;
    QMenu* m_contextMenu = nullptr;
    TaskSheets* m_sheets = nullptr;
    int m_nViewStyle = 1;
    bool m_stopWaiting = false;   // a stop waits for task workers
    bool m_commandsEnded = false; // EndCommands
    ShownTaskRows m_shownRows;
    std::vector<TaskListItem*> m_taskRows; // the row of each task, in the tasks' order
    // The tasks removed whose removal the task list file does not hold yet (its save failed): their
    // logs and histories go once a list without them is saved.
    std::vector<CTaskItem> m_unsavedRemovals;
};

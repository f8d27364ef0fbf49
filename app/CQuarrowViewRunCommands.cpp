// The run and task-file commands of the task list: start, stop, run immediately, start all, stop
// all, select all, the task log viewer, and saving and loading task-list files.

#include "app/CQuarrowView.h"

#include "app/CTaskLogDlg.h"
#include "app/CommandBoxes.h"
#include "app/TaskListSaveAs.h"
#include "app/TaskListState.h"
#include "dialogs/SaveDataFileOrSay.h"
#include "dialogs/ServiceRunsTasksTexts.h"
#include "engine/CTaskServer.h"
#include "engine/SharedTaskListEdit.h"
#include "engine/TaskServerTaskList.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitForWork.h"

#include <QDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace {

// Marked with QT_TRANSLATE_NOOP in the CQuarrowView context so the text is extracted for
// translation; it is translated only at use, by tr(kTaskListFilter) in OnLoadTaskListFrom.
constexpr const char* kTaskListFilter = QT_TRANSLATE_NOOP("CQuarrowView", "Task Files (*.tsk)");

// Tasks that do not run here (the tasks of all users that this program edits run only in the
// service) are not run by a command, which says so instead. True when it did.
bool RefusedAsShared(QWidget* parent) {
    // When tasks run here the command goes on, so false is returned with no box shown.
    if (TasksRunHere())
        return false;
    platform::ui::MessageBox(parent, SharedTasksRunRefusedText(), platform::ui::MessageIcon::Stop);
    return true;
}

// Only a stopped task whose run type is not Manual counts as startable; a Manual task is started
// only by Run Immediately, which does not check the run type.
bool IsStartable(const CTaskItem& task) {
    return task.GetTaskStatus() == TaskStatus::Stopped &&
           task.GetAutoRunOptions().RUN_TYPE != RunType::Manual;
}

} // namespace

// Clearing run-now first makes the started thread follow the task's schedule instead of running at
// once; the caller must pass an index that exists now.
void CQuarrowView::StartTask(int index) {
    g_TaskServer.GetTask(index)->SetRunNow(0);
    g_TaskServer.StartTaskThread(index);
    UpdateRowOf(index);
}

// The ids are taken before any stop is posted so that, after the wait, each index can be checked
// against the task it meant. PostStop may yield no worker, and when none is returned there is
// nothing to wait for.
bool CQuarrowView::WaitForTasksToStop(const std::vector<int>& indexes) {
    std::vector<std::string> taskIds;
    std::vector<std::shared_ptr<CTaskWorker>> workers;
    for (int index : indexes) {
        taskIds.push_back(g_TaskServer.GetTask(index)->GetTaskId());
        if (std::shared_ptr<CTaskWorker> worker = g_TaskServer.PostStop(index))
            workers.push_back(std::move(worker));
    }
    if (!workers.empty()) {
        // Set before the wait and cleared after it, each time followed by CommandStatesChanged, so
        // the commands are disabled only while the wait runs.
        m_stopWaiting = true;
        emit CommandStatesChanged();
        platform::ui::WaitForWork(
            this,
            workers.size() == 1 ? tr("Waiting for the task to stop...")
                                : tr("Waiting for the tasks to stop..."),
            [workers] {
                // One wait shared by all, as the task server stops them.
                const auto deadline = std::chrono::steady_clock::now() + CTaskServer::kStopWait;
                // All workers share one deadline: with a kStopWait of 10 s, if the first worker
                // takes 7 s the second gets at most 3 s. The max with zero keeps a passed deadline
                // from giving a negative wait.
                for (const std::shared_ptr<CTaskWorker>& worker : workers)
                    worker->WaitForEnd(std::max(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    deadline - std::chrono::steady_clock::now()),
                                                std::chrono::milliseconds::zero()));
            });
        m_stopWaiting = false;
        emit CommandStatesChanged();
    }
    // A session that ended meanwhile has stopped and removed every task.
    for (std::size_t i = 0; i < indexes.size(); ++i)
        if (indexes[i] >= g_TaskServer.GetTaskCount() ||
            g_TaskServer.GetTask(indexes[i])->GetTaskId() != taskIds[i])
            return false;
    // Every index still holds the task whose id it held before the wait.
    return true;
}

std::vector<int> CQuarrowView::AllTaskIndexes() {
    // The vector is sized to the task count, then filled 0..count-1; with 3 tasks it is {0, 1, 2},
    // and with none it is empty.
    std::vector<int> indexes(static_cast<std::size_t>(g_TaskServer.GetTaskCount()));
    for (std::size_t i = 0; i < indexes.size(); ++i)
        indexes[i] = static_cast<int>(i);
    return indexes;
}

// An index at or past the count is dropped, so the result can hold fewer ids than indexes were
// given.
std::vector<std::string> CQuarrowView::TaskIdsAt(const std::vector<int>& indexes) {
    std::vector<std::string> ids;
    for (int index : indexes)
        if (index < g_TaskServer.GetTaskCount())
            ids.push_back(g_TaskServer.GetTask(index)->GetTaskId());
    return ids;
}

// All or nothing: the first id that FindTask cannot find makes the whole result empty, so a
// command never acts on only part of its tasks.
std::optional<std::vector<int>> CQuarrowView::TaskIndexesOf(const std::vector<std::string>& ids) {
    std::vector<int> indexes;
    for (const std::string& id : ids) {
        const int index = g_TaskServer.FindTask(id);
        if (index < 0)
            return std::nullopt;
        indexes.push_back(index);
    }
    return indexes;
}

// The id is read before the wait so the task can be found again when the wait fails.
int CQuarrowView::StopTask(int index) {
    const std::string id = g_TaskServer.GetTask(index)->GetTaskId();
    g_TaskServer.GetTask(index)->SetRunNow(0);
    // A failed wait skips the thread stop and the status change, and returns where the task is
    // now, or -1 when it is gone.
    if (!WaitForTasksToStop({index}))
        return g_TaskServer.FindTask(id);
    // No wait is left here, because WaitForTasksToStop has already waited.
    g_TaskServer.StopTaskThread(index, std::chrono::milliseconds::zero());
    g_TaskServer.GetTask(index)->SetTaskStatus(TaskStatus::Stopped);
    return index;
}

// No box or wait comes between reading the selection and starting the tasks, so the indexes are
// used as they are, with a bound check for each.
void CQuarrowView::OnStartTasks() {
    if (RefusedAsShared(this))
        return;
    for (int index : SelectedTasks()) {
        if (index >= g_TaskServer.GetTaskCount() || !IsStartable(*g_TaskServer.GetTask(index)))
            continue;
        g_TaskServer.GetTask(index)->AddLog(LogType::Information, "Start task");
        StartTask(index);
    }
    emit CommandStatesChanged();
}

void CQuarrowView::OnStopTasks() {
    // The ids are read up front: a confirmation box or a stop wait lets events run, which can move
    // or remove tasks, so each task is found again by its id.
    for (const std::string& id : TaskIdsAt(SelectedTasks())) {
        int index = g_TaskServer.FindTask(id);
        if (index < 0)
            continue;
        const std::uint8_t status = g_TaskServer.GetTask(index)->GetTaskStatus();
        if (status == TaskStatus::Stopped)
            continue;
        // A Waiting task is stopped without asking; only a Running one needs a yes.
        const bool stop =
            status == TaskStatus::Waiting ||
            (status == TaskStatus::Running &&
             AskYes(this, tr("Do you want to STOP the task (%1 -- Running) now?")
                              .arg(QString::fromStdString(g_TaskServer.GetTask(index)->GetTaskName()))));
        // The box may have let a session end, so the index is looked up again.
        index = g_TaskServer.FindTask(id);
        if (index < 0)
            continue;
        if (stop) {
            // Logged before the stop, so it lands in the log file the stop writes.
            g_TaskServer.GetTask(index)->AddLog(LogType::Information, "Stop task");
            index = StopTask(index);
        }
        // StopTask returns -1 when the task went during the wait, and such a task has no row to
        // rewrite.
        if (index >= 0)
            UpdateRowOf(index);
    }
    emit CommandStatesChanged();
}

void CQuarrowView::OnRunImmediately() {
    if (RefusedAsShared(this))
        return;
    // Running tasks are skipped; a Stopped task, a Waiting one, or one with a Manual run type may
    // be run now.
    for (const std::string& id : TaskIdsAt(SelectedTasks())) {
        int index = g_TaskServer.FindTask(id);
        if (index < 0 || g_TaskServer.GetTask(index)->GetTaskStatus() == TaskStatus::Running)
            continue;
        const bool run =
            AskYes(this, tr("Do you want to run the task (%1) now?")
                             .arg(QString::fromStdString(g_TaskServer.GetTask(index)->GetTaskName())));
        index = g_TaskServer.FindTask(id);
        if (index < 0)
            continue;
        CTaskItem* task = g_TaskServer.GetTask(index);
        if (run) {
            task->AddLog(LogType::Information, "Run task immediately");
            // Run-now is set before the thread starts, so the thread runs the task at once.
            task->SetRunNow(1);
            g_TaskServer.StartTaskThread(index);
        } else {
            // Answering no clears any run-now left on the task.
            task->SetRunNow(0);
        }
    }
    emit CommandStatesChanged();
}

void CQuarrowView::OnStartAllTasks() {
    if (RefusedAsShared(this))
        return;
    if (!AskYes(this, tr("Do you want to start all scheduled tasks now?"), true))
        return;
    // The count is read on each pass; StartTask shows no box, so the list cannot change during the
    // loop.
    for (std::int32_t i = 0; i < g_TaskServer.GetTaskCount(); ++i) {
        if (!IsStartable(*g_TaskServer.GetTask(i)))
            continue;
        g_TaskServer.GetTask(i)->AddLog(LogType::Information, "Start task");
        StartTask(i);
    }
    emit CommandStatesChanged();
}

void CQuarrowView::OnStopAllTasks() {
    if (!AskYes(this, tr("Do you want to STOP ALL tasks now?"), true))
        return;
    // Every task's id is taken before the first stop, because each stop's wait can remove tasks.
    for (const std::string& id : TaskIdsAt(AllTaskIndexes())) {
        int index = g_TaskServer.FindTask(id);
        if (index < 0)
            continue;
        const std::uint8_t status = g_TaskServer.GetTask(index)->GetTaskStatus();
        if (status == TaskStatus::Stopped)
            continue;
        // A task in any other status is not stopped, and only its row is rewritten.
        if (status == TaskStatus::Waiting || status == TaskStatus::Running) {
            index = StopTask(index);
            if (index < 0)
                continue;
            // Logged after the stop: it waits among the pending lines for the task's next log file.
            g_TaskServer.GetTask(index)->AddLog(LogType::Information, "Stop task");
        }
        // This rewrites the row so it shows the stopped status, or the current status of a task
        // that was not stopped.
        UpdateRowOf(index);
    }
    emit CommandStatesChanged();
}

void CQuarrowView::OnSelectAllTasks() {
    // Rows are added to the current selection without clearing it, and tasks that have no row yet
    // are skipped.
    QItemSelectionModel* selection = m_listTasks->selectionModel();
    for (std::int32_t i = 0; i < g_TaskServer.GetTaskCount(); ++i)
        if (const QModelIndex row = RowOfTask(i); row.isValid())
            selection->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the current row to the first row without changing the selection just made.
    if (m_listTasks->topLevelItemCount() > 0)
        selection->setCurrentIndex(m_listTasks->model()->index(0, 0), QItemSelectionModel::NoUpdate);
}

// The log shown is always that of the first selected task.
void CQuarrowView::OnViewLog() {
    const std::vector<int> selected = SelectedTasks();
    if (selected.empty() || selected.front() >= g_TaskServer.GetTaskCount()) {
        Notice(this, tr("Please choose a task."));
        return;
    }
    const int index = selected.front();
    // The log list is read from its file on a thread of its own, as a log file is, so the window
    // keeps repainting and offers Cancel however long it takes.
    const CTaskItem shown = g_TaskServer.GetTaskCopy(index);
    auto read = std::make_shared<std::vector<STaskLogListItem>>();
    // WaitForWork returns false when the wait is cancelled, and then no dialog opens.
    if (!platform::ui::WaitForWork(this, tr("Reading the task log list..."),
                                   [read, shown] { *read = ReadTaskLogList(shown); }))
        return;
    // A session that ended meanwhile has removed every task.
    if (index >= g_TaskServer.GetTaskCount() || g_TaskServer.GetTask(index)->GetTaskId() != shown.GetTaskId())
        return;
    CTaskItem* task = g_TaskServer.GetTask(index);
    // The list that was read is moved into the dialog, along with the log lines still pending.
    CTaskLogDlg dialog(index, task->GetTaskName(), task->GetPendingLog(), std::move(*read), this);
    platform::ui::RunModal(dialog);
}

void CQuarrowView::OnSaveTaskListAs() {
    const QString chosen = ChooseTaskListFileToSave(this);
    // The tasks went with a close that came while the picker was up: nothing is written.
    if (chosen.isEmpty() || m_commandsEnded)
        return;
    // The save reports its own result in a box.
    SaveTaskListToFileAndSay(this, chosen);
}

void CQuarrowView::OnLoadTaskListFrom() {
    const QString chosen =
        platform::ui::GetOpenFileName(this, tr("Load Task List From"), QDir::homePath(), tr(kTaskListFilter));
    if (chosen.isEmpty())
        return;
    if (!AskYes(this,
                tr("Do you want to LOAD a new task list from the task file?\n\nThe current task list will be "
                   "replaced."),
                true) ||
        m_commandsEnded)
        return;
    // LoadTaskList fills this signature, which is not read here.
    std::uint32_t signature = 0;
    // The refresh timer is stopped while the list is replaced, so no tick reads a half-loaded
    // list; it starts again only after RefreshTaskList has rebuilt the rows.
    m_timer->stop();
    const int loaded = LoadTaskList(chosen.toStdString(), signature);
    // The tasks of all users are saved at each change: the close saves none of them.
    if (loaded != 0 && EditsAllUsersTaskList()) {
        ApplySharedTaskListStatuses();
        SaveTaskListOrSay(this);
    }
    RefreshTaskList();
    m_timer->start(kRefreshPeriodMs);
    // A nonzero result from LoadTaskList is reported as success.
    ShowResult(this, loaded != 0, tr("Successfully loaded the task list from the file!"),
               tr("Failed to load the task list from the file!"));
}

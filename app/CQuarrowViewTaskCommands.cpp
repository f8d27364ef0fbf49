// The task commands of the task list: new, edit, properties, copy, rename, delete, delete all and
// the restore task made from a backup task.

#include "app/CQuarrowView.h"

#include "app/CRenameTaskDlg.h"
#include "app/CommandBoxes.h"
#include "app/DeleteTasksQuestion.h"
#include "app/RestoreTaskFromLatestBackup.h"
#include "app/TaskDataFiles.h"
#include "app/TaskListState.h"
#include "app/TaskSheets.h"
#include "dialogs/CBackupsListDlg.h"
#include "dialogs/SaveDataFileOrSay.h"
#include "dialogs/TaskTextBoundText.h"
#include "engine/CTaskServer.h"
#include "engine/SharedTaskListEdit.h"
#include "engine/TaskServerTaskList.h"
#include "model/DataFileNames.h"
#include "model/DataFolder.h"
#include "model/DataFolderUse.h"
#include "model/TaskCodes.h"
#include "model/TaskFileNames.h"
#include "model/TaskTimeConversion.h"
#include "platform/Clock.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitForWork.h"
#include "wizard/sheets/TaskTypeText.h"

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Written into the TASK_ID of the tasks chosen for deletion (a real id has digits only).
constexpr const char* TASK_DELETE_MARK = "##__@@--$$(([]}}";

// True when the base is taken (model/TaskFileNames.h): by a task, or by an entry in the data folder.
bool IsBaseNameTaken(const std::string& base) {
    return TaskFileBaseTaken(base, g_TaskServer.GetTaskCopies());
}

} // namespace

void CQuarrowView::StopAndMark(int index) {
    if (g_TaskServer.GetTask(index)->GetTaskStatus() != TaskStatus::Stopped ||
        g_TaskServer.HasTaskThread(index))
        g_TaskServer.StopTaskThread(index, std::chrono::milliseconds::zero());
    CTaskItem* task = g_TaskServer.GetTask(index);
    task->SetTaskStatus(TaskStatus::Stopped);
    task->SetTaskId(TASK_DELETE_MARK);
}

void CQuarrowView::ShowTheFilesTasksIfRefused(bool wasShared) {
    if (!wasShared || EditsAllUsersTaskList() || !TakeUpTaskListFile())
        return;
    // The tasks whose removal the file did not take are the file's now: their files stay.
    m_unsavedRemovals.clear();
    // Shown as at a start that finds the service running, or that finds no service to run them.
    ApplyShownTaskStatuses();
    RefreshTaskList();
}

void CQuarrowView::AddFinishedTask(CTaskItem& task, const std::string& logText, bool alsoNewTasksFile) {
    // A wizard finished after the close: the list it saved stays as it was, no task runs.
    if (m_commandsEnded)
        return;
    g_TaskServer.AddTask(task);
    const bool shared = EditsAllUsersTaskList();
    const bool saved = SaveTaskListOrSay(this);
    int index = g_TaskServer.FindTask(task.GetTaskId());
    if (index < 0)
        return;
    // Beside the task list of all users, whose logs and histories are the service's, the copy is
    // the list alone, and only of a list that was saved.
    if (alsoNewTasksFile && !shared)
        SaveTaskList(NewTasksFileIn(DataFolderPath()));
    else if (alsoNewTasksFile && saved)
        SaveTaskListFileAlone(NewTasksFileIn(DataFolderPath()));
    g_TaskServer.GetTask(index)->AddLog(LogType::Information, logText);
    UpdateRowOf(index);
    SelectOnly({index});
    CTaskItem* stored = g_TaskServer.GetTask(index);
    if (!TasksRunHere()) {
        stored->SetTaskStatus(TaskStatus::Stopped);
    } else if (task.GetAutoRunOptions().RUN_TYPE != RunType::Manual) {
        stored->SetRunNow(0);
        g_TaskServer.StartTaskThread(index);
    } else {
        const bool run = AskYes(
            this,
            tr("Do you want to run the task (%1) now?").arg(QString::fromStdString(stored->GetTaskName())));
        index = g_TaskServer.FindTask(task.GetTaskId());
        if (index < 0)
            return;
        stored = g_TaskServer.GetTask(index);
        if (run) {
            stored->SetRunNow(1);
            g_TaskServer.StartTaskThread(index);
        } else {
            stored->SetTaskStatus(TaskStatus::Stopped);
        }
    }
    UpdateRowOf(index);
    ShowTheFilesTasksIfRefused(shared);
    emit CommandStatesChanged();
}

void CQuarrowView::OnNewTask() {
    emit NewTaskStarted();
    if (!m_sheets || OnlyShowsTasks())
        return;
    CTaskItem task;
    if (m_sheets->NewTask(this, task))
        AddFinishedTask(task, "Create task", true);
}

int CQuarrowView::SheetTaskIndex(bool needStopped) {
    const std::vector<int> selected = SelectedTasks();
    if (selected.size() != 1 || selected.front() >= g_TaskServer.GetTaskCount()) {
        if (needStopped)
            Notice(this, tr("Please choose a task item."));
        return -1;
    }
    const CTaskItem* task = g_TaskServer.GetTask(selected.front());
    if (needStopped && task->GetTaskStatus() != TaskStatus::Stopped) {
        Notice(this, tr("Please STOP the task first, and then EDIT it."));
        return -1;
    }
    if (!IsTaskType(task->GetTaskType())) {
        Notice(this, tr("The type of the task (%1) is unknown, so it cannot be opened.")
                         .arg(QString::fromStdString(task->GetTaskName())));
        return -1;
    }
    return selected.front();
}

void CQuarrowView::OnEditTask() {
    const int chosen = SheetTaskIndex(true);
    if (chosen < 0 || !m_sheets)
        return;
    CTaskItem task = g_TaskServer.GetTaskCopy(chosen);
    const std::string id = task.GetTaskId();
    if (!m_sheets->EditTask(this, task))
        return;
    int index = g_TaskServer.FindTask(id);
    if (index < 0)
        return;
    const bool shared = EditsAllUsersTaskList();
    g_TaskServer.UpdateTask(index, task);
    SaveTaskListOrSay(this);
    index = g_TaskServer.FindTask(id);
    if (index < 0)
        return;
    CTaskItem* stored = g_TaskServer.GetTask(index);
    stored->AddLog(LogType::Information, "Edit task");
    UpdateRowOf(index);
    if (task.GetAutoRunOptions().RUN_TYPE == RunType::Manual || !TasksRunHere()) {
        stored->SetTaskStatus(TaskStatus::Stopped);
    } else {
        const bool start = AskYes(
            this,
            tr("Do you want to start the task (%1) now?").arg(QString::fromStdString(stored->GetTaskName())));
        index = g_TaskServer.FindTask(id);
        if (index < 0)
            return;
        if (start)
            StartTask(index);
    }
    UpdateRowOf(index);
    ShowTheFilesTasksIfRefused(shared);
    emit CommandStatesChanged();
}

void CQuarrowView::OnTaskProperties() {
    if (SelectedTasks().empty())
        return;
    // Properties shows the first selected task, whatever else is selected.
    const int index = SelectedTasks().front();
    if (index >= g_TaskServer.GetTaskCount() || !m_sheets)
        return;
    const CTaskItem task = g_TaskServer.GetTaskCopy(index);
    if (!IsTaskType(task.GetTaskType())) {
        Notice(this, tr("The type of the task (%1) is unknown, so it cannot be opened.")
                         .arg(QString::fromStdString(task.GetTaskName())));
        return;
    }
    m_sheets->ViewTask(this, task);
}

void CQuarrowView::OnCopyTasks() {
    const std::vector<int> selected = SelectedTasks();
    if (selected.empty())
        return;
    const QString question = selected.size() == 1
                                 ? tr("Do you want to copy the selected task?")
                                 : tr("Do you want to copy the %1 selected tasks?").arg(selected.size());
    const std::vector<std::string> ids = TaskIdsAt(selected);
    if (!AskYes(this, question, true))
        return;
    const std::optional<std::vector<int>> sources = TaskIndexesOf(ids);
    if (!sources)
        return;
    const bool shared = EditsAllUsersTaskList();
    std::vector<int> added;
    std::vector<std::string> originals;
    for (int from : *sources) {
        const CTaskItem original = g_TaskServer.GetTaskCopy(from);
        originals.push_back(original.GetTaskName());
        CTaskItem copy = CopyOfTask(original, DateTimeToTaskTime(platform::Clock::Now()), IsBaseNameTaken);
        added.push_back(g_TaskServer.AddTask(copy));
    }
    // A copy the task list would not hold ("_Copy" makes a name longer, each copy the list larger)
    // would make every save fail: no copy is made then.
    if (const QString over = TasksOverBoundText(g_TaskServer.GetTaskCopies()); !over.isEmpty()) {
        for (auto copy = added.rbegin(); copy != added.rend(); ++copy)
            g_TaskServer.RemoveTask(*copy);
        Notice(this, tr("The tasks are not copied. %1").arg(over));
        return;
    }
    std::vector<std::string> copies;
    for (std::size_t c = 0; c < added.size(); ++c) {
        CTaskItem* stored = g_TaskServer.GetTask(added[c]);
        stored->SetRunNow(0);
        stored->SetTaskStatus(TaskStatus::Stopped);
        stored->AddLog(LogType::Information, "Create task by Copy task " + originals[c]);
        UpdateRowOf(added[c]);
        copies.push_back(stored->GetTaskId());
    }
    SaveTaskListOrSay(this);
    const std::optional<std::vector<int>> copied = TaskIndexesOf(copies);
    if (!copied)
        return;
    SelectOnly(*copied);
    ShowTheFilesTasksIfRefused(shared);
    emit CommandStatesChanged();
}

void CQuarrowView::OnRenameTask() {
    const std::vector<int> selected = SelectedTasks();
    if (selected.empty() || selected.front() >= g_TaskServer.GetTaskCount()) {
        Notice(this, tr("Please choose a task."));
        return;
    }
    const std::string id = g_TaskServer.GetTask(selected.front())->GetTaskId();
    const std::string before = g_TaskServer.GetTask(selected.front())->GetTaskName();
    CRenameTaskDlg dialog(selected.front(), before, this);
    platform::ui::RunModal(dialog);
    int index = g_TaskServer.FindTask(id);
    if (index < 0)
        return;
    g_TaskServer.GetTask(index)->SetTaskName(dialog.TaskName());
    // The tasks of all users are saved at each change: the close saves none of them. A name their
    // file did not take is not shown.
    const bool refused = EditsAllUsersTaskList() && dialog.TaskName() != before && !SaveTaskListOrSay(this) &&
                         !EditsAllUsersTaskList();
    index = g_TaskServer.FindTask(id);
    if (index < 0)
        return;
    if (refused)
        g_TaskServer.GetTask(index)->SetTaskName(before);
    UpdateRowOf(index);
    emit CommandStatesChanged();
}

void CQuarrowView::DeleteMarkedTasks() {
    const bool shared = EditsAllUsersTaskList();
    for (std::int32_t c = 0; c < g_TaskServer.GetTaskCount();) {
        if (g_TaskServer.GetTask(c)->GetTaskId() != TASK_DELETE_MARK) {
            ++c;
            continue;
        }
        m_unsavedRemovals.push_back(g_TaskServer.GetTaskCopy(c));
        g_TaskServer.RemoveTask(c);
    }
    // The logs and history of a task go only once the list without it is saved: a list that keeps
    // it (the save failed, and the close may discard the removal) finds them there, and the
    // service may run a task of all users still. This save also takes the removals whose save failed
    // before.
    // Each log list is read from its file on a thread of its own: the window keeps repainting.
    if (SaveTaskRemovalOrSay(this)) {
        const std::vector<CTaskItem> removed = std::exchange(m_unsavedRemovals, {});
        const std::vector<CTaskItem> kept = g_TaskServer.GetTaskCopies();
        platform::ui::WaitForWork(this, tr("Deleting the logs and histories of the tasks..."),
                                  [removed, kept] { DeleteTaskFiles(removed, kept); });
    }
    RefreshChangedRows();
    ShowTheFilesTasksIfRefused(shared);
    emit CommandStatesChanged();
}

void CQuarrowView::DeleteFilesOfSavedRemovals() {
    DeleteTaskFiles(std::exchange(m_unsavedRemovals, {}), g_TaskServer.GetTaskCopies());
}

void CQuarrowView::OnDeleteTasks() {
    std::vector<int> selected = SelectedTasks();
    std::erase_if(selected, [](int index) { return index >= g_TaskServer.GetTaskCount(); });
    if (selected.empty())
        return;
    QStringList names;
    int running = 0;
    for (int index : selected) {
        names << QString::fromStdString(g_TaskServer.GetTask(index)->GetTaskName());
        running += g_TaskServer.GetTask(index)->GetTaskStatus() == TaskStatus::Running ? 1 : 0;
    }
    const std::vector<std::string> ids = TaskIdsAt(selected);
    if (!AskYes(this, DeleteTasksQuestion(names, running), true))
        return;
    const std::optional<std::vector<int>> chosen = TaskIndexesOf(ids);
    if (!chosen || !WaitForTasksToStop(*chosen))
        return;
    for (int index : *chosen)
        StopAndMark(index);
    DeleteMarkedTasks();
}

void CQuarrowView::OnDeleteAllTasks() {
    const std::int32_t count = g_TaskServer.GetTaskCount();
    int running = 0;
    for (std::int32_t i = 0; i < count; ++i)
        running += g_TaskServer.GetTask(i)->GetTaskStatus() == TaskStatus::Running ? 1 : 0;
    const std::vector<std::string> ids = TaskIdsAt(AllTaskIndexes());
    if (!AskYes(this, DeleteAllTasksQuestion(count, running), true))
        return;
    const std::optional<std::vector<int>> all = TaskIndexesOf(ids);
    if (!all || !WaitForTasksToStop(*all))
        return;
    for (std::int32_t i = 0; i < g_TaskServer.GetTaskCount(); ++i)
        StopAndMark(i);
    DeleteMarkedTasks();
}

void CQuarrowView::OnBackupList(platform::ui::DesktopOpener* opener) {
    const std::vector<int> selected = SelectedTasks();
    if (selected.size() != 1 || selected.front() >= g_TaskServer.GetTaskCount() || !m_sheets)
        return;
    const CTaskItem backupTask = g_TaskServer.GetTaskCopy(selected.front());
    if (backupTask.GetTaskType() != TaskType::BackupToSqlFiles)
        return;
    std::optional<CTaskItem> restore = RunBackupsList(this, selected.front(), backupTask, opener);
    // A restore of a task that went meanwhile (a session ended) is not added.
    if (restore && m_sheets->PrepareRestoreTask(this, *restore) &&
        g_TaskServer.FindTask(backupTask.GetTaskId()) >= 0)
        AddFinishedTask(
            *restore, "Create restore task using the selected backup of the task " + backupTask.GetTaskName(),
            false);
}

void CQuarrowView::OnCreateRestoreTask() {
    const std::vector<int> selected = SelectedTasks();
    if (selected.size() != 1 || selected.front() >= g_TaskServer.GetTaskCount() || !m_sheets)
        return;
    const CTaskItem backupTask = g_TaskServer.GetTaskCopy(selected.front());
    if (RestoreTypeOf(backupTask.GetTaskType()) == TaskType::None)
        return;
    // The history and the files it names are read on a thread of its own: the window keeps
    // repainting however long that takes.
    auto prepared = std::make_shared<CTaskItem>();
    if (!platform::ui::WaitForWork(this, tr("Reading the backup history..."), [prepared, backupTask] {
            *prepared = RestoreTaskFromLatestBackup(backupTask);
        }))
        return;
    CTaskItem restore = *prepared;
    if (m_sheets->PrepareRestoreTask(this, restore) && g_TaskServer.FindTask(backupTask.GetTaskId()) >= 0)
        AddFinishedTask(restore,
                        "Create restore task using the latest backup of the task " + backupTask.GetTaskName(),
                        false);
}

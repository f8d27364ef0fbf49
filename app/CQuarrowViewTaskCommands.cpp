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
#include "model/Globals.h"
#include "model/TaskCodes.h"
#include "model/TaskTimeConversion.h"
#include "platform/Clock.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitForWork.h"
#include "wizard/sheets/TaskTypeText.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <utility>

namespace {

// Written into the TASK_ID of the tasks chosen for deletion (a real id has digits only).
constexpr const char* TASK_DELETE_MARK = "##__@@--$$(([]}}";

// True when a task or a file in the data folder uses the file base name already.
bool IsBaseNameTaken(const std::string& base) {
    const std::string logList = base + ".log.list";
    const std::string history = base + ".his";
    for (std::int32_t i = 0; i < g_TaskServer.GetTaskCount(); ++i) {
        const CTaskItem* task = g_TaskServer.GetTask(i);
        if (BareFileName(task->GetLogListFile()) == logList ||
            BareFileName(task->GetBackupHistoryFile()) == history)
            return true;
    }
    std::error_code error;
    return std::filesystem::exists(DataFilePath(kLogsSubFolder, logList), error) ||
           std::filesystem::exists(DataFilePath(kHistorySubFolder, history), error);
}

std::vector<CTaskItem> CopiesOfAllTasks() {
    std::vector<CTaskItem> tasks;
    for (std::int32_t c = 0; c < g_TaskServer.GetTaskCount(); ++c)
        tasks.push_back(g_TaskServer.GetTaskCopy(c));
    return tasks;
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
    const int index = g_TaskServer.AddTask(task);
    const bool shared = EditsAllUsersTaskList();
    const bool saved = SaveTaskListOrSay(this);
    // Beside the task list of all users, whose logs and histories are the service's, the copy is
    // the list alone, and only of a list that was saved.
    if (alsoNewTasksFile && !shared)
        SaveTaskList(g_strDataFolder + "newtasks.tsk");
    else if (alsoNewTasksFile && saved)
        SaveTaskListFileAlone(g_strDataFolder + "newtasks.tsk");
    g_TaskServer.GetTask(index)->AddLog(LogType::Information, logText);
    UpdateRowOf(index);
    SelectOnly({index});
    CTaskItem* stored = g_TaskServer.GetTask(index);
    if (!TasksRunHere()) {
        stored->SetTaskStatus(TaskStatus::Stopped);
    } else if (task.GetAutoRunOptions().RUN_TYPE != RunType::Manual) {
        stored->SetRunNow(0);
        g_TaskServer.StartTaskThread(index);
    } else if (AskYes(this, tr("Do you want to run the task (%1) now?")
                                .arg(QString::fromStdString(stored->GetTaskName())))) {
        stored->SetRunNow(1);
        g_TaskServer.StartTaskThread(index);
    } else {
        stored->SetTaskStatus(TaskStatus::Stopped);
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
    const int index = SheetTaskIndex(true);
    if (index < 0 || !m_sheets)
        return;
    CTaskItem task = g_TaskServer.GetTaskCopy(index);
    if (!m_sheets->EditTask(this, task))
        return;
    const bool shared = EditsAllUsersTaskList();
    g_TaskServer.UpdateTask(index, task);
    SaveTaskListOrSay(this);
    CTaskItem* stored = g_TaskServer.GetTask(index);
    stored->AddLog(LogType::Information, "Edit task");
    UpdateRowOf(index);
    if (task.GetAutoRunOptions().RUN_TYPE == RunType::Manual || !TasksRunHere())
        stored->SetTaskStatus(TaskStatus::Stopped);
    else if (AskYes(this, tr("Do you want to start the task (%1) now?")
                              .arg(QString::fromStdString(stored->GetTaskName()))))
        StartTask(index);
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
    if (!AskYes(this, question, true))
        return;
    const bool shared = EditsAllUsersTaskList();
    std::vector<int> copies;
    std::vector<std::string> originals;
    for (int from : selected) {
        if (from >= g_TaskServer.GetTaskCount())
            continue;
        originals.push_back(g_TaskServer.GetTask(from)->GetTaskName());
        CTaskItem copy = CopyOfTask(g_TaskServer.GetTaskCopy(from),
                                    DateTimeToTaskTime(platform::Clock::Now()), IsBaseNameTaken);
        copies.push_back(g_TaskServer.AddTask(copy));
    }
    // A copy the task list would not hold ("_Copy" makes a name longer, each copy the list larger)
    // would make every save fail: no copy is made then.
    if (const QString over = TasksOverBoundText(CopiesOfAllTasks()); !over.isEmpty()) {
        for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy)
            g_TaskServer.RemoveTask(*copy);
        Notice(this, tr("The tasks are not copied. %1").arg(over));
        return;
    }
    for (std::size_t c = 0; c < copies.size(); ++c) {
        CTaskItem* stored = g_TaskServer.GetTask(copies[c]);
        stored->SetRunNow(0);
        stored->SetTaskStatus(TaskStatus::Stopped);
        stored->AddLog(LogType::Information, "Create task by Copy task " + originals[c]);
        UpdateRowOf(copies[c]);
    }
    SaveTaskListOrSay(this);
    SelectOnly(copies);
    ShowTheFilesTasksIfRefused(shared);
    emit CommandStatesChanged();
}

void CQuarrowView::OnRenameTask() {
    const std::vector<int> selected = SelectedTasks();
    if (selected.empty() || selected.front() >= g_TaskServer.GetTaskCount()) {
        Notice(this, tr("Please choose a task."));
        return;
    }
    const int index = selected.front();
    const std::string before = g_TaskServer.GetTask(index)->GetTaskName();
    CRenameTaskDlg dialog(index, before, this);
    platform::ui::RunModal(dialog);
    g_TaskServer.GetTask(index)->SetTaskName(dialog.TaskName());
    // The tasks of all users are saved at each change: the close saves none of them. A name their
    // file did not take is not shown.
    if (EditsAllUsersTaskList() && dialog.TaskName() != before && !SaveTaskListOrSay(this) &&
        !EditsAllUsersTaskList())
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
        const std::vector<CTaskItem> kept = CopiesOfAllTasks();
        platform::ui::WaitForWork(this, tr("Deleting the logs and histories of the tasks..."),
                                  [removed, kept] { DeleteTaskFiles(removed, kept); });
    }
    RefreshChangedRows();
    ShowTheFilesTasksIfRefused(shared);
    emit CommandStatesChanged();
}

void CQuarrowView::DeleteFilesOfSavedRemovals() {
    DeleteTaskFiles(std::exchange(m_unsavedRemovals, {}), CopiesOfAllTasks());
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
    if (!AskYes(this, DeleteTasksQuestion(names, running), true) || !WaitForTasksToStop(selected))
        return;
    for (int index : selected)
        StopAndMark(index);
    DeleteMarkedTasks();
}

void CQuarrowView::OnDeleteAllTasks() {
    const std::int32_t count = g_TaskServer.GetTaskCount();
    int running = 0;
    for (std::int32_t i = 0; i < count; ++i)
        running += g_TaskServer.GetTask(i)->GetTaskStatus() == TaskStatus::Running ? 1 : 0;
    if (!AskYes(this, DeleteAllTasksQuestion(count, running), true) || !WaitForTasksToStop(AllTaskIndexes()))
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
    if (restore && m_sheets->PrepareRestoreTask(this, *restore))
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
    if (m_sheets->PrepareRestoreTask(this, restore))
        AddFinishedTask(restore,
                        "Create restore task using the latest backup of the task " + backupTask.GetTaskName(),
                        false);
}

/*
 * Keeps the all-users task list's bytes in one place under a mutex, so that a save writes over the
 * file only while the file still holds them. Begin stores them, End drops them, and
 * SaveSharedTaskList turns the shared-file save's outcome into the edit's own outcome.
 * TakeUpTaskListFile reloads g_TaskServer from the file.
 */
#include "engine/SharedTaskListEdit.h"

#include "engine/CTaskServer.h"
#include "engine/RunnerRules.h"
#include "engine/TaskServerTaskList.h"
#include "model/DataFolderUse.h"
#include "model/TaskListFileFormat.h"

#include <mutex>
#include <vector>

namespace {

std::mutex g_EditLock;
DataFileAsRead g_LastWritten; // guarded by g_EditLock: the file as last read or written

} // namespace

void BeginSharedTaskListEdit(DataFileAsRead readAs) {
    std::lock_guard lock(g_EditLock);
    g_LastWritten = std::move(readAs);
}

void EndSharedTaskListEdit() {
    std::lock_guard lock(g_EditLock);
    g_LastWritten = {};
}

DataFileAsRead ReadTaskListFileNow() {
    return DataFileNow(TaskListFilePath());
}

SharedListSaveResult SaveSharedTaskList() {
    SharedListSaveResult result;
    std::lock_guard lock(g_EditLock);
    // Once the program no longer edits the list, nothing is written and the caller is told that
    // the file changed elsewhere.
    if (!EditsAllUsersTaskList()) {
        result.outcome = SharedListSave::ChangedElsewhere;
        return result;
    }
    const SharedFileSaveResult save =
        SaveOverWhatWasRead(DataFolderPath(), TaskListFilePath(), g_LastWritten,
                            [] { return SaveTaskListFileAlone(TaskListFilePath()) != 0; });
    switch (save.outcome) {
    case SharedFileSave::Saved:
        result.outcome = SharedListSave::Saved;
        break;
    case SharedFileSave::FolderHeld:
        result.holder = save.holder;
        // The holder is told apart: this folder's dvnsvc lock gives ServiceRuns, and any other
        // program gives OtherHolds.
        result.outcome =
            platform::RunnerLock::IsRunnerOfThisFolder(save.holder, RunnerLockName(Runner::Service))
                ? SharedListSave::ServiceRuns
                : SharedListSave::OtherHolds;
        break;
    case SharedFileSave::ChangedElsewhere:
        result.outcome = SharedListSave::ChangedElsewhere;
        break;
    case SharedFileSave::NotWritten:
        break;
    }
    return result;
}

bool TakeUpTaskListFile() {
    std::vector<CTaskItem> tasks;
    // A failed read matters only when the file exists, so an absent file leaves no tasks. The
    // tasks are removed only after this check, so a real failure keeps them.
    if (!ReadTaskListFile(TaskListFilePath(), tasks) &&
        ReadTaskListFileNow().state != DataFileAsRead::State::Absent)
        return false;
    g_TaskServer.RemoveAllTasks();
    for (CTaskItem& task : tasks)
        g_TaskServer.AddTask(task);
    return true;
}

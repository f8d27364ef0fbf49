#include "engine/SharedTaskListEdit.h"

#include "engine/RunnerStart.h"
#include "engine/TaskServerTaskList.h"
#include "model/DataFileFrame.h"
#include "model/Globals.h"
#include "model/TaskListFileFormat.h"

#include <mutex>

namespace {

std::mutex g_EditLock;
bool g_Edited = false;                    // guarded by g_EditLock
std::optional<std::string> g_LastWritten; // guarded by g_EditLock: the file as last read or written

} // namespace

void BeginSharedTaskListEdit(std::optional<std::string> readAs) {
    std::lock_guard lock(g_EditLock);
    g_Edited = true;
    g_LastWritten = std::move(readAs);
}

void EndSharedTaskListEdit() {
    std::lock_guard lock(g_EditLock);
    g_Edited = false;
    g_LastWritten.reset();
}

bool IsSharedTaskListEdited() {
    std::lock_guard lock(g_EditLock);
    return g_Edited;
}

std::optional<std::string> ReadTaskListFileBytes() {
    std::string bytes;
    if (!ReadDataFileBytes(TaskListFilePath(), bytes))
        return std::nullopt;
    return bytes;
}

SharedListSaveResult SaveSharedTaskList() {
    SharedListSaveResult result;
    platform::RunnerLock folder;
    if (!folder.Acquire(g_strDataFolder, kSharedListEditorName)) {
        if (folder.FailureReason() != 0)
            return result;
        result.holder = platform::RunnerLock::CurrentHolder(g_strDataFolder);
        result.outcome = result.holder.name == RunnerLockName(Runner::Service)
                             ? SharedListSave::ServiceRuns
                             : SharedListSave::ChangedElsewhere;
        return result;
    }
    std::lock_guard lock(g_EditLock);
    if (!g_Edited || ReadTaskListFileBytes() != g_LastWritten) {
        result.outcome = SharedListSave::ChangedElsewhere;
        return result;
    }
    if (SaveTaskListFileAlone(TaskListFilePath()) == 0)
        return result;
    g_LastWritten = ReadTaskListFileBytes();
    result.outcome = SharedListSave::Saved;
    return result;
}

#include "service/ServiceRunner.h"

#include "engine/CTaskServer.h"
#include "engine/TaskListFile.h"
#include "legacy/LoadDataFiles.h"
#include "model/AppFolders.h"
#include "model/Globals.h"
#include "model/ServiceLog.h"
#include "platform/AtomicFile.h"
#include "platform/RunnerLock.h"

#include <cstdint>
#include <filesystem>

namespace {

std::string TaskListPath() {
    return g_strDataFolder + "tasks_pro.tsk";
}

bool PrepareDataFolder(const std::string& dataFolder) {
    std::string folder = dataFolder;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error))
        return false;
    g_strDataFolder = folder;
    for (const char* sub : {"Data", "Logs", "History"})
        platform::CreateFolder(folder + sub);
    return true;
}

// Loads "tasks_pro.tsk" into the task server; false when a file exists that cannot be read (it is
// then kept as it is, and no task runs).
bool LoadTasks() {
    if (!std::filesystem::exists(TaskListPath()))
        return true;
    std::uint32_t signature = 0;
    return LoadTaskList(TaskListPath(), signature) != 0;
}

} // namespace

int RunTaskService(const std::string& dataFolder, const std::function<void()>& waitForStop) {
    if (!PrepareDataFolder(dataFolder))
        return kServiceFailed;
    platform::RunnerLock lock;
    if (!lock.Acquire(g_strDataFolder, "dvnsvc")) {
        const platform::RunnerLock::Holder holder = platform::RunnerLock::CurrentHolder(g_strDataFolder);
        WriteServiceLog("Dorvane Service did not start: the tasks of " + g_strDataFolder +
                        " are run by " + (holder.name.empty() ? "another program" : holder.name) +
                        (holder.pid > 0 ? " (process " + std::to_string(holder.pid) + ")" : "") + ".");
        return kServiceLockHeld;
    }
    WriteServiceLog("Dorvane Service started.");
    LoadSystemOptions();
    if (!LoadTasks()) {
        WriteServiceLog("Dorvane Service stopped: failed to load the task list " + TaskListPath() + ".");
        return kServiceFailed;
    }
    if (g_TaskServer.StartAll() != CTaskServer::kSuccess) {
        WriteServiceLog("Dorvane Service stopped: failed to initialization Task Server!");
        g_TaskServer.RemoveAllTasks();
        return kServiceFailed;
    }
    waitForStop();
    // Stopped before saving, so that the log lines the stop writes reach the saved log lists.
    g_TaskServer.StopAllThreads();
    const bool saved = SaveTaskList(TaskListPath()) != 0;
    g_TaskServer.RemoveAllTasks();
    WriteServiceLog(saved ? "Dorvane Service stopped."
                          : "Dorvane Service stopped, but failed to save the task list " + TaskListPath() + ".");
    return saved ? kServiceStopped : kServiceFailed;
}

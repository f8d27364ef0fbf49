#include "service/ServiceRunner.h"

#include "engine/CTaskServer.h"
#include "engine/ClearInterruptedRuns.h"
#include "engine/TaskServerTaskList.h"
#include "engine/UnreadOptionsWarning.h"
#include "legacy/LoadDataFiles.h"
#include "model/AppFolders.h"
#include "model/DataFolderRights.h"
#include "model/Globals.h"
#include "model/ServiceLog.h"
#include "model/TaskListFileFormat.h"
#include "platform/AtomicFile.h"
#include "platform/RunnerLock.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

// The one line of a data folder the service cannot work in (no service.log can be written there).
int RefuseFolder(const std::string& folder, const std::string& what, int error) {
    std::fprintf(stderr, "dvnsvc: the data folder %s %s: %s\n", folder.c_str(), what.c_str(),
                 std::strerror(error));
    return kServiceFailed;
}

// Makes the data folder (private to the user, as every level made for it), settles g_strDataFolder
// and the rights the service uses there (model/DataFolderRights.h), and makes the sub-folders; false,
// after the line on standard error, when it cannot be made or written or the rights cannot be
// settled.
bool PrepareDataFolder(const std::string& dataFolder) {
    std::string folder = dataFolder;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    if (!platform::CreateFolderPath(folder)) {
        RefuseFolder(folder, "cannot be made", errno);
        return false;
    }
    g_strDataFolder = folder;
    if (std::string problem; !SettleDataFolderRights("Dorvane Service", problem)) {
        std::fprintf(stderr, "dvnsvc: %s\n", problem.c_str());
        return false;
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        RefuseFolder(folder, "cannot be written", errno);
        return false;
    }
    for (const char* sub : {"Data", "Logs", "History"})
        platform::CreateFolder(folder + sub);
    return true;
}

// Loads "tasks_pro.tsk" into the task server; false when a file exists that cannot be read (it is
// then kept as it is, and no task runs).
bool LoadTasks() {
    if (!std::filesystem::exists(TaskListFilePath()))
        return true;
    std::uint32_t signature = 0;
    return LoadTaskList(TaskListFilePath(), signature) != 0;
}

} // namespace

int RunTaskService(const std::string& dataFolder, const std::function<void()>& waitForStop) {
    if (!PrepareDataFolder(dataFolder))
        return kServiceFailed;
    platform::RunnerLock lock;
    if (!lock.Acquire(g_strDataFolder, "dvnsvc")) {
        if (lock.FailureReason() != 0)
            return RefuseFolder(g_strDataFolder, "cannot be written", lock.FailureReason());
        const platform::RunnerLock::Holder holder = platform::RunnerLock::CurrentHolder(g_strDataFolder);
        WriteServiceLog("Dorvane Service did not start: the tasks of " + g_strDataFolder + " are run by " +
                        (holder.name.empty() ? "another program" : holder.name) +
                        (holder.pid > 0 ? " (process " + std::to_string(holder.pid) + ")" : "") + ".");
        return kServiceLockHeld;
    }
    WriteServiceLog("Dorvane Service started.");
    LoadSystemOptions();
    const bool tasksLoaded = LoadTasks();
    if (const SUnreadFileKept options = WarnOfUnreadOptions(); options.unread)
        WriteServiceLog(UnreadOptionsLine(options));
    if (!tasksLoaded) {
        WriteServiceLog("Dorvane Service stopped: failed to load the task list " + TaskListFilePath() + ".");
        return kServiceFailed;
    }
    ClearInterruptedRuns();
    if (g_TaskServer.StartAll() != CTaskServer::kSuccess) {
        WriteServiceLog("Dorvane Service stopped: failed to initialization Task Server!");
        g_TaskServer.RemoveAllTasks();
        return kServiceFailed;
    }
    waitForStop();
    // Stopped before saving, so that the log lines the stop writes reach the saved log lists.
    g_TaskServer.StopAllThreads(StopCause::System);
    const bool saved = SaveTaskList(TaskListFilePath()) != 0;
    g_TaskServer.RemoveAllTasks();
    // A worker that had to be revoked ends by itself: waited for while the folder is still held.
    g_TaskServer.Shutdown();
    WriteServiceLog(saved ? "Dorvane Service stopped."
                          : "Dorvane Service stopped, but failed to save the task list " +
                                TaskListFilePath() + ".");
    return saved ? kServiceStopped : kServiceFailed;
}

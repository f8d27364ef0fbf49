/*
 * Carries out the data-file steps of a runner's start on g_TaskServer and the global options. It
 * finds a data file another program holds, then reads the options, the server list and the task
 * list, or dorvane-run's one task instead. It keeps unread files aside, warning in every task's
 * log, and rewrites older layouts. The reads come first, because KeepUnreadFilesAside logs into
 * the loaded tasks and ConvertOlderFiles takes their results.
 */
#include "engine/StartDataFiles.h"

#include "engine/CTaskServer.h"
#include "engine/TaskServerTaskList.h"
#include "legacy/LoadDataFiles.h"
#include "legacy/RewriteInCurrentFormat.h"
#include "model/DataFileFrame.h"
#include "model/DataFolderUse.h"
#include "model/DefaultBackupFolder.h"
#include "model/Globals.h"
#include "model/ServerListFile.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"
#include "model/TaskListFileFormat.h"
#include "platform/TestHook.h"

#include <cstdint>
#include <utility>

namespace {

platform::TestHook<> g_beforeDataFilesRead;

// The first of the start's data files of which held(path) is true, with its holder.
std::optional<SHeldDataFile> FirstDataFile(bool (*held)(const std::string&)) {
    // When several files are held, this order names the task list first, then the options, then
    // the server list.
    for (const std::string& path : {TaskListFilePath(), SystemOptionsFilePath(), ServerListFilePath()})
        if (held(path))
            return SHeldDataFile{path, platform::RunnerLock::HolderOfFile(path)};
    return std::nullopt;
}

} // namespace

std::optional<SHeldDataFile> HeldDataFile() {
    return FirstDataFile(IsDataFileHeld);
}

std::optional<SHeldDataFile> DataFileHeldAtRead() {
    return FirstDataFile(WasDataFileHeldAtRead);
}

void SetBeforeDataFilesReadHook(std::function<void()> hook) {
    g_beforeDataFilesRead.Set(std::move(hook));
}

void RunBeforeDataFilesReadHook() {
    g_beforeDataFilesRead.Run();
}

SFilesRead ReadDataFiles() {
    SFilesRead read;
    read.options = LoadSystemOptions() == 1;
    // The backup folder is settled right after the options load, even a failed one, so an empty
    // option becomes the data folder's default.
    g_SystemOptions.BACKUP_FOLDER = BackupFolderOption(g_SystemOptions.BACKUP_FOLDER, DataFolderPath());
    read.servers = LoadServerList() == 1;
    std::uint32_t signature = 0;
    // A task list that loads but holds no task counts as not read.
    read.taskList = LoadTaskList(TaskListFilePath(), signature) == 1 && g_TaskServer.GetTaskCount() > 0;
    return read;
}

std::vector<STaskLogListItem> ReadOneTask(const CTaskItem& given) {
    // The given task is copied, so the caller's stays unchanged; its log list is read before the
    // task joins g_TaskServer, giving the list as it was before this run.
    CTaskItem task = given;
    std::vector<STaskLogListItem> before = ReadTaskLogList(task);
    g_TaskServer.AddTask(task);
    return before;
}

SUnreadDataFiles KeepUnreadFilesAside() {
    SUnreadDataFiles unread;
    unread.taskList = KeepUnreadFileAsideNow(TaskListFilePath());
    unread.options = KeepUnreadFileAsideNow(SystemOptionsFilePath());
    unread.servers = KeepUnreadFileAsideNow(ServerListFilePath());
    // Every loaded task gets the same line, so each task's log shows that default options are in
    // use.
    if (unread.options.unread) {
        const std::string line = UnreadOptionsLine(unread.options);
        for (std::int32_t i = 0; i < g_TaskServer.GetTaskCount(); ++i)
            g_TaskServer.GetTask(i)->AddLog(LogType::Warning, line);
    }
    return unread;
}

// What the start of a runner that only shows the tasks says of the files it could not read: their
// notes, no copies.
SUnreadDataFiles UnreadFilesAsTheyAre() {
    SUnreadDataFiles unread;
    // Only the unread notes are set; keptAs stays empty, as nothing is copied.
    unread.taskList.unread = IsUnreadDataFile(TaskListFilePath());
    unread.options.unread = IsUnreadDataFile(SystemOptionsFilePath());
    unread.servers.unread = IsUnreadDataFile(ServerListFilePath());
    return unread;
}

void ConvertOlderFiles(const SFilesRead& read) {
    ConvertSystemOptionsFile(read.options);
    RewriteInCurrentFormat(ServerListFilePath(), read.servers, SaveServerList);
    RewriteInCurrentFormat(TaskListFilePath(), read.taskList,
                           [] { return SaveTaskList(TaskListFilePath()); });
}

std::string UnreadOptionsLine(const SUnreadFileKept& kept) {
    return "Failed to read the options file " + SystemOptionsFilePath() +
           "! The default options are used, so no failure notice is sent. " +
           (kept.keptAs.empty() ? std::string("No copy of the file could be kept, so it is not written over.")
                                : "The file is kept as " + kept.keptAs + ".");
}

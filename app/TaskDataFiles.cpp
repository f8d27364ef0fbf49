/*
 * Deletes the files that removed tasks leave in the Logs and History sub-folders, and makes task
 * copies with files of their own. DeleteTaskFiles first gathers every path a kept task still
 * names. It then deletes each path of a removed task that is not in that set through
 * DeleteRegularFile, which refuses anything but an existing regular file.
 */
#include "app/TaskDataFiles.h"

#include "model/DataFileNames.h"
#include "model/DataFolder.h"
#include "model/DataFolderUse.h"
#include "model/TaskFileLists.h"
#include "model/TaskFileNames.h"

#include <set>
#include <sys/stat.h>
#include <unistd.h>

bool DeleteRegularFile(const std::string& path) {
    struct stat status {};
    // lstat rather than stat, so a link is seen as a link and not followed; an empty path, a path
    // IsLeftUnwritten reports, or a missing or non-regular file gives false.
    if (path.empty() || IsLeftUnwritten(path) || ::lstat(path.c_str(), &status) != 0 ||
        !S_ISREG(status.st_mode))
        return false;
    return ::unlink(path.c_str()) == 0;
}

void DeleteTaskFiles(const std::vector<CTaskItem>& removed, const std::vector<CTaskItem>& kept) {
    // Filled from the kept tasks first, so a file a removed task shares with a kept one survives;
    // paths match as the exact strings DataFilePath returns.
    std::set<std::string> named;
    for (const CTaskItem& task : kept) {
        for (const STaskLogListItem& entry : ReadTaskLogList(task))
            named.insert(DataFilePath(kLogsSubFolder, entry.FILE_NAME));
        named.insert(DataFilePath(kHistorySubFolder, task.GetBackupHistoryFile()));
    }
    const auto deleteUnnamed = [&named](const std::string& path) {
        if (!named.contains(path))
            DeleteRegularFile(path);
    };
    for (const CTaskItem& task : removed) {
        for (const STaskLogListItem& entry : ReadTaskLogList(task))
            deleteUnnamed(DataFilePath(kLogsSubFolder, entry.FILE_NAME));
        deleteUnnamed(DataFilePath(kHistorySubFolder, task.GetBackupHistoryFile()));
    }
}

CTaskItem CopyOfTask(const CTaskItem& task, const STaskTime& created,
                     const std::function<bool(const std::string& base)>& taken) {
    CTaskItem copy(task);
    const std::string name = task.GetTaskName() + "_Copy";
    copy.SetTaskName(name);
    copy.SetCreateTime(created);
    // FreeTaskFileBase gets the new name (for example "Nightly_Copy") and the creation time, and
    // asks taken which bases are already in use.
    SetTaskFileBase(copy, FreeTaskFileBase(name, created, taken));
    copy.SetBackupHistory({});
    copy.SetLogList({});
    copy.m_HistoryHeld = copy.m_LogListHeld = false; // its own files: none yet
    copy.TakePendingLog();
    return copy;
}

/*
 * Walks the loaded task list once, collecting from each task the folders where its runs keep
 * private work folders, each with the prefix its runs use, and its export folder for aside files,
 * and reporting any run mark left behind. Abandoned folders and aside files are removed only after
 * that walk. Sets merge folders shared by several tasks, so each folder with its prefix is scanned
 * once. The system temporary folder is also scanned for restore work folders, whatever the tasks
 * hold.
 */
#include "engine/ClearInterruptedRuns.h"

#include "engine/CRunMarker.h"
#include "engine/CTaskServer.h"
#include "engine/StagingFolderNames.h"
#include "engine/WritePendingTaskLog.h"
#include "model/TaskCodes.h"
#include "platform/AbandonedAsideFiles.h"
#include "platform/TemporaryFolder.h"

#include <filesystem>
#include <set>
#include <unistd.h>

namespace {

// The part of a path up to and including its last slash, so "/d/b.sql" gives "/d/"; a bare name
// gives empty, and callers add no empty folder.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The folders where the task's runs make their private folders, with the prefix of each.
std::set<std::pair<std::string, std::string>> WorkFolders(const CTaskItem& task) {
    std::set<std::pair<std::string, std::string>> folders;
    auto lock = task.Lock();
    const SBackupOptions& backup = task.BACKUP_OPTIONS;
    if (!backup.DIRECTORY.empty())
        folders.emplace(backup.DIRECTORY, kBackupStagingPrefix);
    // A run's own sub-folder holds its files too.
    if (!backup.DIRECTORY.empty() && backup.NEW_SUB_DIR == 1) {
        // A listing error ends the scan quietly and keeps the sub-folders found before it;
        // symbolic links to folders are skipped.
        std::error_code error;
        for (std::filesystem::directory_iterator it(backup.DIRECTORY, error), end; !error && it != end;
             it.increment(error))
            if (it->is_directory(error) && !it->is_symlink(error))
                folders.emplace(it->path().string(), kBackupStagingPrefix);
    }
    if (!FolderOf(backup.BACKUP_FILE).empty())
        folders.emplace(FolderOf(backup.BACKUP_FILE), kBackupStagingPrefix);
    for (const SFileInfo& file : task.RESTORE_FILES.ARRAY_RESTORE_FILES)
        if (!FolderOf(file.FILE_PATH).empty())
            folders.emplace(FolderOf(file.FILE_PATH), kRestoreWorkPrefix);
    return folders;
}

// The folder where the task's runs write files aside (an export's files until they are whole);
// empty when it has none.
std::string AsideFolder(const CTaskItem& task) {
    auto lock = task.Lock();
    return task.TASK_TYPE == TaskType::ExportTables ? task.EXPORT_OPTIONS.EXPORT_DIRECTORY : std::string();
}

void ReportInterruptedRun(CTaskItem& task) {
    const std::string mark = CRunMarker::PathFor(task);
    // No path for a mark, or no mark at that path, means there is nothing to report.
    if (mark.empty() || ::access(mark.c_str(), F_OK) != 0)
        return;
    const std::string started = CRunMarker::StartTimeIn(mark);
    task.AddLog(LogType::Error, "The run started " +
                                    (started.empty() ? std::string() : "at " + started + " ") +
                                    "was interrupted: its program ended before the run did!");
    // The mark is removed only once the log is written, so after a failed write it is reported
    // again at the next start.
    if (WritePendingTaskLog(task))
        ::unlink(mark.c_str());
}

} // namespace

void ClearInterruptedRuns() {
    // The empty folder entry stands for the system temporary folder, looked up only when the
    // folders are removed.
    std::set<std::pair<std::string, std::string>> folders{{std::string(), kRestoreWorkPrefix}};
    std::set<std::string> asideFolders;
    const std::int32_t count = g_TaskServer.GetTaskCount();
    for (std::int32_t i = 0; i < count; ++i) {
        CTaskItem& task = *g_TaskServer.GetTask(i);
        folders.merge(WorkFolders(task));
        if (const std::string folder = AsideFolder(task); !folder.empty())
            asideFolders.insert(folder);
        ReportInterruptedRun(task);
    }
    std::error_code error;
    for (const auto& [folder, prefix] : folders)
        platform::TemporaryFolder::RemoveAbandoned(
            folder.empty() ? std::filesystem::temp_directory_path(error).string() : folder, prefix);
    for (const std::string& folder : asideFolders)
        platform::RemoveAbandonedAsideFiles(folder);
}

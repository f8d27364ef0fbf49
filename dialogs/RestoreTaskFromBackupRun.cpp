/*
 * Builds a restore task from one backup run. Both file readers open a descriptor, either with a
 * plain open or through OpenOwnBackupFile for paths listed in the history. They hand it to
 * RestoreFileOf, which checks the open file and fills an SFileInfo. RestoreTaskFromBackup collects
 * the readable files of the run and sets up the restore task around them.
 */
#include "dialogs/RestoreTaskFromBackupRun.h"

#include "model/OwnBackupPlaces.h"
#include "model/TaskCodes.h"
#include "model/TaskFieldBounds.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace {

// The file as a restore lists it, from its descriptor (closed here); nothing for no regular file.
std::optional<SFileInfo> RestoreFileOf(int descriptor, const std::string& path) {
    if (descriptor < 0)
        return std::nullopt;
    struct stat status {};
    // The status comes from the open descriptor rather than from the path a second time, so the
    // file checked is the file that was opened; the descriptor is closed whether or not fstat
    // succeeds.
    const bool read = fstat(descriptor, &status) == 0;
    close(descriptor);
    if (!read || !S_ISREG(status.st_mode))
        return std::nullopt;

    SFileInfo file;
    file.FILE_TYPE = RestoreFileTypeOfPath(path);
    const std::size_t slash = path.find_last_of('/');
    // The name is the part after the last '/', so "/backups/db.sql" gives "db.sql"; a path without
    // a '/' is its own name.
    file.FILE_NAME = slash == std::string::npos ? path : path.substr(slash + 1);
    file.FILE_PATH = path;
    file.FILE_SIZE = static_cast<std::uint64_t>(status.st_size);
    std::tm local{};
    if (localtime_r(&status.st_mtime, &local)) {
        // struct tm counts years from 1900 and months and weekdays from 0; here MONTH runs 1..12
        // and DAY_OF_WEEK runs 1..7, with Sunday as 1.
        file.YEAR = local.tm_year + 1900;
        file.MONTH = local.tm_mon + 1;
        file.DAY = local.tm_mday;
        file.HOUR = local.tm_hour;
        file.MINUTE = local.tm_min;
        file.SECOND = local.tm_sec;
        file.DAY_OF_WEEK = local.tm_wday + 1;
    } else {
        // Without a local time the three time fields become -1, while the date fields keep
        // SFileInfo's defaults.
        file.HOUR = file.MINUTE = file.SECOND = -1;
    }
    return file;
}

} // namespace

std::optional<SFileInfo> ReadRestoreFile(const std::string& path) {
    // Never waits for a FIFO or a device that has the name: only a regular file is taken.
    return RestoreFileOf(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), path);
}

std::optional<SFileInfo> ReadListedBackupFile(const std::string& path, const SBackupOptions& options) {
    return RestoreFileOf(OpenOwnBackupFile(path, options), path);
}

std::string RestoreTaskName(const std::string& backupTaskName) {
    return TextCutToRoom("Restore_" + backupTaskName, MostTaskTextBytes("TASK_NAME"));
}

std::optional<CTaskItem> RestoreTaskFromBackup(const CTaskItem& backupTask, const SBackupHistoryInfo& run) {
    SRestoreFiles files;
    for (const std::string& path : run.BACKUP_FILES) {
        // Files that can no longer be read are skipped without notice, and the rest keep the run's
        // order.
        if (std::optional<SFileInfo> file = ReadListedBackupFile(path, backupTask.GetBackupOptions()))
            files.ARRAY_RESTORE_FILES.push_back(*file);
    }
    if (files.ARRAY_RESTORE_FILES.empty())
        return std::nullopt;
    // SUM_FILES is set to the number of files collected.
    files.SUM_FILES = static_cast<std::int32_t>(files.ARRAY_RESTORE_FILES.size());
    files.RESTORE_ZIP_PASSWORD = backupTask.GetBackupOptions().ZIP_PASSWORD;

    CTaskItem restore;
    restore.SetRestoreFiles(files);
    restore.SetTaskName(RestoreTaskName(backupTask.GetTaskName()));
    restore.SetTaskType(TaskType::RestoreFromFiles);
    // The server the backup was taken from becomes the restore's destination.
    restore.SetDestMySQLServer(backupTask.GetSourceMySQLServer());
    return restore;
}

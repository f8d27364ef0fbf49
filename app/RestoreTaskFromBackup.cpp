/*
 * Builds a restore task from a backup task. The latest run's listed files, where they can be
 * opened, become the restore file list with size and local modification time. The task type is
 * mapped from the backup type, the name is prefixed, and the source and destination servers are
 * swapped.
 */
#include "app/RestoreTaskFromBackup.h"

#include "model/DataFolder.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::uint8_t RestoreFileType(const std::string& path) {
    // Only the last three characters are examined, lowercased. For example, "dump.SQL" gives "sql"
    // (0), and "a.tar.gz" gives ".gz" (1). A path shorter than three characters is taken whole.
    std::string tail = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (tail == "sql")
        return 0;
    if (tail == ".gz")
        return 1;
    if (tail == ".7z")
        return 2;
    if (tail == "zip")
        return 3;
    // Any other ending, including a bare "gz" without its dot, gets 101.
    return 101;
}

} // namespace

std::optional<SFileInfo> RestoreFileOf(const std::string& path) {
    // The file is opened and then fstat'ed through the same descriptor. A path that cannot be
    // opened is left out of the list rather than listed with no data.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    const bool known = ::fstat(fd, &status) == 0;
    ::close(fd);
    if (!known)
        return std::nullopt;
    SFileInfo file;
    file.FILE_TYPE = RestoreFileType(path);
    file.FILE_NAME = BareFileName(path);
    file.FILE_PATH = path;
    file.FILE_SIZE = static_cast<std::uint64_t>(status.st_size);
    std::tm local{};
    // If localtime_r fails, the date fields keep their defaults and the three time fields are set
    // to -1.
    if (localtime_r(&status.st_mtime, &local)) {
        file.YEAR = local.tm_year + 1900;
        file.MONTH = local.tm_mon + 1;
        file.DAY = local.tm_mday;
        file.HOUR = local.tm_hour;
        file.MINUTE = local.tm_min;
        file.SECOND = local.tm_sec;
        // tm_wday runs from 0 for Sunday, so DAY_OF_WEEK runs from 1 for Sunday to 7 for Saturday.
        file.DAY_OF_WEEK = local.tm_wday + 1;
    } else {
        file.HOUR = file.MINUTE = file.SECOND = -1;
    }
    return file;
}

std::uint8_t RestoreTypeOf(std::uint8_t backupType) {
    // Types 1, 2 and 3 become 6, 7 and 8; every other type becomes 0.
    return backupType >= 1 && backupType <= 3 ? std::uint8_t(backupType + 5) : 0;
}

CTaskItem RestoreTaskFromLatestBackup(const CTaskItem& backupTask) {
    CTaskItem restore;
    SRestoreFiles files;
    const SBackupHistory history = backupTask.GetBackupHistory();
    // Only the newest run (the last history entry) is read. With no history the file list stays
    // empty and SUM_FILES is 0.
    if (!history.ARRAY_BACKUP_HISTORY.empty())
        for (const std::string& path : history.ARRAY_BACKUP_HISTORY.back().BACKUP_FILES)
            if (std::optional<SFileInfo> file = RestoreFileOf(path))
                files.ARRAY_RESTORE_FILES.push_back(*file);
    files.SUM_FILES = std::int32_t(files.ARRAY_RESTORE_FILES.size());
    restore.SetRestoreFiles(files);
    restore.SetTaskType(RestoreTypeOf(backupTask.GetTaskType()));
    restore.SetTaskName("Restore_" + backupTask.GetTaskName());
    // The backup's destination becomes the restore's source, and its source becomes the restore's
    // destination.
    restore.SetSourceMySQLServer(backupTask.GetDestMySQLServer());
    restore.SetDestMySQLServer(backupTask.GetSourceMySQLServer());
    restore.SetBackupOptions(backupTask.GetBackupOptions());
    return restore;
}

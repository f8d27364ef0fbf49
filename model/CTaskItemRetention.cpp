// Backup retention: the keep settings applied to a task's backup history.

#include "model/CTaskItem.h"
#include "model/HistoryElements.h"
#include "model/OldestOverLimit.h"
#include "model/OwnBackupPlaces.h"
#include "model/TaskCodes.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::DateTime;

namespace {

// An entry whose time fields name no real date and time has no age and is kept.
bool IsOlderThan(const SBackupHistoryInfo& entry, std::int32_t days) {
    const DateTime time = DateTime::FromParts(entry.BACKUP_YEAR, entry.BACKUP_MONTH, entry.BACKUP_DAY,
                                              entry.BACKUP_HOUR, entry.BACKUP_MINUTE, entry.BACKUP_SECOND);
    const DateTime now = platform::Clock::Now();
    return time.IsValid() && now.IsValid() && (now - time).WholeDays() >= days;
}

// Which entries have expired. A keep time of 0 or less keeps everything, as does any other type.
// The newest entry is always kept: a clock set wrong (a dead battery, a restored machine) makes
// every entry look old, and the newest backup must survive it.
std::vector<bool> ExpiredEntries(const std::vector<SBackupHistoryInfo>& entries,
                                 const SBackupOptions& options) {
    std::vector<bool> expired(entries.size(), false);
    const std::int32_t keep = options.KEEP_TIME;
    if (keep <= 0 || entries.empty())
        return expired;
    if (options.KEEP_TYPE == KeepType::YoungerThanDays) {
        for (std::size_t i = 0; i + 1 < entries.size(); ++i)
            expired[i] = IsOlderThan(entries[i], keep);
    } else if (options.KEEP_TYPE == KeepType::NewestCopies &&
               entries.size() > static_cast<std::size_t>(keep)) {
        std::fill_n(expired.begin(), entries.size() - static_cast<std::size_t>(keep), true);
    }
    return expired;
}

// A path in the form in which it is compared with the paths that kept entries still list.
std::string ComparablePath(const std::string& path) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(path, error);
    return error ? fs::path(path).lexically_normal().string() : canonical.string();
}

// Deletes the place when it is of the given kind (a regular file, or an empty folder), never
// through a link. False when something else has the name, or lies behind a link; a place already
// gone, or a sub-folder that still holds anything, stays quietly.
bool DeleteOwnPlace(const SOwnPlace& place, bool folder) {
    const int fd = OpenHoldingFolder(place);
    if (fd < 0)
        return errno == ENOENT;
    const std::string& name = place.names.back();
    struct stat info {};
    bool handled = false;
    if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        handled = errno == ENOENT;
    else if (folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode))
        handled = ::unlinkat(fd, name.c_str(), folder ? AT_REMOVEDIR : 0) == 0 || folder;
    ::close(fd);
    return handled;
}

// What the expired entries leave to delete on disk, and what the kept entries still list.
struct ExpiredPaths {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::vector<std::string> stillListed;
};

// Deletes what the expired entries listed inside the task's own folders and no kept entry still
// lists; returns the listed paths that lie elsewhere or are not what they should be, which are
// left alone.
std::vector<std::string> DeletePaths(const ExpiredPaths& paths, const SBackupOptions& options) {
    std::set<std::string> stillListed;
    for (const std::string& path : paths.stillListed)
        stillListed.insert(ComparablePath(path));
    std::vector<std::string> elsewhere;
    const auto deleteAll = [&](const std::vector<std::string>& listed, bool folders) {
        for (const std::string& path : listed) {
            SOwnPlace place;
            if (!FindOwnPlace(path, options, folders, place) ||
                (stillListed.count(ComparablePath(path)) == 0 && !DeleteOwnPlace(place, folders)))
                elsewhere.push_back(path);
        }
    };
    deleteAll(paths.files, false);
    deleteAll(paths.folders, true);
    return elsewhere;
}

} // namespace

bool CTaskItem::DeleteExpiredBackups() {
    ExpiredPaths paths;
    SBackupOptions options;
    {
        auto lock = Lock();
        std::vector<SBackupHistoryInfo>& entries = m_History.ARRAY_BACKUP_HISTORY;
        options = BACKUP_OPTIONS;
        const std::vector<bool> expired = ExpiredEntries(entries, options);
        if (std::find(expired.begin(), expired.end(), true) == expired.end())
            return false;

        std::vector<SBackupHistoryInfo> kept;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            SBackupHistoryInfo& entry = entries[i];
            std::vector<std::string>& files = expired[i] ? paths.files : paths.stillListed;
            std::vector<std::string>& folders = expired[i] ? paths.folders : paths.stillListed;
            files.insert(files.end(), entry.BACKUP_FILES.begin(), entry.BACKUP_FILES.end());
            if (!entry.SUB_DIRECTORY.empty())
                folders.push_back(entry.SUB_DIRECTORY);
            if (!expired[i])
                kept.push_back(std::move(entry));
        }
        entries = std::move(kept);
        m_History.SUM_HISTORY = static_cast<std::int32_t>(entries.size());
    }
    // The history changed in memory at once; the disk follows outside the task's lock.
    for (const std::string& path : DeletePaths(paths, options))
        AddLog(LogType::Warning,
               "Not deleted, not a file or run folder in the backup folder of the task: " + path);
    return true;
}

void CTaskItem::AddBackupRun(SBackupHistoryInfo entry, std::int64_t mostElements) {
    std::size_t dropped = 0;
    {
        auto lock = Lock();
        std::vector<SBackupHistoryInfo>& entries = m_History.ARRAY_BACKUP_HISTORY;
        entries.push_back(std::move(entry));
        // Besides the entries the file holds VERSION, SUM_HISTORY and the entries' container.
        dropped = OldestItemsOverLimit(entries, 1 + ElementsOfRecord(SBackupHistory{}), mostElements);
        entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(dropped));
        m_History.SUM_HISTORY = static_cast<std::int32_t>(entries.size());
    }
    if (dropped > 0)
        AddLog(LogType::Warning, "The backup history is full: dropped its oldest entries (" +
                                     std::to_string(dropped) +
                                     "); their backup files stay on disk, untouched");
}

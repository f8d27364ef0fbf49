// Backup retention: the keep settings applied to a task's backup history.

#include "model/CTaskItem.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;
using platform::DateTime;

namespace {

enum KeepType : std::uint8_t {
    kKeepDays = 1,
    kKeepCopies = 2,
};

// An entry whose time fields name no real date and time has no age and is kept.
bool IsOlderThan(const SBackupHistoryInfo& entry, std::int32_t days) {
    const DateTime time = DateTime::FromParts(entry.BACKUP_YEAR, entry.BACKUP_MONTH, entry.BACKUP_DAY,
                                              entry.BACKUP_HOUR, entry.BACKUP_MINUTE, entry.BACKUP_SECOND);
    const DateTime now = platform::Clock::Now();
    return time.IsValid() && now.IsValid() && (now - time).WholeDays() >= days;
}

// Which entries have expired. A keep time of 0 or less keeps everything, as does any other type.
std::vector<bool> ExpiredEntries(const std::vector<SBackupHistoryInfo>& entries,
                                 const SBackupOptions& options) {
    std::vector<bool> expired(entries.size(), false);
    const std::int32_t keep = options.KEEP_TIME;
    if (keep <= 0)
        return expired;
    if (options.KEEP_TYPE == kKeepDays) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            expired[i] = IsOlderThan(entries[i], keep);
    } else if (options.KEEP_TYPE == kKeepCopies && entries.size() > static_cast<std::size_t>(keep)) {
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

bool HasType(const std::string& path, fs::file_type type) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == type;
}

// Deletes the file when it is a regular file; anything else, or a failure, is passed over.
void DeleteRegularFile(const std::string& path) {
    std::error_code error;
    if (HasType(path, fs::file_type::regular))
        fs::remove(path, error);
}

// Removes the folder when it is an empty folder; anything else, or a failure, is passed over.
void RemoveEmptyFolder(const std::string& path) {
    std::error_code error;
    if (HasType(path, fs::file_type::directory))
        fs::remove(path, error); // a folder that still holds anything is not removed
}

// What the expired entries leave to delete on disk, and what the kept entries still list.
struct ExpiredPaths {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::vector<std::string> stillListed;
};

void DeletePaths(const ExpiredPaths& paths) {
    std::set<std::string> stillListed;
    for (const std::string& path : paths.stillListed)
        stillListed.insert(ComparablePath(path));
    const auto isListed = [&](const std::string& path) {
        return stillListed.count(ComparablePath(path)) > 0;
    };
    for (const std::string& file : paths.files)
        if (!isListed(file))
            DeleteRegularFile(file);
    for (const std::string& folder : paths.folders)
        if (!isListed(folder))
            RemoveEmptyFolder(folder);
}

} // namespace

bool CTaskItem::DeleteExpiredBackups() {
    ExpiredPaths paths;
    {
        auto lock = Lock();
        std::vector<SBackupHistoryInfo>& entries = m_History.ARRAY_BACKUP_HISTORY;
        const std::vector<bool> expired = ExpiredEntries(entries, BACKUP_OPTIONS);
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
    DeletePaths(paths);
    return true;
}

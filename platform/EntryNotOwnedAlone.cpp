#include "platform/EntryNotOwnedAlone.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// A folder being read, and its path inside the folder judged ("" or "Logs/").
struct OpenLevel {
    DIR* entries;
    std::string path;
};

// Whether another account may be in the account's group gid, asked once per group.
class GroupsOfTheAccount {
public:
    explicit GroupsOfTheAccount(uid_t account) : m_account(account) {}
    bool OthersMayBeIn(gid_t group) {
        const auto known = m_others.find(group);
        if (known != m_others.end())
            return known->second;
        return m_others[group] = !OnlyTheOwnerIsIn(group, m_account);
    }

private:
    uid_t m_account;
    std::map<gid_t, bool> m_others;
};

// The entry's writers as its modes say them, its access lists read when they could add one: a
// file's list gives no write beyond the group bits of its modes, a folder's default list might.
// Folders are opened (to be read next, in opened); nothing else is. False with errno otherwise.
bool WritersOfEntry(int in, const char* name, const struct stat& info, FolderWriters& writers, int& opened) {
    opened = -1;
    writers = {};
    writers.owner = info.st_uid;
    writers.group = info.st_gid;
    if (S_ISLNK(info.st_mode))
        return true; // its modes are never used: it counts by its owner
    writers.groupMayWrite = (info.st_mode & S_IWGRP) != 0;
    writers.othersMayWrite = (info.st_mode & S_IWOTH) != 0;
    const bool folder = S_ISDIR(info.st_mode);
    if (!folder && !writers.groupMayWrite)
        return true;
    const int fd =
        ::openat(in, name, (folder ? O_RDONLY | O_DIRECTORY : O_PATH) | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat reached {};
    int error = 0;
    if (::fstat(fd, &reached) != 0 || !ReadEntryWriters(fd, writers))
        error = errno;
    else if (reached.st_dev != info.st_dev || reached.st_ino != info.st_ino)
        error = ESTALE; // replaced while it was looked at
    if (error != 0) {
        ::close(fd);
        errno = error;
        return false;
    }
    if (folder)
        opened = fd;
    else
        ::close(fd);
    return true;
}

void CloseAll(std::vector<OpenLevel>& levels) {
    for (OpenLevel& level : levels)
        ::closedir(level.entries);
    levels.clear();
}

} // namespace

EntryNotOwnedAlone FirstEntryNotOwnedAlone(int folder, uid_t account) {
    EntryNotOwnedAlone failed;
    GroupsOfTheAccount groups(account);
    std::vector<OpenLevel> levels;
    const auto enter = [&levels, &failed](int fd, const std::string& path) {
        DIR* entries = fd >= 0 ? ::fdopendir(fd) : nullptr;
        if (!entries) {
            failed.error = errno != 0 ? errno : EBADF;
            failed.path = path.empty() ? "." : path;
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        levels.push_back({entries, path});
        return true;
    };
    if (!enter(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC), ""))
        return failed;
    while (!levels.empty()) {
        errno = 0;
        const dirent* entry = ::readdir(levels.back().entries);
        if (!entry) {
            if (errno != 0) {
                failed.error = errno;
                failed.path = levels.back().path.empty() ? "." : levels.back().path;
                break;
            }
            ::closedir(levels.back().entries);
            levels.pop_back();
            continue;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        const int in = ::dirfd(levels.back().entries);
        const std::string path = levels.back().path + entry->d_name;
        struct stat info {};
        if (::fstatat(in, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue; // gone meanwhile
            failed.error = errno;
            failed.path = path;
            break;
        }
        int opened = -1;
        if (!WritersOfEntry(in, entry->d_name, info, failed.writers, opened)) {
            failed.error = errno;
            failed.path = path;
            break;
        }
        if (failed.writers.groupMayWrite && !groups.OthersMayBeIn(failed.writers.group))
            failed.writers.groupMayWrite = false;
        if (failed.writers.owner != account || !failed.writers.OwnerAlone()) {
            if (opened >= 0)
                ::close(opened);
            failed.path = path;
            break;
        }
        if (opened < 0)
            continue;
        if (levels.size() >= static_cast<std::size_t>(kDeepestLevel)) {
            ::close(opened);
            failed.tooDeep = true;
            failed.path = path;
            break;
        }
        if (!enter(opened, path + "/"))
            break;
    }
    CloseAll(levels);
    if (failed.path.empty())
        failed.writers = {};
    return failed;
}

} // namespace platform

/*
 * Chooses file and folder modes from the mode of the folder that an entry is made in, and gives
 * that file mode to files that are already open.
 */
#include "platform/NewEntryModes.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr NewEntryModes kPrivate{0600, 0700};
constexpr NewEntryModes kGroupShared{0660, 02770};

} // namespace

NewEntryModes NewEntryModesFor(unsigned folderMode) {
    // For example, a folder of mode 042770 (folder, setgid, group-writable) is shared, while
    // 040770 has no setgid bit and stays private.
    const bool shared = S_ISDIR(folderMode) && (folderMode & S_ISGID) != 0 && (folderMode & S_IWGRP) != 0;
    return shared ? kGroupShared : kPrivate;
}

NewEntryModes NewEntryModesIn(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &info) != 0)
        return kPrivate;
    return NewEntryModesFor(info.st_mode);
}

NewEntryModes NewEntryModesBeside(const std::string& path) {
    return NewEntryModesIn(std::filesystem::path(path).parent_path().string());
}

bool GiveFolderFileMode(int fd, const std::string& path) {
    struct stat info {};
    // Only the owner may chmod a file, so a file of another user is refused before any attempt.
    if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid())
        return false;
    const unsigned mode = NewEntryModesBeside(path).file;
    return (info.st_mode & 07777) == mode || ::fchmod(fd, mode) == 0;
}

} // namespace platform

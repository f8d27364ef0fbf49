/*
 * Decides whether a root runner drops to another account for a folder, from lstat data gathered by
 * ReadFolderOwners: the folder first, then every entry below it. AccountForFolder looks for the
 * first entry another account may write. If there is one, it takes the folder's owner and group,
 * with nobody's in place of either that is 0.
 */
#include "platform/FolderAccount.h"

#include <filesystem>
#include <sys/stat.h>

namespace platform {

namespace {

// Whether an account other than root may write the entry.
bool OthersMayWrite(const EntryOwner& entry) {
    // Ownership alone decides here: a non-root owner may write the entry whatever its mode bits
    // say.
    if (entry.uid != 0)
        return true;
    if (S_ISLNK(entry.mode))
        return false;
    return (entry.mode & S_IWOTH) != 0 || ((entry.mode & S_IWGRP) != 0 && entry.gid != 0);
}

bool ReadOwner(const std::string& path, std::vector<EntryOwner>& entries) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return false;
    entries.push_back({path, info.st_uid, info.st_gid, info.st_mode});
    return true;
}

} // namespace

FolderAccount AccountForFolder(uid_t runner, const std::vector<EntryOwner>& entries, const Account& nobody) {
    FolderAccount result;
    if (runner != 0 || entries.empty())
        return result;
    for (const EntryOwner& entry : entries) {
        if (OthersMayWrite(entry)) {
            result.writablePath = entry.path;
            break;
        }
    }
    if (result.writablePath.empty())
        return result;
    const EntryOwner& folder = entries.front();
    result.drop = true;
    // Example: a folder of uid 1000 and gid 0 gives uid 1000 with nobody's gid.
    result.account.uid = folder.uid != 0 ? folder.uid : nobody.uid;
    result.account.gid = folder.gid != 0 ? folder.gid : nobody.gid;
    return result;
}

std::vector<EntryOwner> ReadFolderOwners(const std::string& folder) {
    std::vector<EntryOwner> entries;
    if (!ReadOwner(folder, entries))
        return entries;
    std::error_code error;
    // Not following links to folders; an entry that goes meanwhile is skipped.
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        ReadOwner(it->path().string(), entries);
    return entries;
}

} // namespace platform

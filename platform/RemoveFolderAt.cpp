/*
 * Removes a folder tree depth-first. EmptyFolderAt lists the names in a folder, unlinks each entry
 * that is not a folder, and opens each subfolder without following a link. It hands each subfolder
 * to RemoveFolderAt, which empties it recursively and then unlinks its name only while that name
 * still matches the opened folder's device and inode.
 */
#include "platform/RemoveFolderAt.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The names in the folder, without "." and "..".
std::vector<std::string> NamesIn(int folder) {
    std::vector<std::string> names;
    // Opens the folder anew for listing, so that closedir closes its own descriptor and leaves the
    // caller's open.
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        return names;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(entries);
    return names;
}

bool SameEntry(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

bool EmptyFolderAt(int folder) {
    bool emptied = true;
    for (const std::string& name : NamesIn(folder)) {
        struct stat info {};
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone meanwhile
        if (!S_ISDIR(info.st_mode)) {
            // A failed removal is remembered, but the loop goes on so that as much as possible is
            // removed.
            emptied = ::unlinkat(folder, name.c_str(), 0) == 0 && emptied;
            continue;
        }
        const int below = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (below < 0) {
            emptied = false;
            continue;
        }
        emptied = RemoveFolderAt(folder, name, below) && emptied;
        ::close(below);
    }
    return emptied;
}

bool RemoveFolderAt(int parent, const std::string& name, int folder) {
    const bool emptied = EmptyFolderAt(folder);
    struct stat own {
    }, named{};
    // The check comes just before unlinkat; a name swapped meanwhile fails it and is kept.
    return emptied && ::fstat(folder, &own) == 0 &&
           ::fstatat(parent, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameEntry(own, named) &&
           ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
}

} // namespace platform

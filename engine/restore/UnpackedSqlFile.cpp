#include "engine/restore/UnpackedSqlFile.h"

#include "engine/restore/SqlFileEnding.h"
#include "platform/FolderBelow.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Adds the regular files ending in ".sql" below the folder open as fd (prefix: its path below the
// top folder) to files; links are neither taken nor followed. Takes fd over and closes it.
void AddSqlFilesBelow(int fd, const std::string& prefix, std::vector<std::string>& files) {
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(listing), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(info.st_mode) && EndsWithSqlInAnyCase(name))
            files.push_back(prefix + name);
        else if (S_ISDIR(info.st_mode)) {
            const int below =
                ::openat(::dirfd(listing), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (below >= 0)
                AddSqlFilesBelow(below, prefix + name + "/", files);
        }
    }
    ::closedir(listing);
}

std::vector<std::string> SqlFilesBelow(int folder) {
    std::vector<std::string> files;
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
        AddSqlFilesBelow(fd, "", files);
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

std::string FindUnpackedSqlFile(int folder, const std::string& expectedName, std::string& problem) {
    problem.clear();
    struct stat info {};
    if (::fstatat(folder, expectedName.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(info.st_mode)) {
            problem = "the archive holds a link in place of the file";
            return {};
        }
        if (S_ISREG(info.st_mode))
            return expectedName;
    }
    const std::vector<std::string> files = SqlFilesBelow(folder);
    if (files.size() == 1)
        return files.front();
    problem = "the archive holds no file named " + expectedName;
    if (files.empty()) {
        problem += " and no .sql file";
        return {};
    }
    problem += " but " + std::to_string(files.size()) + " .sql files (";
    for (std::size_t i = 0; i < files.size() && i < 3; ++i)
        problem += (i == 0 ? "" : ", ") + files[i];
    problem += files.size() > 3 ? ", ...)" : ")";
    return {};
}

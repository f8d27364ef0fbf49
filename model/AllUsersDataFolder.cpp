#include "model/AllUsersDataFolder.h"

#include "model/AppFolders.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace {

// The path as compared: absolute, without "." and repeated '/', ending in '/'. Empty for a path with
// "..": the walk goes up from the folder it reached, through a link perhaps somewhere else
// altogether, which no comparison of names can tell (the folder itself is compared then).
std::string ComparedPath(const std::string& folder) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    for (const std::filesystem::path& part : absolute)
        if (part == "..")
            return {};
    std::string path = absolute.lexically_normal().string();
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

} // namespace

bool IsAllUsersDataFolder(const std::string& folder) {
    if (folder.empty())
        return false;
    const std::string allUsersFolder = DataFolderBelow(GetCommonAppDataFolder());
    if (const std::string path = ComparedPath(folder); !path.empty() && path == ComparedPath(allUsersFolder))
        return true;
    struct stat given {};
    struct stat allUsers {};
    return ::stat(folder.c_str(), &given) == 0 && S_ISDIR(given.st_mode) &&
           ::stat(allUsersFolder.c_str(), &allUsers) == 0 && given.st_dev == allUsers.st_dev &&
           given.st_ino == allUsers.st_ino;
}

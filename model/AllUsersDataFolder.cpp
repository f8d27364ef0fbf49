#include "model/AllUsersDataFolder.h"

#include "model/AppFolders.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace {

// The path as compared: absolute and without "." and "..", ending in '/'.
std::string ComparedPath(const std::string& folder) {
    std::error_code error;
    std::string path = std::filesystem::absolute(folder, error).lexically_normal().string();
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

} // namespace

bool IsAllUsersDataFolder(const std::string& folder) {
    if (folder.empty())
        return false;
    const std::string allUsersFolder = DataFolderBelow(GetCommonAppDataFolder());
    if (ComparedPath(folder) == ComparedPath(allUsersFolder))
        return true;
    struct stat given {};
    struct stat allUsers {};
    return ::stat(folder.c_str(), &given) == 0 && S_ISDIR(given.st_mode) &&
           ::stat(allUsersFolder.c_str(), &allUsers) == 0 && given.st_dev == allUsers.st_dev &&
           given.st_ino == allUsers.st_ino;
}

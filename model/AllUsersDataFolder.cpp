#include "model/AllUsersDataFolder.h"

#include "model/AppFolders.h"

#include <sys/stat.h>

bool IsAllUsersDataFolder(const std::string& folder) {
    struct stat given {};
    struct stat allUsers {};
    return !folder.empty() && ::stat(folder.c_str(), &given) == 0 && S_ISDIR(given.st_mode) &&
           ::stat(DataFolderBelow(GetCommonAppDataFolder()).c_str(), &allUsers) == 0 &&
           given.st_dev == allUsers.st_dev && given.st_ino == allUsers.st_ino;
}

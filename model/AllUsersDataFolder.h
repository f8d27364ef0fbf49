#pragma once
// The data folder of all users (DataFolderBelow(GetCommonAppDataFolder())) is shared work of the
// service's group: its members make and change the tasks, and only the service's account runs them.
// A runner asks here whether its data folder is that one, however its path is spelled.

#include <string>

// True when folder (ending in '/' or not) is the all-users data folder: the same path once made
// absolute and without "." (also before the folder is made; a path with ".." is never taken for it
// by its name, since ".." after a link leads elsewhere), or the same folder on the same device, also
// when it is reached through a link or another spelling of the path.
bool IsAllUsersDataFolder(const std::string& folder);

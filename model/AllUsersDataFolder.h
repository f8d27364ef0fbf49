#pragma once
// The data folder of all users (DataFolderBelow(GetCommonAppDataFolder())) is shared work of the
// service's group: its members make and change the tasks, and only the service's account runs them.
// A runner asks here whether its data folder is that one, however its path is spelled.

#include <string>

// True when folder (ending in '/' or not) is the all-users data folder: the same path once made
// absolute and without "." and ".." (also before the folder is made), or the same folder on the same
// device, also when it is reached through a link or another spelling of the path.
bool IsAllUsersDataFolder(const std::string& folder);

#pragma once
// The rights a runner uses in its data folder (g_strDataFolder). A runner that runs as root (the
// system unit's dvnsvc, the desktop program working for all users) never lends root's rights to the
// accounts that may write the folder: where another account may write it or anything in it, the
// runner gives up root's rights before the first task is loaded and goes on as the folder's group
// and an unprivileged user (platform/FolderAccount.h), so it can do exactly what a member of that
// group could, and no more.

#include <string>

// Settles the rights for g_strDataFolder: nothing changes when the process does not run as root or
// no other account may write the folder; else the rights are dropped and one line in "service.log"
// names the account taken and why. runner names the program in that line ("Dorvane Service"). False
// when the rights cannot be dropped: problem then holds the one line (written to "service.log"
// too) and the runner must not go on.
bool SettleDataFolderRights(const std::string& runner, std::string& problem);

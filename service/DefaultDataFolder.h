#pragma once
// The data folder dvnsvc runs when none is named on its command line.

#include <string>
#include <sys/types.h>

// The all-users one (below GetCommonAppDataFolder) when dvnsvc runs as root or as the service's
// account (the system unit), which has no data folder of its own; else the one the account's own
// Work-for choice names (model/WorkForChoiceFile.h), as the desktop program of the account works in.
// runningAs is the effective user (geteuid() in dvnsvc).
std::string DefaultServiceDataFolder(uid_t runningAs);

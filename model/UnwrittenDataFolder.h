#pragma once
// A program that only shows the tasks of a data folder writes none of its files: the desktop
// program started as root shows the tasks of a folder the service's account runs, and nothing
// there may become root's (a task list, options or server list of root's would lock the service
// and the group's members out); the desktop program that shows the tasks of a folder another
// account may write (not its own) leaves that account's files as they are. Every writer of a data
// file asks here first.

#include <string>

enum class UnwrittenBecause {
    RootOnlyShows,  // the program runs as root
    OthersMayWrite, // the folder, or what it holds, another account may write
};

// From now on every file inside folder (ending in '/') is left as it is; an empty folder ends that.
void LeaveDataFolderUnwritten(const std::string& folder,
                              UnwrittenBecause why = UnwrittenBecause::RootOnlyShows);

// Why the folder is left as it is (when one is).
UnwrittenBecause WhyDataFolderUnwritten();

// True when path lies inside the folder left unwritten.
bool IsInUnwrittenDataFolder(const std::string& path);

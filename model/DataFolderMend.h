#pragma once
// What an administrator runs to mend a data folder that the account of a runner cannot use (a
// folder root's runner used before it was shared leaves files of root's, 0600): the commands of
// model/AppFolders.h, as one line to type.

#include <string>
#include <string_view>
#include <vector>

// Commands to type: each after "sudo", joined by joint (one line by default), arguments quoted for a
// shell.
std::string AdminCommandLine(const std::vector<std::vector<std::string>>& commands,
                             std::string_view joint = " && ");

// True when path lies inside dataFolder (ending in '/'), not the folder itself.
bool IsInsideDataFolder(const std::string& dataFolder, const std::string& path);

// The commands that make the data folder (ending in '/') right for the members of group, when it is
// the data folder below a base (model/AppFolders.h DataFolderBelow): what it holds given to the
// group (ShareDataFolderCommands) when blockedPath lies inside it, else the folder prepared
// (PrepareDataFolderCommands). None for a folder of another form.
std::vector<std::vector<std::string>> MendDataFolderCommands(const std::string& dataFolder,
                                                             const std::string& blockedPath,
                                                             const std::string& group);

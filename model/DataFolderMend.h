#pragma once
// What an administrator runs to mend a data folder that the account of a runner cannot use (a
// folder root's runner used before it was shared leaves files of root's, 0600): the commands of
// model/AppFolders.h, as one line to type.

#include "model/AdminCommand.h"

#include <string>
#include <string_view>

// Commands to type: each after "sudo", arguments quoted for a shell, joined by "&&" or ";" as each
// command asks (AdminCommand::onlyAfterSuccess), every joint followed by afterJoint (one line by
// default). Commands joined by ";" stand in braces, "{ … ; }": the shell reads the whole text, pasted
// on one line or many (blank lines and blanks at a line's end too), before it runs any of it, as it
// does after "&&". A part run on its own while the rest waits would give the rest to sudo's password
// prompt.
std::string AdminCommandLine(const AdminCommands& commands, std::string_view afterJoint = " ");

// True when path lies inside dataFolder (ending in '/'), not the folder itself.
bool IsInsideDataFolder(const std::string& dataFolder, const std::string& path);

// The commands that make the data folder (ending in '/') right for the members of group, when it is
// the data folder below a base (model/AppFolders.h DataFolderBelow): what it holds given to the
// group (ShareDataFolderCommands) when blockedPath lies inside it, else the folder prepared
// (PrepareDataFolderCommands). None for a folder of another form.
AdminCommands MendDataFolderCommands(const std::string& dataFolder, const std::string& blockedPath,
                                     const std::string& group);

// What a runner's refusal tells an administrator to do for the data folder of all users: the
// commands (made for the service's group, dvnsvc) as one line, with what they do. Where the system
// has no group dvnsvc (serviceGroupExists false), no other group stands in for it (a runner without
// the service's account has nobody's): the administrator installs the service's account first.
std::string AllUsersFolderAdvice(const AdminCommands& commands, bool serviceGroupExists);

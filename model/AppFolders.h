#pragma once
// The folders the desktop program and the service runner settle at start-up. Every folder string
// ends in '/'.
//
// The data folder lies three levels below a base folder: the user's base ($XDG_DATA_HOME, by default
// ~/.local/share) or the all-users base (/var/lib). Which base an account works for is its own
// choice, kept in its configuration folder (model/WorkForChoiceFile.h), never in a shared one.

#include "model/AdminCommand.h"

#include <string>
#include <vector>

// The folder of the running executable; empty when it cannot be read.
std::string GetProgramFolder();
// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share; made when missing.
std::string GetUserAppDataFolder();
// The account's own configuration folder: $XDG_CONFIG_HOME/Dorvane/ when that is an absolute path,
// else $HOME/.config/Dorvane/. Only named, never made here.
std::string GetUserConfigFolder();
// "/var/lib/", or the folder set by OverrideCommonAppDataFolder.
std::string GetCommonAppDataFolder();
// Makes GetCommonAppDataFolder answer `folder` (ending in '/' or not) instead of "/var/lib/";
// an empty folder restores the system's. For tests, which cannot write below /var/lib.
void OverrideCommonAppDataFolder(const std::string& folder);

// base + "Vantorel Software/MySQL/Dorvane/".
std::string DataFolderBelow(const std::string& base);
// Creates the three levels below base, one at a time (each with the folder mode of the folder above
// it, platform/NewEntryModes.h); true when the last one exists afterwards.
bool CreateDataFolderBelow(const std::string& base);

// The task list, the options and the server list (model/DataFileNames.h): the files every data
// folder holds, by their bare names.
const std::vector<std::string>& DataFolderFiles();

// Whether this process can work in the data folder below `base`: each level that exists can be
// entered and the data folder written; a missing level can be made in the folder above it; the
// sub-folders "Data", "Logs" and "History" and the data files that exist can be read and written. Only looks,
// makes nothing. Root passes where the permissions would stop another user, but not on a read-only file
// system.
struct DataFolderAccess {
    bool usable = true;
    std::string blockedPath; // the first folder or file that stops it; empty when usable
};
DataFolderAccess CheckDataFolderBelow(const std::string& base);
// The same for the data folder itself (ending in '/' or not), the levels above it left out;
// "service.log", when it exists, must be readable and writable too.
DataFolderAccess CheckDataFolder(const std::string& dataFolder);
// Whether the path is a folder this process may enter: a blocked path that is one is a folder it
// may not write.
bool MayEnterFolder(const std::string& path);

// The commands (run by root, one chain) that prepare the data folder below `base` for the
// members of `group`: the two upper levels open to everyone, the data folder itself writable by the
// group, new files and folders in it taking the group, and what the service made in it already given
// to the group (ShareDataFolderCommands). With a `user`, the last command adds that user to the group,
// whatever the commands before it did.
AdminCommands PrepareDataFolderCommands(const std::string& base, const std::string& group,
                                        const std::string& user = {});

// The commands (run by root, one chain) that give the data folder below `base` to `group`, as the
// program itself makes it in a folder prepared for it: owned by root and the group, folders 2770,
// files 0660. For a data folder that holds folders or files the service's account made private
// (root's service ran there before the folder was shared, say). Taken are the data folder itself,
// every folder the service's account owns, and every file it owns that has no other name (a hard
// link, which may be another account's file); on a system without that account, the first command
// fails and nothing is changed. Anything else, a member's, root's or a stranger's, is
// left as it is, a folder with all it holds; one command lists each such entry the group cannot use
// on its own line and says why. No other file system mounted inside is entered. Links are neither
// followed nor given a mode, also not one a member of the group puts in place of a file or folder
// while the commands run. Once the data folder is closed, every later command runs whatever the
// ones before it did: an entry that cannot be changed or reached stops none of them, and the
// folders closed while they run are always opened again.
AdminCommands ShareDataFolderCommands(const std::string& base, const std::string& group);
// The same, taking also what serviceAccount (an account's name or uid; empty for none) made there.
// The two-argument form takes the entries of the service's account dvnsvc for its group, and for
// any other group none.
AdminCommands ShareDataFolderCommands(const std::string& base, const std::string& group,
                                      const std::string& serviceAccount);

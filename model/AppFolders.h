#pragma once
// The folders the desktop program and the service runner settle at start-up. Every folder string
// ends in '/'.
//
// The data folder lies three levels below a base folder: the user's base ($XDG_DATA_HOME, by default
// ~/.local/share) or the all-users base (/var/lib). The work-for marker "allusers.dat" below the
// all-users base says which base the program works for: 4 bytes, the little-endian WORK_FOR_USER
// value (1 all users, 0 only the current user).

#include <cstdint>
#include <string>

// The folder of the running executable; empty when it cannot be read.
std::string GetProgramFolder();
// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share; made when missing.
std::string GetUserAppDataFolder();
// "/var/lib/", or the folder set by OverrideCommonAppDataFolder.
std::string GetCommonAppDataFolder();
// Makes GetCommonAppDataFolder answer `folder` (ending in '/' or not) instead of "/var/lib/";
// an empty folder restores the system's. For tests, which cannot write below /var/lib.
void OverrideCommonAppDataFolder(const std::string& folder);

// base + "Vantorel Software/MySQL/Dorvane/".
std::string DataFolderBelow(const std::string& base);
// Creates the three levels below base, one at a time (private to the user); true when the last
// one exists afterwards.
bool CreateDataFolderBelow(const std::string& base);

// The marker's path below the all-users base.
std::string WorkForMarkerPath(const std::string& commonBase);
// The marker's value; 0 when it is missing or shorter than 4 bytes.
std::int32_t ReadWorkForMarker(const std::string& commonBase);
// Writes the marker (0600, replaced whole); false when it cannot be written.
bool WriteWorkForMarker(const std::string& commonBase, std::int32_t workForUser);

#pragma once
// Paths of the data files below the data folder (g_strDataFolder, ending in '/').
//
// Names that come from data files or from task names (history files, log lists, log files) become
// paths only as bare file names: whatever stands before the last '/' or '\' (older files hold
// Windows paths) is dropped, and "", "." and ".." count as no name. So no name read from a file
// reaches outside its sub-folder. A name longer than a file name may be (made by an earlier version)
// is cut as platform/FitFileName.h says, its time stamp and extension kept.

#include <string>

// The bare file name of name; empty when nothing usable remains.
std::string BareFileName(const std::string& name);

// g_strDataFolder + subFolder + "/" + the bare file name of name; empty when the bare name is empty.
std::string DataFilePath(const std::string& subFolder, const std::string& name);

// Creates g_strDataFolder + subFolder (one level, private to the user); true when it exists.
bool CreateDataSubFolder(const std::string& subFolder);

#pragma once
// What changing "Work for" takes along: the data files of one base's data folder copied into the
// other's, where that one does not have them yet, and a file the other base has that the user
// chose to replace, kept beside as "<name>.bak" first. Task logs and histories stay where they are.

#include "model/SharedFileSave.h"

#include <string>
#include <vector>

// Creates `toDataFolder` (ending in '/') with its "Data", "Logs" and "History" sub-folders.
void MakeDataFolderWithSubFolders(const std::string& toDataFolder);

// Creates `toDataFolder` with its "Data", "Logs" and "History" sub-folders and copies each data
// file (DataFolderFiles) of `fromDataFolder` that `toDataFolder` lacks, each with the mode of the
// folder it is made in (the group's in a folder shared by its group). Both folders end in '/'.
// Returns the names copied; failures are skipped.
std::vector<std::string> CopyMissingDataFiles(const std::string& fromDataFolder,
                                              const std::string& toDataFolder);

// Puts the data file `name` of `fromDataFolder` over the one of `toDataFolder`, whose bytes are
// kept beside it first (model/KeptDataFiles.h: "<name>.bak", never over an earlier copy with other
// bytes). False, nothing replaced, when a file cannot be read or a file cannot be written.
bool ReplaceDataFileKeepingCopy(const std::string& fromDataFolder, const std::string& toDataFolder,
                                const std::string& name);

// Puts bytes as the data file `name` of the data folder of all users `toDataFolder`, as every save
// of a file there (model/SharedFileSave.h): under the folder's lock, and only over the file as
// lastRead holds it (Absent: only while there is none), whose bytes are kept beside it first
// (KeepCopyBeside). lastRead then holds the file as written, at the moment it was written.
SharedFileSaveResult PutSharedDataFile(const std::string& toDataFolder, const std::string& name,
                                       const std::string& bytes, DataFileAsRead& lastRead);

#pragma once
// Paths of the data files below the data folder (model/DataFolderUse.h DataFolderPath(), ending in
// '/').
//
// Names that come from data files or from task names (history files, log lists, log files) become
// paths only as bare file names: whatever stands before the last '/' or '\' (older files hold
// Windows paths) is dropped, and "", "." and ".." count as no name. So no name read from a file
// reaches outside its sub-folder. A name longer than a file name may be (made by an earlier version)
// is cut as platform/FitFileName.h says, its time stamp and extension kept.

#include <string>
#include <sys/stat.h>

// The bare file name of name; empty when nothing usable remains.
std::string BareFileName(const std::string& name);

// DataFolderPath() + subFolder + "/" + the bare file name of name; empty when the bare name is empty.
std::string DataFilePath(const std::string& subFolder, const std::string& name);

// Opens the folder that holds path for the file name left in name: below the data folder every
// level without following a link (platform/FolderBelow.h), any other path's folder as named. The
// descriptor, or -1 with errno (ELOOP: a level is a link).
int OpenDataFileFolder(const std::string& path, std::string& name);

// The entry at path as a load or save reaches it (its folder opened as OpenDataFileFolder opens it,
// the entry itself not followed when it is a link); false when there is none.
bool DataFileEntry(const std::string& path, struct stat& entry);

// Why the data file at path is refused (one line naming it): a folder level below the data folder
// that is a link or no folder, or an entry that is a link or anything but a regular file (a FIFO, a
// device, a folder). Empty for a regular file and for a missing one.
std::string DataFileProblem(const std::string& path);

// Deletes path when it is a regular file, reached without a link below the data folder; true when
// deleted.
bool RemoveDataFile(const std::string& path);

// Creates DataFolderPath() + subFolder (one level, private to the user); true when it exists.
bool CreateDataSubFolder(const std::string& subFolder);

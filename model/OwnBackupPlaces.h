#pragma once
// Where a path that a task's backup history lists may lie: in the task's own folders, as its keep
// settings and its restore commands take it. The own folders are the backup folder (DIRECTORY),
// whose files lie directly in it or in a per-run sub-folder, and the folder of the fixed backup
// file (BACKUP_FILE), whose files lie directly in it. A history is a file other accounts may have
// written: a path anywhere else, a link on the way below an own folder, or anything but a regular
// file there is never taken.

#include "model/SBackupOptions.h"

#include <string>
#include <vector>

// A listed path as the own folder it lies in and its names below that folder: a name, or a
// per-run sub-folder's name and a name.
struct SOwnPlace {
    std::string folder;
    std::vector<std::string> names;
};

// Where the listed path lies among the task's own folders, spelled as it is (links are not resolved
// here); false when it lies anywhere else. A sub-folder lies one name less deep than a file.
bool FindOwnPlace(const std::string& path, const SBackupOptions& options, bool subFolder, SOwnPlace& place);

// The folder that holds the place's last name: the own folder reached as platform/TrustedPath.h says
// (never through a link another account may have put on the way), and below it no link at all;
// -1 when it cannot be opened so.
int OpenHoldingFolder(const SOwnPlace& place);

// Opens a file the history lists for reading: inside an own folder, reached as above, a regular file
// only, never through a link and never waiting for a FIFO or a device. The descriptor
// (close-on-exec), or -1.
int OpenOwnBackupFile(const std::string& path, const SBackupOptions& options);

/*
 * Derives the backup folder, defaulting to the data folder's "Data" sub-folder, always ending in
 * '/'.
 */
#include "model/DefaultBackupFolder.h"

#include "model/DataFileNames.h"

std::string DefaultBackupFolder(const std::string& dataFolder) {
    return dataFolder + kDataSubFolder + "/";
}

std::string BackupFolderOption(const std::string& folder, const std::string& dataFolder) {
    if (folder.empty())
        return DefaultBackupFolder(dataFolder);
    // Typed "/srv/bk" becomes "/srv/bk/".
    return folder.back() == '/' ? folder : folder + '/';
}

#pragma once
// The default backup folder (the options' BACKUP_FOLDER): the folder the backup-file and export
// pages of a new task propose, the task's name joined to it.

#include <string>

// dataFolder + "Data/": the default backup folder of a data folder (ending in '/').
std::string DefaultBackupFolder(const std::string& dataFolder);

// The backup folder as the options keep it and the pages join a name to it: the default one of the
// data folder for an empty folder, else the folder with a final '/' (typed "/srv/bk", a new task's
// folder is "/srv/bk/Nightly/", never "/srv/bkNightly/" beside it).
std::string BackupFolderOption(const std::string& folder, const std::string& dataFolder);

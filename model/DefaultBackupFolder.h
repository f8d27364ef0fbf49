#pragma once
// The default backup folder (the options' BACKUP_FOLDER): the folder the backup-file and export
// pages of a new task propose, the task's name joined to it.

#include <string>

// dataFolder + "Data/": the default backup folder of a data folder (ending in '/').
std::string DefaultBackupFolder(const std::string& dataFolder);

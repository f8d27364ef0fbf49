#pragma once
// Restore tasks prepared from a backup task: the files of one backup run become the restore's
// file list, and the servers change places.

#include "model/CTaskItem.h"
#include "model/SFileInfo.h"

#include <optional>
#include <string>

// The restore type of a backup type (BackupToSqlFiles to RestoreFromFiles, BackupToServer to
// RestoreFromServer, BackupToDatabase to RestoreFromDatabase); TaskType::None for any other type.
std::uint8_t RestoreTypeOf(std::uint8_t backupType);

// A default task of the restore type, named "Restore_" + the backup task's name, with the backup
// task's destination server as its source and its source server as its destination, its backup
// options, and the files of the backup task's latest run that lie in its own folders (regular files,
// reached without a link: model/OwnBackupPlaces.h).
CTaskItem RestoreTaskFromLatestBackup(const CTaskItem& backupTask);

#pragma once
// The restore task (RestoreFromFiles) prepared from one backup run of a task that backs up to SQL files:
// the run's files that can still be read inside the task's own folders, in the run's order, restored onto the
// server the backup was taken from, with the backup's archive password.

#include "model/CTaskItem.h"
#include "model/RestoreFileTypeOfPath.h"
#include "model/SBackupHistoryInfo.h"
#include "model/SBackupOptions.h"
#include "model/SFileInfo.h"

#include <optional>
#include <string>

// The file as a restore lists it (name, size, local modification time), or nothing when it
// cannot be opened for reading or is no regular file (nothing else is waited for).
std::optional<SFileInfo> ReadRestoreFile(const std::string& path);
// The same for a file a backup's history lists, which other accounts may have written: only a
// regular file inside the backup task's own folders, reached without a link
// (model/OwnBackupPlaces.h).
std::optional<SFileInfo> ReadListedBackupFile(const std::string& path, const SBackupOptions& options);
// The name of a restore task of the backup task: "Restore_" and the backup task's name, cut at its
// end to the bound of a task name (model/TaskFieldBounds.h): the wizard the restore task opens in
// goes past no page while its name is over that bound.
std::string RestoreTaskName(const std::string& backupTaskName);
// The restore task; nothing when no file of the run is left.
std::optional<CTaskItem> RestoreTaskFromBackup(const CTaskItem& backupTask, const SBackupHistoryInfo& run);

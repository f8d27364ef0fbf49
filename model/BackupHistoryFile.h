#pragma once
// The backup history file of a task: DataFolderPath() + "History/" + the task's BACKUP_HISTORY_FILE
// (as a bare file name), in the data-file frame with root VANTOREL_DVN_BACKUP_HISTORY. A history
// file that exists but cannot be read is kept beside it before the first save over it
// (model/KeptDataFiles.h): the backups it lists stay known to the user.

#include "model/SBackupHistory.h"

#include <string>

// Writes the history; 1 when written, 0 for an empty name or when the file cannot be written (the
// old file then stays as it was), also when an unread file cannot be kept aside first.
int SaveBackupHistory(const std::string& name, const SBackupHistory& history);

// Replaces history with the file's contents (counts as stored; a FILE with empty text is skipped).
// 1 when read; 0 for an empty name or a file that cannot be read or decoded, with history unchanged.
int LoadBackupHistory(const std::string& name, SBackupHistory& history);

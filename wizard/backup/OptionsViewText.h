#pragma once
// The texts of the backup file and buffer view pages (lines separated by "\r\n").

#include "model/SBackupOptions.h"
#include "model/SBufferOptions.h"

#include <string>

struct BackupFileSummary {
    std::string fileType;   // "SQL File" or "PHP File"
    std::string backupType; // the same file every time, or new files every time
    std::string settings;
};

BackupFileSummary SummariseBackupFile(const SBackupOptions& options);

// The buffer mode as the view page says it: "None", or how many records the buffer stores.
std::string BufferModeText(const SBufferOptions& options);

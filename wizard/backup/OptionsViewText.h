#pragma once
// The texts of the backup file and buffer view pages (lines separated by "\r\n"), translated in
// the context "OptionsViewText".

#include "model/SBackupOptions.h"
#include "model/SBufferOptions.h"

#include <QString>

struct BackupFileSummary {
    QString fileType;   // "SQL File" or "PHP File"
    QString backupType; // the same file every time, or new files every time
    QString settings;
};

BackupFileSummary SummariseBackupFile(const SBackupOptions& options);

// The buffer mode as the view page says it: "None", or how many records the buffer stores.
QString BufferModeText(const SBufferOptions& options);

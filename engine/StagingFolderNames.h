#pragma once
// The name prefixes of the private folders runs work in (platform::TemporaryFolder): a backup's
// files until they are whole, in the folder of its files; a restore's unpacked archives, beside the
// archive or in the system's temporary folder. A runner's start removes the ones that killed runs
// left behind (ClearInterruptedRuns.h).

inline constexpr const char* kBackupStagingPrefix = ".dorvane-backup-";
inline constexpr const char* kRestoreWorkPrefix = ".dorvane-restore-";

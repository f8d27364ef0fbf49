/*
 * Clears the dump switches that the table kGates marks as unsupported below a server version. Some
 * gates act on every task type and others only on a backup to SQL files. Switches are only ever
 * set to 0, so a switch the user left off stays off.
 */
#include "wizard/backup/AdjustBackupOptions.h"

#include "model/TaskCodes.h"

#include <array>

namespace {

// One table row: the switch as a member pointer into SBackupOptions, the first version that keeps
// it, and whether the gate applies only to file backups.
struct VersionGate {
    std::uint8_t SBackupOptions::*field;
    std::uint32_t below;   // switched off when the version is below this
    bool backupToFileOnly; // only for TaskType::BackupToSqlFiles
};

constexpr std::array kGates = {
    VersionGate{&SBackupOptions::QUOTE_NAMES, 32306, false},
    VersionGate{&SBackupOptions::SET_NAMES, 40100, false},
    VersionGate{&SBackupOptions::ADD_SET_NAMES, 40100, true},
    VersionGate{&SBackupOptions::SET_FOREIGN_KEY_CHECKS_ZERO, 32352, true},
    VersionGate{&SBackupOptions::SET_UNIQUE_CHECKS_ZERO, 32352, true},
    VersionGate{&SBackupOptions::SET_SQL_NOTES_ZERO, 40111, true},
    VersionGate{&SBackupOptions::COL_NAMES_KEYWORDS, 32306, true},
    VersionGate{&SBackupOptions::DISABLE_KEYS, 40000, true},
};

} // namespace

void AdjustBackupOptionsForVersion(SBackupOptions& options, std::uint8_t taskType,
                                   std::uint32_t serverVersion) {
    // Every gate is tested, not just the first match. For example, version 40000 clears SET_NAMES
    // for any task and ADD_SET_NAMES only for BackupToSqlFiles, while DISABLE_KEYS stays because
    // 40000 is not below 40000.
    for (const VersionGate& gate : kGates)
        if (serverVersion < gate.below && (!gate.backupToFileOnly || taskType == TaskType::BackupToSqlFiles))
            options.*gate.field = 0;
}

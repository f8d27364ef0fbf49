#pragma once
// One finished backup run of a task.

#include <cstdint>
#include <string>
#include <vector>

struct SBackupHistoryInfo {
    std::int32_t SUM_BACKUP_FILES = 0;
    std::string SUB_DIRECTORY; // without a trailing '/'; empty when the run wrote into DIRECTORY
    std::vector<std::string> BACKUP_FILES;
    std::int32_t BACKUP_YEAR = 0;
    std::int32_t BACKUP_MONTH = 0;
    std::int32_t BACKUP_DAY = 0;
    std::int32_t BACKUP_HOUR = 0;
    std::int32_t BACKUP_MINUTE = 0;
    std::int32_t BACKUP_SECOND = 0;
    std::uint8_t BACKUP_TYPE = 0; // the BackupType of the run's options
    std::uint8_t FILE_TYPE = 0;   // the BackupFileType of the run's options
    std::uint8_t IS_REMOVED = 0;
};

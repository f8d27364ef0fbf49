#pragma once
// One backup file to restore, with its local modification time.

#include "model/TaskCodes.h"

#include <cstdint>
#include <string>

struct SFileInfo {
    std::uint8_t FILE_TYPE = RestoreFileType::Sql; // RestoreFileType
    std::string FILE_NAME;                         // without folder
    std::string FILE_PATH;                         // full path; the restore reads this
    std::uint64_t FILE_SIZE = 0;
    std::int32_t YEAR = 0;
    std::int32_t MONTH = 0;
    std::int32_t DAY = 0;
    std::int32_t HOUR = 0;
    std::int32_t MINUTE = 0;
    std::int32_t SECOND = 0;
    std::int32_t DAY_OF_WEEK = 0;
};

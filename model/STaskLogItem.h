#pragma once
// One line of a task's log. The time fields hold -1 each when the clock could not be read.

#include "model/TaskCodes.h"

#include <cstdint>
#include <string>

struct STaskLogItem {
    std::uint8_t TYPE = LogType::Information; // LogType
    std::int32_t YEAR = 0;
    std::int32_t MONTH = 0;
    std::int32_t DAY = 0;
    std::int32_t HOUR = 0;
    std::int32_t MINUTE = 0;
    std::int32_t SECOND = 0;
    std::int32_t DAY_OF_WEEK = 0;
    std::string INFORMATION;
};

#pragma once
// One task log file of a task: its bare name in the "Logs" folder, its size and the time of its
// first line.

#include <cstdint>
#include <string>

struct STaskLogListItem {
    std::string FILE_NAME;
    std::uint64_t FILE_SIZE = 0;
    std::int32_t YEAR = 0;
    std::int32_t MONTH = 0;
    std::int32_t DAY = 0;
    std::int32_t HOUR = 0;
    std::int32_t MINUTE = 0;
    std::int32_t SECOND = 0;
    std::int32_t DAY_OF_WEEK = 0;
};

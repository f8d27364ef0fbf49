#pragma once
// One local date and time of a task, to the whole second. YEAR 0 or less means "not set"; a time
// taken from an unreadable clock holds -1 in every field.

#include <cstdint>

struct STaskTime {
    std::int32_t YEAR = 0;
    std::int32_t MONTH = 0;       // 1 to 12
    std::int32_t DAY = 0;         // 1 to 31
    std::int32_t HOUR = 0;        // 0 to 23
    std::int32_t MINUTE = 0;      // 0 to 59
    std::int32_t SECOND = 0;      // 0 to 59
    std::int32_t DAY_OF_WEEK = 0; // 1 Sunday ... 7 Saturday

    bool operator==(const STaskTime&) const = default;
};

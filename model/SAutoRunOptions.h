#pragma once
// The schedule of a task. Which fields count depends on RUN_TYPE.

#include <array>
#include <cstdint>

struct SAutoRunOptions {
    // 0 Manual, 1 Every Day, 2 Every Week, 3 Every Month, 4 Special Date, 5 Minutes
    std::uint8_t RUN_TYPE = 0;
    std::int32_t RUN_HOUR = 0;                    // types 1 to 4
    std::int32_t RUN_MINUTE = 0;                  // types 1 to 4
    std::array<std::uint8_t, 7> DAYS_OF_WEEK{};   // type 2: Sunday first
    std::array<std::uint8_t, 31> DAYS_OF_MONTH{}; // type 3: day 1 first
    std::int32_t RUN_SPECIAL_YEAR = 0;            // type 4
    std::int32_t RUN_SPECIAL_MONTH = 0;
    std::int32_t RUN_SPECIAL_DAY = 0;
    std::int32_t RUN_SPEND_DAYS = 0;     // type 4: 0 once, N > 0 every N days from the special date
    std::int32_t RUN_SPEND_MINUTES = 30; // type 5: interval in minutes
};

#pragma once
// The schedule of a task. Which fields count depends on RUN_TYPE.

#include "model/TaskCodes.h"
#include <array>
#include <cstdint>

struct SAutoRunOptions {
    std::uint8_t RUN_TYPE = RunType::Manual;      // RunType
    std::int32_t RUN_HOUR = 0;                    // EveryDay to SpecialDate
    std::int32_t RUN_MINUTE = 0;                  // EveryDay to SpecialDate
    std::array<std::uint8_t, 7> DAYS_OF_WEEK{};   // EveryWeek: Sunday first
    std::array<std::uint8_t, 31> DAYS_OF_MONTH{}; // EveryMonth: day 1 first
    std::int32_t RUN_SPECIAL_YEAR = 0;            // SpecialDate
    std::int32_t RUN_SPECIAL_MONTH = 0;
    std::int32_t RUN_SPECIAL_DAY = 0;
    std::int32_t RUN_SPEND_DAYS = 0;     // SpecialDate: 0 once, N > 0 every N days from the special date
    std::int32_t RUN_SPEND_MINUTES = 30; // Minutes: interval in minutes
};

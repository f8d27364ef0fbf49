#pragma once
// The program options.

#include <cstdint>
#include <string>

// SSystemOptions::DATE_FORMAT; any other stored number shows as MonthDayYear.
struct DateFormat {
    enum : std::uint8_t {
        MonthDayYear = 1, // "Mar 05, 2024"
        DayMonthYear = 2, // "05 Mar, 2024"
        YearMonthDay = 3, // "2024-03-05"
    };
};

// SSystemOptions::TIME_FORMAT; any other stored number shows no time.
struct TimeFormat {
    enum : std::uint8_t {
        TwentyFourHours = 1, // "19:08:09"
        TwelveHours = 2,     // "07:08:09 P.M"
    };
};

struct SSystemOptions {
    std::string USERNAME;
    std::string PASSWORD;
    std::uint8_t RUN_BY_START = 0;
    std::uint16_t VIRTUAL_KEY_CODE = 77; // the M key
    std::uint16_t MODIFIERS = 6;         // 1 Shift, 2 Ctrl, 4 Alt, 8 extended
    std::uint8_t DATE_FORMAT = DateFormat::MonthDayYear;
    std::uint8_t TIME_FORMAT = TimeFormat::TwentyFourHours;
    std::int32_t TIP_INDEX = -1;
    std::uint8_t TIP_START_UP = 1;
    std::string BACKUP_FOLDER;
    std::uint8_t DISABLE_SHUTDOWN = 0;
    std::uint8_t LOG_SIZE = 0;
    std::int32_t LOG_MAX_SIZE = 0; // kilobytes
    std::uint8_t NOT_ASK_AUTO_RUN = 0;
    std::int32_t WORK_FOR_USER = 0;
    std::string EMAIL_SCRIPT_URL;
    std::uint8_t DISPLAY_TASK_PERCENTAGE = 0;
};

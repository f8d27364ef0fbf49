#include "wizard/schedule/ScheduleViewText.h"

#include "model/FormatDateTime.h"
#include "platform/DateTime.h"
#include "wizard/sheets/TaskSummaryText.h"

#include <array>

namespace {

std::string TwoDigits(std::int32_t value) {
    return (value >= 10 ? "" : "0") + std::to_string(value);
}

// The names of the flags that are exactly 1, joined by ", ".
template <std::size_t N>
std::string ChosenNames(const std::array<std::uint8_t, N>& flags, const std::array<const char*, N>& names) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        if (flags[i] != 1)
            continue;
        if (!text.empty())
            text += ", ";
        text += names[i];
    }
    return text;
}

constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 31> kOrdinals = {
    "1st",  "2nd",  "3rd",  "4th",  "5th",  "6th",  "7th",  "8th",  "9th",  "10th", "11th",
    "12th", "13th", "14th", "15th", "16th", "17th", "18th", "19th", "20th", "21st", "22nd",
    "23rd", "24th", "25th", "26th", "27th", "28th", "29th", "30th", "31st"};

std::string SpecialDateTime(const SAutoRunOptions& o, std::uint8_t dateFormat, std::uint8_t timeFormat) {
    const platform::DateTime date = platform::DateTime::FromParts(
        o.RUN_SPECIAL_YEAR, o.RUN_SPECIAL_MONTH, o.RUN_SPECIAL_DAY, o.RUN_HOUR, o.RUN_MINUTE, 0);
    const int weekday = date.IsValid() ? date.DayOfWeek() : -1;
    return FormatDateTime(o.RUN_SPECIAL_YEAR, o.RUN_SPECIAL_MONTH, o.RUN_SPECIAL_DAY, o.RUN_HOUR,
                          o.RUN_MINUTE, 0, weekday, dateFormat, timeFormat, 0);
}

} // namespace

std::string FormatRunTime(std::int32_t hour, std::int32_t minute, std::uint8_t timeFormat) {
    if (timeFormat == 1)
        return TwoDigits(hour) + ":" + TwoDigits(minute);
    if (timeFormat == 2)
        return TwoDigits(hour >= 12 ? hour - 12 : hour) + ":" + TwoDigits(minute) +
               (hour < 12 ? " A.M" : " P.M");
    return {};
}

std::string ScheduleViewName(const SAutoRunOptions& options) {
    const std::string name = ScheduleName(options.RUN_TYPE);
    return name.empty() ? "None" : name;
}

std::string ScheduleSettingsText(const SAutoRunOptions& o, std::uint8_t dateFormat, std::uint8_t timeFormat) {
    const std::string runTime = "Run Time: " + FormatRunTime(o.RUN_HOUR, o.RUN_MINUTE, timeFormat);
    switch (o.RUN_TYPE) {
    case 0:
        return "None";
    case 1:
        return runTime;
    case 2:
        return runTime + "\r\n\r\nDays of the week:\r\n" + ChosenNames(o.DAYS_OF_WEEK, kWeekdays);
    case 3:
        return runTime + "\r\n\r\nDays of the month:\r\n" + ChosenNames(o.DAYS_OF_MONTH, kOrdinals);
    case 4: {
        std::string text = "Run Date and Time:\r\n" + SpecialDateTime(o, dateFormat, timeFormat);
        if (o.RUN_SPEND_DAYS > 0)
            text += "\r\n\r\nRun the task every " + std::to_string(o.RUN_SPEND_DAYS) + " day(s)";
        return text;
    }
    case 5:
        return "Minutes: " + std::to_string(o.RUN_SPEND_MINUTES) + " Minute(s)";
    default:
        return "None";
    }
}

/*
 * Builds the display texts of a date and a time from plain numbers and the caller's format codes.
 * FormatDateTime joins FormatDate and FormatTime with a blank and may put a weekday in front. Name
 * maps numbers counted from 1 into the month and weekday tables, and TwoDigits pads each numeric
 * part.
 */
#include "model/FormatDateTime.h"

#include "model/SSystemOptions.h"

#include <cstdio>

namespace {

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kUnknown = "Unknown";

std::string TwoDigits(std::int32_t value) {
    char text[16];
    // "%02d" pads to at least two characters but never cuts: 5 gives "05", 123 stays "123", and -5
    // gives "-5"; 16 bytes hold any int with its sign.
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(value));
    return text;
}

std::string Name(const char* const* table, std::int32_t count, std::int32_t number) {
    // Month 3 with count 12 gives table[2], "Mar"; 0 or 13 fall outside and give kUnknown.
    return number >= 1 && number <= count ? table[number - 1] : kUnknown;
}

} // namespace

std::string ShortMonthName(std::int32_t month) {
    return Name(kMonths, 12, month);
}

std::string FormatDate(std::int32_t year, std::int32_t month, std::int32_t day, std::uint8_t dateFormat,
                       const std::function<std::string(std::int32_t)>& monthName) {
    const std::string yearText = std::to_string(year);
    const std::string dayText = TwoDigits(day);
    // This format shows the month as a number, so monthName is not called: month 3 and day 5 give
    // "-03-05" after the year.
    if (dateFormat == DateFormat::YearMonthDay)
        return yearText + "-" + TwoDigits(month) + "-" + dayText;
    const std::string monthText = monthName(month);
    if (dateFormat == DateFormat::DayMonthYear)
        return dayText + " " + monthText + ", " + yearText;
    // Any other format value, known or not, lands here, e.g. "Mar 05, " and the year.
    return monthText + " " + dayText + ", " + yearText;
}

std::int32_t TwelveHourClockHour(std::int32_t hour) {
    if (hour == 0)
        return 12;
    // 13 gives 1 and 23 gives 11; 12 stays 12; 24 and above or negative hours pass through
    // unchanged.
    return hour > 12 && hour < 24 ? hour - 12 : hour;
}

std::string DayHalfName(bool afternoon) {
    return afternoon ? "P.M" : "A.M";
}

std::string FormatTime(std::int32_t hour, std::int32_t minute, std::int32_t second, std::uint8_t timeFormat,
                       bool showSeconds, const std::function<std::string(bool afternoon)>& dayHalfName) {
    // The empty time still gets the blank that FormatDateTime puts after the date.
    if (timeFormat != TimeFormat::TwentyFourHours && timeFormat != TimeFormat::TwelveHours)
        return {};
    const bool twelveHours = timeFormat == TimeFormat::TwelveHours;
    std::string text = TwoDigits(twelveHours ? TwelveHourClockHour(hour) : hour) + ":" + TwoDigits(minute);
    if (showSeconds)
        text += ":" + TwoDigits(second);
    if (twelveHours)
        text += " " + dayHalfName(hour >= 12);
    return text;
}

std::string FormatDateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                           std::int32_t minute, std::int32_t second, std::int32_t dayOfWeek,
                           std::uint8_t dateFormat, std::uint8_t timeFormat, bool showSeconds) {
    std::string text = FormatDate(year, month, day, dateFormat) + " " +
                       FormatTime(hour, minute, second, timeFormat, showSeconds);
    if (dayOfWeek < 0)
        return text;
    // Weekday numbers count from 1 here, as months do: 1 gives "Sun" and 7 gives "Sat".
    return Name(kWeekdays, 7, dayOfWeek) + ", " + text;
}

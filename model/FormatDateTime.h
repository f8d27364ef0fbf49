#pragma once
// The one display text of a date and time. Knows no clock and no options: the caller passes the
// options' DATE_FORMAT and TIME_FORMAT. Out-of-range numbers are written as they are; month and
// weekday numbers outside their tables become "Unknown". A negative day of the week leaves the
// weekday out.
//
// The formats are those of DateFormat and TimeFormat (SSystemOptions.h): an unknown date format
// shows as MonthDayYear, an unknown time format gives an empty time part. On a 12-hour clock noon
// is "12:00:00 P.M" and midnight "12:00:00 A.M".

#include <cstdint>
#include <functional>
#include <string>

// The short English name of a month 1-12 ("Jan" .. "Dec"); "Unknown" outside.
std::string ShortMonthName(std::int32_t month);

// The date alone in a date format; monthName names the month where the format shows it (a window
// passes the translated names).
std::string FormatDate(std::int32_t year, std::int32_t month, std::int32_t day, std::uint8_t dateFormat,
                       const std::function<std::string(std::int32_t)>& monthName = ShortMonthName);

// The hour a 12-hour clock shows for an hour of the day 0-23: 0 and 12 show 12, 13-23 lose 12; an
// hour outside the day is returned as it is.
std::int32_t TwelveHourClockHour(std::int32_t hour);

// The English word of a 12-hour clock's half of the day: "A.M" before noon, "P.M" from noon on.
std::string DayHalfName(bool afternoon);

// The time alone in a time format: hour, minute and (showSeconds) second, two digits each, between
// ":"; on a 12-hour clock the hour TwelveHourClockHour shows, a blank and dayHalfName's word for
// the half of the day (an hour below 12 is before noon; a window passes the translated words).
std::string FormatTime(std::int32_t hour, std::int32_t minute, std::int32_t second, std::uint8_t timeFormat,
                       bool showSeconds,
                       const std::function<std::string(bool afternoon)>& dayHalfName = DayHalfName);

// The weekday's name and ", " (unless dayOfWeek is negative), FormatDate, a blank and FormatTime.
std::string FormatDateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                           std::int32_t minute, std::int32_t second, std::int32_t dayOfWeek,
                           std::uint8_t dateFormat, std::uint8_t timeFormat, bool showSeconds);

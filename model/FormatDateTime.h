#pragma once
// The one display text of a date and time. Knows no clock and no options: the caller passes the
// options' DATE_FORMAT and TIME_FORMAT. Out-of-range numbers are written as they are; month and
// weekday numbers outside their tables become "Unknown". A negative day of the week leaves the
// weekday out; the seconds are shown only when showSeconds is exactly 1.
//
// Date formats: 1 (and any unknown code) "Mar 05, 2024", 2 "05 Mar, 2024", 3 "2024-03-05".
// Time formats: 1 "19:08:09", 2 "07:08:09 P.M" (noon "12:00:00 P.M", midnight "12:00:00 A.M"), any
// other code gives an empty time part.

#include <cstdint>
#include <string>

// The hour a 12-hour clock shows for an hour of the day 0-23: 0 and 12 show 12, 13-23 lose 12; an
// hour outside the day is returned as it is.
std::int32_t TwelveHourClockHour(std::int32_t hour);

std::string FormatDateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                           std::int32_t minute, std::int32_t second, std::int32_t dayOfWeek,
                           std::uint8_t dateFormat, std::uint8_t timeFormat, std::uint8_t showSeconds);

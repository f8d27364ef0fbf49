#pragma once
// The one display text of a date and time. Knows no clock and no options: the caller passes the
// options' DATE_FORMAT and TIME_FORMAT. Out-of-range numbers are written as they are; month and
// weekday numbers outside their tables become "Unknown". A negative day of the week leaves the
// weekday out; the seconds are shown only when showSeconds is exactly 1.
//
// Date formats: 1 (and any unknown code) "Mar 05, 2024", 2 "05 Mar, 2024", 3 "2024-03-05".
// Time formats: 1 "19:08:09", 2 "07:08:09 P.M", any other code gives an empty time part.

#include <cstdint>
#include <string>

std::string FormatDateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                           std::int32_t minute, std::int32_t second, std::int32_t dayOfWeek,
                           std::uint8_t dateFormat, std::uint8_t timeFormat, std::uint8_t showSeconds);

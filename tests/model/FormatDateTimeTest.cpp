#include "model/FormatDateTime.h"

#include <gtest/gtest.h>

TEST(FormatDateTime, BuildsTheDisplayText) {
    const struct {
        int year, month, day, hour, minute, second, dayOfWeek;
        int dateFormat, timeFormat, seconds;
        const char* expected;
    } cases[] = {
        {2024, 3, 5, 19, 8, 9, 3, 1, 1, 1, "Tue, Mar 05, 2024 19:08:09"},
        {2024, 3, 5, 19, 8, 9, 3, 2, 2, 1, "Tue, 05 Mar, 2024 07:08:09 P.M"},
        {2024, 3, 5, 19, 8, 9, 3, 3, 1, 0, "Tue, 2024-03-05 19:08"},
        {2024, 3, 5, 19, 8, 9, -1, 1, 1, 1, "Mar 05, 2024 19:08:09"},
        {2024, 3, 5, 19, 8, 9, 3, 1, 2, 0, "Tue, Mar 05, 2024 07:08 P.M"},
        // Unknown date formats fall back to 1; unknown time formats give an empty time part.
        {2024, 3, 5, 19, 8, 9, 3, 0, 1, 1, "Tue, Mar 05, 2024 19:08:09"},
        {2024, 3, 5, 19, 8, 9, 3, 4, 1, 1, "Tue, Mar 05, 2024 19:08:09"},
        {2024, 3, 5, 19, 8, 9, 3, 1, 3, 1, "Tue, Mar 05, 2024 "},
        {2024, 3, 5, 19, 8, 9, 3, 1, 0, 1, "Tue, Mar 05, 2024 "},
        // Twelve-hour clock around noon and midnight.
        {2024, 3, 5, 12, 0, 0, -1, 1, 2, 1, "Mar 05, 2024 12:00:00 P.M"},
        {2024, 3, 5, 0, 30, 0, -1, 1, 2, 1, "Mar 05, 2024 12:30:00 A.M"},
        {2024, 3, 5, 23, 59, 59, -1, 1, 2, 1, "Mar 05, 2024 11:59:59 P.M"},
        {2024, 3, 5, 11, 59, 59, -1, 1, 2, 1, "Mar 05, 2024 11:59:59 A.M"},
        // Seconds count only when the flag is exactly 1.
        {2024, 3, 5, 19, 8, 9, -1, 1, 1, 2, "Mar 05, 2024 19:08"},
        // Out-of-range month and weekday.
        {2024, 13, 5, 19, 8, 9, 0, 1, 1, 0, "Unknown, Unknown 05, 2024 19:08"},
        {2024, 0, 5, 19, 8, 9, 8, 2, 1, 0, "Unknown, 05 Unknown, 2024 19:08"},
        {2024, 13, 5, 19, 8, 9, 7, 3, 1, 0, "Sat, 2024-13-05 19:08"},
        {2024, 12, 31, 0, 0, 0, 1, 1, 1, 0, "Sun, Dec 31, 2024 00:00"},
        {2024, 1, 1, 0, 0, 0, 2, 2, 1, 0, "Mon, 01 Jan, 2024 00:00"},
        // Invalid time: every field -1.
        {-1, -1, -1, -1, -1, -1, -1, 1, 1, 1, "Unknown -1, -1 -1:-1:-1"},
        {-1, -1, -1, -1, -1, -1, -1, 3, 2, 1, "-1--1--1 -1:-1:-1 A.M"},
        // The year is never padded.
        {0, 1, 1, 0, 0, 0, -1, 1, 1, 0, "Jan 01, 0 00:00"},
        {999, 1, 1, 0, 0, 0, -1, 3, 1, 0, "999-01-01 00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.dayOfWeek,
                                 static_cast<std::uint8_t>(c.dateFormat),
                                 static_cast<std::uint8_t>(c.timeFormat),
                                 static_cast<std::uint8_t>(c.seconds)),
                  c.expected)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << " dow " << c.dayOfWeek
            << " formats " << c.dateFormat << "/" << c.timeFormat << " seconds " << c.seconds;
}

// A 12-hour clock has no hour 00: noon is 12 P.M and midnight 12 A.M, with and without seconds.
TEST(FormatDateTime, TwelveHourClockShowsTwelveAtNoonAndMidnight) {
    const struct {
        int hour;
        const char* withSeconds;
        const char* withoutSeconds;
    } cases[] = {
        {0, "Mar 05, 2024 12:09:23 A.M", "Mar 05, 2024 12:09 A.M"},
        {1, "Mar 05, 2024 01:09:23 A.M", "Mar 05, 2024 01:09 A.M"},
        {11, "Mar 05, 2024 11:09:23 A.M", "Mar 05, 2024 11:09 A.M"},
        {12, "Mar 05, 2024 12:09:23 P.M", "Mar 05, 2024 12:09 P.M"},
        {13, "Mar 05, 2024 01:09:23 P.M", "Mar 05, 2024 01:09 P.M"},
        {23, "Mar 05, 2024 11:09:23 P.M", "Mar 05, 2024 11:09 P.M"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTime(2024, 3, 5, c.hour, 9, 23, -1, 1, 2, 1), c.withSeconds) << c.hour;
        EXPECT_EQ(FormatDateTime(2024, 3, 5, c.hour, 9, 23, -1, 1, 2, 0), c.withoutSeconds) << c.hour;
    }
}

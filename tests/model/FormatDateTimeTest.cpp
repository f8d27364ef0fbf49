/*
 * Checks FormatDateTime and FormatTime against tables of expected display text. Each row gives the
 * time fields, a weekday number, the date and time format codes, whether seconds show, and the
 * text expected. The rows cover the three date layouts, both clocks, unknown format codes,
 * out-of-range months and weekdays, an all -1 invalid time and unpadded years. The loop streams
 * every input of a failing row, since the rows carry no labels. FormatTime is also checked alone,
 * with caller-given words for the halves of the day and with its English default.
 */
#include "model/FormatDateTime.h"

#include "model/SSystemOptions.h"

#include <gtest/gtest.h>

TEST(FormatDateTime, BuildsTheDisplayText) {
    const struct {
        // dayOfWeek counts from 1 for Sunday (3 gives Tue, 7 gives Sat); -1 leaves the weekday and
        // its comma out, while 0 or 8 print Unknown.
        int year, month, day, hour, minute, second, dayOfWeek;
        // dateFormat 1 is "Mar 05, 2024", 2 is "05 Mar, 2024", 3 is "2024-03-05"; layout 3 prints
        // the month as a number, so month 13 shows as 13 rather than Unknown. timeFormat 1 is
        // 24-hour, 2 is 12-hour with A.M/P.M; any other time code leaves the time empty but keeps
        // the space after the date.
        int dateFormat, timeFormat;
        bool seconds;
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
    // The format codes go in as std::uint8_t, the type FormatDateTime takes for them.
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.dayOfWeek,
                                 static_cast<std::uint8_t>(c.dateFormat),
                                 static_cast<std::uint8_t>(c.timeFormat), c.seconds),
                  c.expected)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << " dow " << c.dayOfWeek
            << " formats " << c.dateFormat << "/" << c.timeFormat << " seconds " << c.seconds;
}

// A 12-hour clock has no hour 00: noon is 12 P.M and midnight 12 A.M, with and without seconds.
TEST(FormatDateTime, TwelveHourClockShowsTwelveAtNoonAndMidnight) {
    // Every hour is formatted at 09:23, with date format 1 and no weekday. Hour 0 becomes 12 A.M,
    // hour 12 stays 12 P.M, and 13 and 23 drop by twelve to 01 and 11 P.M, still padded to two
    // digits.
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
        // The arguments -1, 1, 2 mean no weekday, the month-first date and the 12-hour clock.
        EXPECT_EQ(FormatDateTime(2024, 3, 5, c.hour, 9, 23, -1, 1, 2, true), c.withSeconds) << c.hour;
        EXPECT_EQ(FormatDateTime(2024, 3, 5, c.hour, 9, 23, -1, 1, 2, false), c.withoutSeconds) << c.hour;
    }
}

// The time alone takes the words of the halves of the day from its caller, as the date takes the
// month names: asked with the half of the day, used only on a 12-hour clock.
TEST(FormatDateTime, TimeTakesTheWordsOfTheHalvesOfTheDay) {
    // The callback gets true for the afternoon half. The rows show that its words appear only on
    // the 12-hour clock, and that codes 0 and 3 give an empty string with no words at all.
    const auto words = [](bool afternoon) { return std::string(afternoon ? "nachm." : "vorm."); };
    const struct {
        int hour;
        int timeFormat;
        bool seconds;
        const char* expected;
    } cases[] = {
        {0, TimeFormat::TwelveHours, false, "12:07 vorm."},
        {11, TimeFormat::TwelveHours, true, "11:07:05 vorm."},
        {12, TimeFormat::TwelveHours, false, "12:07 nachm."},
        {23, TimeFormat::TwelveHours, true, "11:07:05 nachm."},
        {23, TimeFormat::TwentyFourHours, false, "23:07"},
        {9, TimeFormat::TwentyFourHours, true, "09:07:05"},
        {9, 0, true, ""},
        {9, 3, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTime(c.hour, 7, 5, static_cast<std::uint8_t>(c.timeFormat), c.seconds, words),
                  c.expected)
            << c.hour << " format " << c.timeFormat << " seconds " << c.seconds;
    // With the words argument left out, FormatTime writes the same P.M mark that FormatDateTime
    // uses.
    EXPECT_EQ(FormatTime(12, 7, 5, TimeFormat::TwelveHours, false), "12:07 P.M") << "English by default";
}

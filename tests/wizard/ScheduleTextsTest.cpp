// The schedule rules and texts as plain functions: which fields each schedule type keeps, when a
// schedule is complete, and the texts of the schedule view page.

#include "wizard/schedule/ScheduleTypes.h"
#include "wizard/schedule/ScheduleViewText.h"

#include <gtest/gtest.h>

namespace {

// A schedule with every field set, so that clearing shows.
SAutoRunOptions Full() {
    // RUN_TYPE is left at its default, since each test passes the type separately.
    SAutoRunOptions o;
    o.RUN_HOUR = 7;
    o.RUN_MINUTE = 45;
    o.DAYS_OF_WEEK.fill(1);
    o.DAYS_OF_MONTH.fill(1);
    o.RUN_SPECIAL_YEAR = 2025;
    o.RUN_SPECIAL_MONTH = 2;
    o.RUN_SPECIAL_DAY = 3;
    o.RUN_SPEND_DAYS = 4;
    o.RUN_SPEND_MINUTES = 15;
    return o;
}

// Which fields are non-zero: hour, minute, weekdays, month days, special date, every-N-days, minutes.
std::string Kept(const SAutoRunOptions& o) {
    // One character per field, in a fixed order, with a dash where the field is zero.
    std::string kept;
    kept += o.RUN_HOUR ? 'h' : '-';
    kept += o.RUN_MINUTE ? 'm' : '-';
    // Only the first element of each day array is checked, and Full sets every one of them.
    kept += o.DAYS_OF_WEEK[0] ? 'w' : '-';
    kept += o.DAYS_OF_MONTH[0] ? 'd' : '-';
    // The special date counts as kept only if year, month and day are all non-zero.
    kept += o.RUN_SPECIAL_YEAR && o.RUN_SPECIAL_MONTH && o.RUN_SPECIAL_DAY ? 's' : '-';
    kept += o.RUN_SPEND_DAYS ? 'e' : '-';
    kept += o.RUN_SPEND_MINUTES ? 'n' : '-';
    return kept;
}

TEST(ScheduleRules, EachTypeKeepsOnlyItsOwnFields) {
    // For example, type 4 keeps hour, minute, special date and day count, which gives "hm--se-";
    // type 0 keeps nothing.
    const std::pair<std::uint8_t, const char*> cases[] = {
        {0, "-------"}, {5, "------n"}, {1, "hm-----"}, {2, "hmw----"}, {3, "hm-d---"}, {4, "hm--se-"},
    };
    for (const auto& [type, kept] : cases) {
        SAutoRunOptions o = Full();
        // KeepFieldsOf clears the other types' fields in place, without setting RUN_TYPE.
        KeepFieldsOf(o, type);
        EXPECT_EQ(Kept(o), kept) << "type " << int(type);
        // ScheduleToStore returns an optional; Full is complete for every type, so each call must
        // give a value.
        const auto stored = ScheduleToStore(Full(), type);
        ASSERT_TRUE(stored);
        // The stored record takes its RUN_TYPE from the argument, since Full never sets one.
        EXPECT_EQ(stored->RUN_TYPE, type);
        EXPECT_EQ(Kept(*stored), kept) << "stored type " << int(type);
    }
}

TEST(ScheduleRules, IncompleteSchedulesAreRefused) {
    struct Case {
        std::uint8_t type;
        // A plain function pointer is enough because none of the lambdas in the table capture
        // anything.
        void (*change)(SAutoRunOptions&);
        bool complete;
    };
    // The comma expressions change two fields in one lambda. The Minutes interval is accepted from
    // 1 to 99999; weekdays count only with the value 1, so all 2s are refused; the last month day
    // alone (index 30) is enough; Special Date refuses a zero year or day but accepts a negative
    // day count; Manual ignores every field.
    const Case cases[] = {
        {5, [](SAutoRunOptions& o) { o.RUN_SPEND_MINUTES = 0; }, false},
        {5, [](SAutoRunOptions& o) { o.RUN_SPEND_MINUTES = 1; }, true},
        {5, [](SAutoRunOptions& o) { o.RUN_SPEND_MINUTES = 99999; }, true},
        {5, [](SAutoRunOptions& o) { o.RUN_SPEND_MINUTES = 100000; }, false},
        {1, [](SAutoRunOptions& o) { o.RUN_HOUR = 0, o.RUN_MINUTE = 0; }, true},
        {1, [](SAutoRunOptions& o) { o.RUN_MINUTE = -1; }, false},
        {2, [](SAutoRunOptions& o) { o.DAYS_OF_WEEK.fill(0); }, false},
        {2, [](SAutoRunOptions& o) { o.DAYS_OF_WEEK.fill(2); }, false},
        {2, [](SAutoRunOptions& o) { o.DAYS_OF_WEEK.fill(0), o.DAYS_OF_WEEK[6] = 1; }, true},
        {3, [](SAutoRunOptions& o) { o.DAYS_OF_MONTH.fill(0); }, false},
        {3, [](SAutoRunOptions& o) { o.DAYS_OF_MONTH.fill(0), o.DAYS_OF_MONTH[30] = 1; }, true},
        {4, [](SAutoRunOptions& o) { o.RUN_SPECIAL_YEAR = 0; }, false},
        {4, [](SAutoRunOptions& o) { o.RUN_SPECIAL_DAY = 0; }, false},
        {4, [](SAutoRunOptions& o) { o.RUN_SPEND_DAYS = -3; }, true},
        {0, [](SAutoRunOptions& o) { o.RUN_HOUR = -5; }, true},
    };
    for (const Case& c : cases) {
        SAutoRunOptions o = Full();
        c.change(o);
        // Completeness and storing must agree: a schedule is stored exactly when it is complete.
        EXPECT_EQ(IsScheduleComplete(o, c.type), c.complete) << "type " << int(c.type);
        EXPECT_EQ(ScheduleToStore(o, c.type).has_value(), c.complete);
    }
    // A default schedule: Minutes (30) and Every Day (00:00) pass, Special Date does not.
    EXPECT_TRUE(IsScheduleComplete(SAutoRunOptions{}, RunType::Minutes));
    EXPECT_TRUE(IsScheduleComplete(SAutoRunOptions{}, RunType::EveryDay));
    EXPECT_FALSE(IsScheduleComplete(SAutoRunOptions{}, RunType::SpecialDate));
}

TEST(ScheduleViewText, RunTimeInBothTimeFormats) {
    // Format 1 is the 24-hour clock and format 2 the 12-hour one; any other format, such as 3,
    // gives an empty text.
    const std::tuple<int, int, std::uint8_t, const char*> cases[] = {
        {9, 5, 1, "09:05"},
        {9, 5, 2, "09:05 A.M"},
        {12, 30, 2, "12:30 P.M"},
        {0, 30, 2, "12:30 A.M"},
        {13, 0, 2, "01:00 P.M"},
        {23, 59, 1, "23:59"},
        {12, 30, 1, "12:30"},
        {10, 10, 3, ""},
        // A 12-hour clock has no hour 00.
        {0, 0, 2, "12:00 A.M"},
        {1, 0, 2, "01:00 A.M"},
        {11, 0, 2, "11:00 A.M"},
        {12, 0, 2, "12:00 P.M"},
        {23, 0, 2, "11:00 P.M"},
    };
    // For example, hour 13 in format 2 is shown as 01 with P.M, and hour 0 as 12 with A.M.
    for (const auto& [hour, minute, format, text] : cases)
        EXPECT_EQ(FormatRunTime(hour, minute, format).toStdString(), text)
            << hour << ":" << minute << " format " << int(format);
}

TEST(ScheduleViewText, NameAndSettingsOfEachType) {
    SAutoRunOptions day;
    day.RUN_TYPE = RunType::EveryDay;
    day.RUN_HOUR = 9;
    day.RUN_MINUTE = 5;
    SAutoRunOptions week = day;
    week.RUN_TYPE = RunType::EveryWeek;
    // The 2 at index 4 (Thursday) is not listed; only the value 1 counts as a chosen day.
    week.DAYS_OF_WEEK = {0, 1, 0, 1, 2, 1, 0};
    SAutoRunOptions noDay = week;
    // With no day chosen the heading stays and the list after it is empty.
    noDay.DAYS_OF_WEEK.fill(0);
    SAutoRunOptions month = day;
    month.RUN_TYPE = RunType::EveryMonth;
    // Day d sits at index d - 1, and the text gives each day its English ordinal suffix.
    for (int d : {1, 2, 3, 21, 31})
        month.DAYS_OF_MONTH[static_cast<std::size_t>(d - 1)] = 1;
    SAutoRunOptions special = day;
    special.RUN_TYPE = RunType::SpecialDate;
    special.RUN_SPECIAL_YEAR = 2024;
    special.RUN_SPECIAL_MONTH = 3;
    special.RUN_SPECIAL_DAY = 5;
    // A non-zero day count adds a last line after a blank line.
    SAutoRunOptions everyWeek = special;
    everyWeek.RUN_SPEND_DAYS = 7;
    // The day does not exist in that month, and the expected text shows the date without a
    // weekday.
    SAutoRunOptions badDate = special;
    badDate.RUN_SPECIAL_MONTH = 2;
    badDate.RUN_SPECIAL_DAY = 31;
    // A Minutes schedule left at the default shows the interval of 30.
    SAutoRunOptions minutes;
    minutes.RUN_TYPE = RunType::Minutes;
    SAutoRunOptions other;
    // Type 6 is beyond the known types, so both its name and its settings read "None".
    other.RUN_TYPE = 6;

    const std::tuple<SAutoRunOptions, const char*, const char*> cases[] = {
        {SAutoRunOptions{}, "Manual", "None"},
        {day, "Every Day", "Run Time: 09:05"},
        {week, "Every Week", "Run Time: 09:05\r\n\r\nDays of the week:\r\nMonday, Wednesday, Friday"},
        {noDay, "Every Week", "Run Time: 09:05\r\n\r\nDays of the week:\r\n"},
        {month, "Every Month", "Run Time: 09:05\r\n\r\nDays of the month:\r\n1st, 2nd, 3rd, 21st, 31st"},
        {special, "Special Date", "Run Date and Time:\r\nTue, Mar 05, 2024 09:05"},
        {everyWeek, "Special Date",
         "Run Date and Time:\r\nTue, Mar 05, 2024 09:05\r\n\r\nRun the task every 7 day(s)"},
        {badDate, "Special Date", "Run Date and Time:\r\nFeb 31, 2024 09:05"},
        {minutes, "Minutes", "Minutes: 30 Minute(s)"},
        {other, "None", "None"},
    };
    for (const auto& [options, name, settings] : cases) {
        EXPECT_EQ(ScheduleViewName(options).toStdString(), name);
        // Every settings text here uses \r\n between lines.
        EXPECT_EQ(ScheduleSettingsText(options, 1, 1).toStdString(), settings) << name;
    }
}

} // namespace

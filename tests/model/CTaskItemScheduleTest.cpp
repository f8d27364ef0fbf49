// The due test and the next-run computation, with the clock set to each case's moment.

#include "model/CTaskItem.h"
#include "model/TaskCodes.h"
#include "platform/Clock.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

using platform::Clock;
using platform::DateTime;

namespace {

// Seconds default to 0.
DateTime At(int year, int month, int day, int hour, int minute, int second = 0) {
    return DateTime::FromParts(year, month, day, hour, minute, second);
}

// DAY_OF_WEEK is left at its default of 0.
STaskTime Time(int year, int month, int day, int hour, int minute, int second = 0) {
    STaskTime time;
    time.YEAR = year;
    time.MONTH = month;
    time.DAY = day;
    time.HOUR = hour;
    time.MINUTE = minute;
    time.SECOND = second;
    return time;
}

// "YYYY-MM-DD hh:mm:ss weekday", or "none" when all fields are 0.
std::string Text(const STaskTime& t) {
    // DAY_OF_WEEK is part of the all-zero test, so a time holding only a weekday still prints in
    // full. In the printed text weekday 1 is Sunday, so a Tuesday ends in 3.
    if (t.YEAR == 0 && t.MONTH == 0 && t.DAY == 0 && t.HOUR == 0 && t.MINUTE == 0 && t.SECOND == 0 &&
        t.DAY_OF_WEEK == 0)
        return "none";
    char text[80];
    // snprintf truncates instead of overflowing if the values are unexpectedly large.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d %d", t.YEAR, t.MONTH, t.DAY, t.HOUR,
                  t.MINUTE, t.SECOND, t.DAY_OF_WEEK);
    return text;
}

SAutoRunOptions Schedule(std::uint8_t type, int hour = 0, int minute = 0) {
    SAutoRunOptions options;
    options.RUN_TYPE = type;
    options.RUN_HOUR = hour;
    options.RUN_MINUTE = minute;
    // Only Minutes sets an interval, so the other schedule types run with it at 0.
    options.RUN_SPEND_MINUTES = 0;
    return options;
}

SAutoRunOptions Daily(int hour, int minute) {
    return Schedule(RunType::EveryDay, hour, minute);
}

// Weekdays 1 Sunday … 7 Saturday.
SAutoRunOptions Weekly(int hour, int minute, std::initializer_list<int> weekdays) {
    SAutoRunOptions options = Schedule(RunType::EveryWeek, hour, minute);
    for (int weekday : weekdays)
        options.DAYS_OF_WEEK[weekday - 1] = 1;
    return options;
}

SAutoRunOptions Monthly(int hour, int minute, std::initializer_list<int> days) {
    SAutoRunOptions options = Schedule(RunType::EveryMonth, hour, minute);
    // Day 1 to 31 maps to index 0 to 30.
    for (int day : days)
        options.DAYS_OF_MONTH[day - 1] = 1;
    return options;
}

// everyDays 0 runs once on the date. A positive value repeats that many days after the date. The
// tables expect a negative value never to run.
SAutoRunOptions Special(int year, int month, int day, int hour, int minute, int everyDays) {
    SAutoRunOptions options = Schedule(RunType::SpecialDate, hour, minute);
    options.RUN_SPECIAL_YEAR = year;
    options.RUN_SPECIAL_MONTH = month;
    options.RUN_SPECIAL_DAY = day;
    options.RUN_SPEND_DAYS = everyDays;
    return options;
}

// The run hour and minute stay 0, and RUN_SPEND_MINUTES carries the interval.
SAutoRunOptions Minutes(int interval) {
    SAutoRunOptions options = Schedule(RunType::Minutes);
    options.RUN_SPEND_MINUTES = interval;
    return options;
}

// A Waiting status lets the schedule decide. An all-zero startup means the thread has not started,
// and an all-zero lastRun means the task has never run.
CTaskItem WaitingTask(const SAutoRunOptions& options, const STaskTime& startup = {},
                      const STaskTime& lastRun = {}) {
    CTaskItem task;
    task.TASK_STATUS = TaskStatus::Waiting;
    task.AUTO_RUN_OPTIONS = options;
    task.STARTUP_TIME = startup;
    task.LAST_RUN_TIME = lastRun;
    return task;
}

// Both tables share this type. Its fields are positional, so a due case writes "" for expected and
// a next-run case writes false for due before it can give startup or lastRun.
struct ScheduleCase {
    const char* name;
    SAutoRunOptions options;
    DateTime now;
    const char* expected; // the next run, for the next-run table
    bool due = false;     // for the due table
    STaskTime startup{};
    STaskTime lastRun{};
};

std::string NextRunAt(const ScheduleCase& c) {
    // The override lasts only for this call, and now is captured by value.
    Clock::Override clock([now = c.now] { return now; });
    CTaskItem task = WaitingTask(c.options, c.startup, c.lastRun);
    task.CalcNextRunTime();
    return Text(task.NEXT_RUN_TIME);
}

bool IsDueAt(const ScheduleCase& c) {
    Clock::Override clock([now = c.now] { return now; });
    return WaitingTask(c.options, c.startup, c.lastRun).IsTimeToRun();
}

// Seconds of the start are ignored. Minutes(30) counts from the start minute 10:00: that minute is
// not due, and the first run is at 10:30.
const STaskTime kStartedAt1000 = Time(2024, 3, 5, 10, 0, 45);

// Some traced cases. "Minutes after a run on request" counts from the later of start and last run:
// 10:40:12 plus 30 gives 11:10. The longest interval, 99999 minutes, is 69 days and 639 minutes,
// so 10:00 plus 10:39 gives 20:39. Every 3 days from 1 January runs on days 0, 3, 6 and so on, and
// day 60 falls on 1 March in a leap year. A monthly 31st skips April, which has only 30 days.
TEST(CTaskItemSchedule, NextRunTime) {
    const ScheduleCase cases[] = {
        {"daily before the run time", Daily(10, 0), At(2024, 3, 5, 9, 59), "2024-03-05 10:00:00 3"},
        {"daily inside the run minute", Daily(10, 0), At(2024, 3, 5, 10, 0, 40), "2024-03-05 10:00:00 3"},
        {"daily after the run minute", Daily(10, 0), At(2024, 3, 5, 10, 1), "2024-03-06 10:00:00 4"},
        // The minute that just ran is not shown as the next run while it lasts.
        {"daily in the run minute after its run",
         Daily(10, 0),
         At(2024, 3, 5, 10, 0, 40),
         "2024-03-06 10:00:00 4",
         false,
         {},
         Time(2024, 3, 5, 10, 0, 2)},
        {"daily in the run minute, run yesterday",
         Daily(10, 0),
         At(2024, 3, 5, 10, 0, 40),
         "2024-03-05 10:00:00 3",
         false,
         {},
         Time(2024, 3, 4, 10, 0, 2)},
        {"weekly in the run minute after its run",
         Weekly(10, 0, {3}),
         At(2024, 3, 5, 10, 0, 40),
         "2024-03-12 10:00:00 3",
         false,
         {},
         Time(2024, 3, 5, 10, 0, 2)},
        {"monthly in the run minute after its run",
         Monthly(10, 0, {5, 20}),
         At(2024, 3, 5, 10, 0, 59),
         "2024-03-20 10:00:00 4",
         false,
         {},
         Time(2024, 3, 5, 10, 0, 0)},
        {"special date in the run minute after its run",
         Special(2024, 3, 10, 10, 0, 0),
         At(2024, 3, 10, 10, 0, 30),
         "none",
         false,
         {},
         Time(2024, 3, 10, 10, 0, 1)},
        {"daily at 23:59 after its run",
         Daily(23, 59),
         At(2024, 12, 31, 23, 59, 30),
         "2025-01-01 23:59:00 4",
         false,
         {},
         Time(2024, 12, 31, 23, 59, 1)},
        {"daily into 29 February", Daily(10, 0), At(2024, 2, 28, 23, 0), "2024-02-29 10:00:00 5"},
        {"daily past 28 February", Daily(10, 0), At(2023, 2, 28, 23, 0), "2023-03-01 10:00:00 4"},
        {"daily over the year end", Daily(0, 5), At(2024, 12, 31, 0, 6), "2025-01-01 00:05:00 4"},
        {"daily with an hour that does not exist", Daily(24, 0), At(2024, 3, 5, 9, 0), "none"},
        {"daily with a minute that does not exist", Daily(10, 60), At(2024, 3, 5, 9, 0), "none"},
        {"weekly, Monday after the run", Weekly(10, 0, {2}), At(2024, 3, 4, 11, 0), "2024-03-11 10:00:00 2"},
        {"weekly, Monday before the run", Weekly(10, 0, {2}), At(2024, 3, 4, 9, 0), "2024-03-04 10:00:00 2"},
        {"weekly, on Sunday", Weekly(10, 0, {2}), At(2024, 3, 3, 23, 0), "2024-03-04 10:00:00 2"},
        {"weekly over the year end", Weekly(8, 30, {1, 7}), At(2024, 12, 31, 12, 0), "2025-01-04 08:30:00 7"},
        {"weekly without a day", Weekly(10, 0, {}), At(2024, 3, 4, 9, 0), "none"},
        {"monthly 31st from 5 April", Monthly(10, 0, {31}), At(2024, 4, 5, 12, 0), "2024-05-31 10:00:00 6"},
        {"monthly 31st after the January run", Monthly(10, 0, {31}), At(2024, 1, 31, 10, 1),
         "2024-03-31 10:00:00 1"},
        {"monthly 30th skips February", Monthly(10, 0, {30}), At(2024, 1, 30, 11, 0),
         "2024-03-30 10:00:00 7"},
        {"monthly 29th in a leap year", Monthly(10, 0, {29}), At(2024, 1, 29, 11, 0),
         "2024-02-29 10:00:00 5"},
        {"monthly 29th in a common year", Monthly(10, 0, {29}), At(2023, 1, 29, 11, 0),
         "2023-03-29 10:00:00 4"},
        {"monthly 1st over the year end", Monthly(10, 0, {1}), At(2024, 12, 15, 9, 0),
         "2025-01-01 10:00:00 4"},
        {"monthly today before the run", Monthly(10, 0, {5, 20}), At(2024, 3, 5, 10, 0),
         "2024-03-05 10:00:00 3"},
        {"monthly without a day", Monthly(10, 0, {}), At(2024, 3, 5, 9, 0), "none"},
        {"special date ahead", Special(2024, 3, 10, 10, 0, 0), At(2024, 1, 1, 12, 0),
         "2024-03-10 10:00:00 1"},
        {"special date today before the run", Special(2024, 3, 10, 10, 0, 0), At(2024, 3, 10, 9, 0),
         "2024-03-10 10:00:00 1"},
        {"special date today after the run", Special(2024, 3, 10, 10, 0, 0), At(2024, 3, 10, 10, 1), "none"},
        {"special date passed", Special(2024, 3, 10, 10, 0, 0), At(2024, 3, 11, 9, 0), "none"},
        {"every 3 days, ahead", Special(2024, 1, 1, 9, 0, 3), At(2023, 12, 20, 9, 0),
         "2024-01-01 09:00:00 2"},
        {"every 3 days, between runs", Special(2024, 1, 1, 9, 0, 3), At(2024, 1, 5, 11, 0),
         "2024-01-07 09:00:00 1"},
        {"every 3 days, run day before the run", Special(2024, 1, 1, 9, 0, 3), At(2024, 1, 7, 8, 0),
         "2024-01-07 09:00:00 1"},
        {"every 3 days, run day after the run", Special(2024, 1, 1, 9, 0, 3), At(2024, 1, 7, 9, 30),
         "2024-01-10 09:00:00 4"},
        {"every 3 days, special day after the run", Special(2024, 1, 1, 9, 0, 3), At(2024, 1, 1, 9, 1),
         "2024-01-04 09:00:00 5"},
        {"every 3 days over 29 February", Special(2024, 1, 1, 9, 0, 3), At(2024, 2, 28, 12, 0),
         "2024-03-01 09:00:00 6"},
        {"every 365 days from 29 February", Special(2024, 2, 29, 9, 0, 365), At(2025, 3, 1, 12, 0),
         "2026-02-28 09:00:00 7"},
        {"every million days", Special(2024, 1, 1, 9, 0, 1000000), At(2024, 1, 2, 12, 0),
         "4761-11-28 09:00:00 3"},
        {"a repeat beyond the calendar", Special(2024, 1, 1, 9, 0, 2000000000), At(2024, 1, 2, 12, 0),
         "none"},
        {"a negative repeat", Special(2024, 3, 10, 10, 0, -1), At(2024, 1, 1, 12, 0), "none"},
        {"29 February of a common year", Special(2023, 2, 29, 10, 0, 0), At(2023, 1, 1, 12, 0), "none"},
        {"31 April", Special(2024, 4, 31, 10, 0, 7), At(2024, 1, 1, 12, 0), "none"},
        {"no special date", Special(0, 0, 0, 10, 0, 1), At(2024, 1, 1, 12, 0), "none"},
        {"minutes from the start", Minutes(30), At(2024, 3, 5, 10, 5), "2024-03-05 10:30:00 3", false,
         kStartedAt1000},
        {"minutes from the last run", Minutes(30), At(2024, 3, 5, 10, 35), "2024-03-05 11:00:00 3", false,
         kStartedAt1000, Time(2024, 3, 5, 10, 30, 2)},
        {"minutes after a run on request", Minutes(30), At(2024, 3, 5, 10, 45), "2024-03-05 11:10:00 3",
         false, kStartedAt1000, Time(2024, 3, 5, 10, 40, 12)},
        {"minutes, last run before the start", Minutes(30), At(2024, 3, 5, 10, 5), "2024-03-05 10:30:00 3",
         false, kStartedAt1000, Time(2024, 3, 4, 18, 0)},
        {"minutes over the year end", Minutes(30), At(2024, 12, 31, 23, 55), "2025-01-01 00:20:00 4", false,
         Time(2024, 12, 31, 23, 50, 10)},
        {"minutes, longest interval", Minutes(99999), At(2024, 3, 5, 10, 5), "2024-05-13 20:39:00 2", false,
         kStartedAt1000},
        {"minutes, largest number", Minutes(2147483647), At(2024, 3, 5, 10, 5), "6107-03-29 12:07:00 3",
         false, kStartedAt1000},
        {"minutes beyond the calendar", Minutes(30), At(9999, 12, 31, 23, 55), "none", false,
         Time(9999, 12, 31, 23, 50, 10)},
        {"minutes, interval 0", Minutes(0), At(2024, 3, 5, 10, 5), "none", false, kStartedAt1000},
        {"minutes, negative interval", Minutes(-30), At(2024, 3, 5, 10, 5), "none", false, kStartedAt1000},
        {"minutes, start of no real date", Minutes(30), At(2024, 3, 5, 10, 5), "none", false,
         Time(2024, 2, 30, 10, 0)},
    };
    // NextRunAt sets each case's own clock.
    for (const ScheduleCase& c : cases)
        EXPECT_EQ(NextRunAt(c), c.expected) << c.name;
}

// A Manual schedule clears the next run to all zero. A Minutes schedule with no start time, and an
// unknown type 6, leave the earlier value in place. Type 6 is never due.
TEST(CTaskItemSchedule, NextRunTimeLeftAloneOrCleared) {
    Clock::Override clock([] { return At(2024, 3, 5, 10, 5); });
    const STaskTime previous = Time(2024, 3, 1, 8, 0);

    CTaskItem manual = WaitingTask(Schedule(RunType::Manual));
    manual.NEXT_RUN_TIME = previous;
    manual.CalcNextRunTime();
    EXPECT_EQ(Text(manual.NEXT_RUN_TIME), "none");

    // No start time yet: the Minutes schedule keeps what it showed.
    CTaskItem notStarted = WaitingTask(Minutes(30));
    notStarted.NEXT_RUN_TIME = previous;
    notStarted.CalcNextRunTime();
    EXPECT_EQ(Text(notStarted.NEXT_RUN_TIME), Text(previous));

    CTaskItem unknownType = WaitingTask(Schedule(6, 10, 0));
    unknownType.NEXT_RUN_TIME = previous;
    unknownType.CalcNextRunTime();
    EXPECT_EQ(Text(unknownType.NEXT_RUN_TIME), Text(previous));
    EXPECT_FALSE(unknownType.IsTimeToRun());
}

// A time of day is due from second 0 to second 59 of its minute, but not again in a minute that
// already holds a run. Minutes are due on each whole interval after the start minute, never in the
// start minute itself.
TEST(CTaskItemSchedule, DueOnlyInTheRunMinute) {
    const STaskTime ranAt100005 = Time(2024, 3, 5, 10, 0, 5);
    // The due column is the fifth field, so "" fills expected.
    const ScheduleCase cases[] = {
        {"daily a second early", Daily(10, 0), At(2024, 3, 5, 9, 59, 59), "", false},
        {"daily at the run time", Daily(10, 0), At(2024, 3, 5, 10, 0), "", true},
        {"daily late in the run minute", Daily(10, 0), At(2024, 3, 5, 10, 0, 59), "", true},
        {"daily a minute late", Daily(10, 0), At(2024, 3, 5, 10, 1), "", false},
        {"daily, first minute after a run",
         Daily(10, 0),
         At(2024, 3, 5, 10, 0, 30),
         "",
         false,
         {},
         ranAt100005},
        {"daily, a day after the last run",
         Daily(10, 0),
         At(2024, 3, 6, 10, 0, 30),
         "",
         true,
         {},
         ranAt100005},
        {"weekly on the flagged day", Weekly(10, 0, {2}), At(2024, 3, 4, 10, 0), "", true},
        {"weekly on another day", Weekly(10, 0, {2}), At(2024, 3, 5, 10, 0), "", false},
        {"monthly on the 31st", Monthly(10, 0, {31}), At(2024, 3, 31, 10, 0), "", true},
        {"monthly on 29 February", Monthly(10, 0, {29}), At(2024, 2, 29, 10, 0), "", true},
        {"monthly 29th is not 1 March", Monthly(10, 0, {29}), At(2023, 3, 1, 10, 0), "", false},
        {"special date", Special(2024, 3, 10, 10, 0, 0), At(2024, 3, 10, 10, 0), "", true},
        {"special date, next day", Special(2024, 3, 10, 10, 0, 0), At(2024, 3, 11, 10, 0), "", false},
        {"special date, a year later", Special(2024, 3, 10, 10, 0, 0), At(2025, 3, 10, 10, 0), "", false},
        {"every 3 days, fourth day", Special(2024, 1, 1, 9, 0, 3), At(2024, 1, 4, 9, 0), "", true},
        {"every 3 days, fifth day", Special(2024, 1, 1, 9, 0, 3), At(2024, 1, 5, 9, 0), "", false},
        {"every 3 days, before the start", Special(2024, 1, 1, 9, 0, 3), At(2023, 12, 29, 9, 0), "", false},
        {"every 3 days over 29 February", Special(2024, 1, 1, 9, 0, 3), At(2024, 3, 1, 9, 0), "", true},
        {"huge repeat on the special date", Special(2024, 1, 1, 9, 0, 2000000000), At(2024, 1, 1, 9, 0), "",
         true},
        {"huge repeat the day after", Special(2024, 1, 1, 9, 0, 2000000000), At(2024, 1, 2, 9, 0), "", false},
        {"negative repeat on the date", Special(2024, 1, 1, 9, 0, -1), At(2024, 1, 1, 9, 0), "", false},
        {"29 February of a common year", Special(2023, 2, 29, 9, 0, 1), At(2023, 3, 1, 9, 0), "", false},
        {"minutes, start minute", Minutes(30), At(2024, 3, 5, 10, 0, 50), "", false, kStartedAt1000},
        {"minutes, before the interval", Minutes(30), At(2024, 3, 5, 10, 29, 59), "", false, kStartedAt1000},
        {"minutes, first interval", Minutes(30), At(2024, 3, 5, 10, 30), "", true, kStartedAt1000},
        {"minutes, between intervals", Minutes(30), At(2024, 3, 5, 10, 45), "", false, kStartedAt1000},
        {"minutes, second interval", Minutes(30), At(2024, 3, 5, 11, 0, 10), "", true, kStartedAt1000},
        {"minutes, a day later", Minutes(30), At(2024, 3, 6, 10, 0), "", true, kStartedAt1000},
        {"minutes, same minute as the run", Minutes(30), At(2024, 3, 5, 10, 30, 40), "", false,
         kStartedAt1000, Time(2024, 3, 5, 10, 30, 2)},
        {"minutes over the year end", Minutes(30), At(2025, 1, 1, 0, 15), "", true,
         Time(2024, 12, 31, 23, 45, 10)},
        {"minutes, not started", Minutes(30), At(2024, 3, 5, 10, 30), "", false},
        {"minutes, interval 0", Minutes(0), At(2024, 3, 5, 10, 30), "", false, kStartedAt1000},
        {"minutes, negative interval", Minutes(-30), At(2024, 3, 5, 10, 30), "", false, kStartedAt1000},
    };
    for (const ScheduleCase& c : cases)
        EXPECT_EQ(IsDueAt(c), c.due) << c.name;
}

// Status and RUN_NOW are weighed before the schedule. A Stopped task runs only on request. Running
// and RunByService never run. Waiting with RUN_NOW exactly 1 runs whatever the schedule says. A
// value of 2 is no request, and daily 12:00 is not due at 10:00.
TEST(CTaskItemSchedule, StatusAndRunNowDecideFirst) {
    Clock::Override clock([] { return At(2024, 3, 5, 10, 0); });
    struct Case {
        const char* name;
        std::uint8_t status;
        std::uint8_t runNow;
        SAutoRunOptions options;
        bool due;
    } cases[] = {
        {"stopped, asked to run", TaskStatus::Stopped, 1, Daily(10, 0), true},
        {"stopped, schedule due", TaskStatus::Stopped, 0, Daily(10, 0), false},
        {"running, asked to run", TaskStatus::Running, 1, Daily(10, 0), false},
        {"run by the service, asked to run", TaskStatus::RunByService, 1, Daily(10, 0), false},
        {"waiting manual task, asked to run", TaskStatus::Waiting, 1, Schedule(RunType::Manual), true},
        {"waiting manual task", TaskStatus::Waiting, 0, Schedule(RunType::Manual), false},
        {"waiting, asked to run off schedule", TaskStatus::Waiting, 1, Daily(12, 0), true},
        {"a run-now byte other than 1", TaskStatus::Waiting, 2, Daily(12, 0), false},
    };
    for (const Case& c : cases) {
        CTaskItem task = WaitingTask(c.options);
        task.TASK_STATUS = c.status;
        task.RUN_NOW = c.runNow;
        // A run on request is not held back by a run in the same minute.
        task.LAST_RUN_TIME = Time(2024, 3, 5, 10, 0, 1);
        EXPECT_EQ(task.IsTimeToRun(), c.due) << c.name;
    }
}

TEST(CTaskItemSchedule, AnUnreadableClockIsNeverDue) {
    // A default DateTime is a reading that failed.
    Clock::Override clock([] { return DateTime(); });
    CTaskItem task = WaitingTask(Minutes(30), kStartedAt1000);
    EXPECT_FALSE(task.IsTimeToRun());
    task.AUTO_RUN_OPTIONS = Daily(10, 0);
    task.NEXT_RUN_TIME = Time(2024, 3, 5, 10, 0);
    task.CalcNextRunTime();
    // Weekday 0 shows the value set by hand was left untouched. A computed value would carry 3 for
    // a Tuesday.
    EXPECT_EQ(Text(task.NEXT_RUN_TIME), "2024-03-05 10:00:00 0");
}

// The Minutes count runs from the thread's start, so the next-run text and the due test agree
// while every run starts on a multiple of the interval.
TEST(CTaskItemSchedule, MinutesWalkthrough) {
    // The walk begins at the start time, so the first look falls in the start minute, which must
    // not run.
    DateTime now = At(2024, 3, 5, 10, 0, 45);
    Clock::Override clock([&now] { return now; });
    CTaskItem task = WaitingTask(Minutes(30), kStartedAt1000);
    int runs = 0;
    // Look twice a second for three hours, running whenever due.
    for (int tick = 0; tick < 3 * 3600 * 2; ++tick) {
        if (tick % 2 == 0 && tick > 0)
            now = now + platform::DateTimeSpan(1);
        if (task.IsTimeToRun()) {
            ++runs;
            const STaskTime shown = task.NEXT_RUN_TIME;
            // Seconds are dropped on both sides: the next run shown before each run must name the
            // current minute.
            EXPECT_EQ(Text(Time(shown.YEAR, shown.MONTH, shown.DAY, shown.HOUR, shown.MINUTE)),
                      Text(Time(now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute())));
            // Recording the run keeps the rest of this minute from being due.
            task.LAST_RUN_TIME =
                Time(now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second());
        }
        // The next run is recomputed after every look, as the waiting thread would do.
        task.CalcNextRunTime();
    }
    EXPECT_EQ(runs, 6); // 10:30, 11:00 … 13:00
}

// A walk of the clock in Central European time, with the system clock set by step once, before
// the look stepAtLook (counted from 0) if that is not negative, and a run requested before the look
// requestAtLook.
struct ClockWalk {
    std::chrono::system_clock::time_point from; // real time (UTC) of the first look
    int minutes;                                // how long the walk lasts, in real minutes
    // -1 means the clock is never stepped.
    int stepAtLook = -1;
    std::chrono::milliseconds step{0};
    // -1 means no run is requested.
    int requestAtLook = -1;
};

// The local times ("hh:mm ZONE") of the runs of a task whose thread starts at the walk's first
// look; it looks twice a minute of real time, as the waiting thread looks at least once in every
// minute, and runs whenever due.
std::vector<std::string> RunsDuringWalk(const SAutoRunOptions& options, const ClockWalk& walk) {
    // The process time zone is switched for this call only, so local times print as CET or CEST.
    testsupport::ScopedTimeZone berlin(testsupport::kBerlinTimeZone);
    std::chrono::system_clock::time_point real = walk.from;
    std::chrono::milliseconds stepped{0};
    // Each reading gets the stepped wall time along with the total step so far.
    Clock::Override clock(Clock::ReadingSource([&] { return Clock::ReadingAt(real + stepped, stepped); }));
    CTaskItem task = WaitingTask(options);
    // The start time is taken at look 0, so Minutes count from the first look's minute.
    task.SetStartupTime(Clock::Read());
    std::vector<std::string> runs;
    // real advances 30 seconds per look, giving two looks per real minute.
    for (int look = 0; look < 2 * walk.minutes; ++look, real += std::chrono::seconds(30)) {
        // The step is added once, before that look, and stays in force for the rest of the walk.
        if (look == walk.stepAtLook)
            stepped += walk.step;
        if (look == walk.requestAtLook)
            task.RUN_NOW = 1;
        if (!task.IsTimeToRun())
            continue;
        // The request is cleared after the run it caused.
        task.RUN_NOW = 0;
        task.SetLastRunTime(Clock::Read());
        // The recorded text is what the stepped wall clock shows, not real time.
        runs.push_back(testsupport::LocalMinuteText(real + stepped));
    }
    return runs;
}

using Runs = std::vector<std::string>;

struct WalkCase {
    const char* name;
    SAutoRunOptions options;
    Runs runs;
};

void ExpectRuns(const ClockWalk& walk, std::initializer_list<WalkCase> cases) {
    // Every case walks the clock again with a fresh task.
    for (const WalkCase& c : cases)
        EXPECT_EQ(RunsDuringWalk(c.options, walk), c.runs) << c.name;
}

// 29 March 2026, 01:57:40 to 03:07:40 local time (01:58 … 01:59, 03:00 … 03:07): a time of day
// that the start of summer time skips runs once, in the first minute after the gap, like the one
// at 03:00; Minutes count the real minutes across the gap.
TEST(CTaskItemSchedule, EveryScheduleTypeAtTheStartOfSummerTime) {
    // The walk is 00:57:40 UTC plus ten minutes. At 01:00 UTC the wall clock jumps from 02:00 CET
    // to 03:00 CEST. Minutes(3) from start minute 01:57 gives 02:00 CET, shown as 03:00 CEST, then
    // 03:03 and 03:06. Minutes(7) lands on 03:04 CEST. Every 7 days from the 1st reaches the 29th
    // after 28 days, but every 5 days does not.
    const ClockWalk walk{testsupport::Utc(2026, 3, 29, 0, 57, 40), 10};
    ExpectRuns(walk, {
                         {"manual", Schedule(RunType::Manual), {}},
                         {"daily 02:00", Daily(2, 0), {"03:00 CEST"}},
                         {"daily 02:30", Daily(2, 30), {"03:00 CEST"}},
                         {"daily 02:59", Daily(2, 59), {"03:00 CEST"}},
                         {"daily 03:00", Daily(3, 0), {"03:00 CEST"}},
                         {"daily 01:59", Daily(1, 59), {"01:59 CET"}},
                         {"daily 03:05", Daily(3, 5), {"03:05 CEST"}},
                         {"daily 01:30, passed", Daily(1, 30), {}},
                         {"weekly on Sunday 02:30", Weekly(2, 30, {1}), {"03:00 CEST"}},
                         {"weekly on Monday 02:30", Weekly(2, 30, {2}), {}},
                         {"monthly on the 29th 02:30", Monthly(2, 30, {29}), {"03:00 CEST"}},
                         {"monthly on the 28th 02:30", Monthly(2, 30, {28}), {}},
                         {"special date 02:30", Special(2026, 3, 29, 2, 30, 0), {"03:00 CEST"}},
                         {"every 7 days 02:15", Special(2026, 3, 1, 2, 15, 7), {"03:00 CEST"}},
                         {"every 5 days 02:15, not today", Special(2026, 3, 1, 2, 15, 5), {}},
                         {"every minute",
                          Minutes(1),
                          {"01:58 CET", "01:59 CET", "03:00 CEST", "03:01 CEST", "03:02 CEST", "03:03 CEST",
                           "03:04 CEST", "03:05 CEST", "03:06 CEST", "03:07 CEST"}},
                         {"every 3 minutes", Minutes(3), {"03:00 CEST", "03:03 CEST", "03:06 CEST"}},
                         {"every 7 minutes", Minutes(7), {"03:04 CEST"}},
                     });
}

// 25 October 2026 from 02:58:40 summer time: every minute runs at 02:59 summer time and at 02:00,
// 02:01 and 02:02 winter time. From 02:25:40 summer time to 03:05 winter time, through the repeated
// hour with a run on request at 02:45 summer time: a time of day inside the hour runs once, in its
// first pass; Minutes run in every real minute they are due.
TEST(CTaskItemSchedule, EveryScheduleTypeAtTheEndOfSummerTime) {
    // 00:58:40 UTC is 02:58:40 CEST, and 01:00 UTC shows as 02:00 CET. Minutes(2) from 02:58 CEST
    // runs two real minutes later, at 02:00 CET.
    const ClockWalk fourMinutes{testsupport::Utc(2026, 10, 25, 0, 58, 40), 4};
    ExpectRuns(fourMinutes,
               {
                   {"every minute", Minutes(1), {"02:59 CEST", "02:00 CET", "02:01 CET", "02:02 CET"}},
                   {"every 2 minutes", Minutes(2), {"02:00 CET", "02:02 CET"}},
                   {"manual", Schedule(RunType::Manual), {}},
               });

    // The walk lasts 100 real minutes. Look 40 is 20 minutes in, at 02:45 CEST, where the request
    // fires, and the walk ends at 03:05 CET. A time inside the repeated hour runs only in its
    // first pass: 02:30 and 02:59 do not run again in CET. Minutes(60) keeps counting from 02:25
    // CEST despite the request, so its next run is at 02:25 CET.
    const ClockWalk repeatedHour{testsupport::Utc(2026, 10, 25, 0, 25, 40), 100, -1, {}, 2 * 20};
    ExpectRuns(repeatedHour,
               {
                   {"daily 02:30", Daily(2, 30), {"02:30 CEST", "02:45 CEST"}},
                   {"daily 02:00, before the walk", Daily(2, 0), {"02:45 CEST"}},
                   {"daily 03:00", Daily(3, 0), {"02:45 CEST", "03:00 CET"}},
                   {"weekly on Sunday 02:30", Weekly(2, 30, {1}), {"02:30 CEST", "02:45 CEST"}},
                   {"monthly on the 25th 02:30", Monthly(2, 30, {25}), {"02:30 CEST", "02:45 CEST"}},
                   {"special date 02:59", Special(2026, 10, 25, 2, 59, 0), {"02:45 CEST", "02:59 CEST"}},
                   {"every 60 minutes", Minutes(60), {"02:45 CEST", "02:25 CET"}},
                   {"manual", Schedule(RunType::Manual), {"02:45 CEST"}},
               });
}

// 15 January 2026 from 10:28:40, the system clock set back or forward at 10:30:40: a Minutes
// schedule runs once in every real minute, neither silent nor in a burst; a time of day the
// step back brings again does not run again.
TEST(CTaskItemSchedule, AStepOfTheSystemClock) {
    using namespace std::chrono_literals;
    // 09:28:40 UTC is 10:28:40 CET, and the step lands before look 4, at real 10:30:40.
    const auto from = testsupport::Utc(2026, 1, 15, 9, 28, 40);
    // After 10:30 has run, the wall shows 09:30 in that same real minute, so nothing runs. Then
    // come 09:31, 09:32 and 09:33: one run per real minute. Minutes(2) keeps its real-minute
    // count, so 10:30 is followed by 09:32.
    const ClockWalk hourBack{from, 5, 4, -1h};
    ExpectRuns(
        hourBack,
        {
            {"every minute", Minutes(1), {"10:29 CET", "10:30 CET", "09:31 CET", "09:32 CET", "09:33 CET"}},
            {"every 2 minutes", Minutes(2), {"10:30 CET", "09:32 CET"}},
        });
    // The wall returns to 10:28:40, so 10:29 and 10:30 run again as real minutes, but daily 10:29
    // does not repeat.
    const ClockWalk twoMinutesBack{from, 5, 4, -2min};
    ExpectRuns(
        twoMinutesBack,
        {
            {"every minute", Minutes(1), {"10:29 CET", "10:30 CET", "10:29 CET", "10:30 CET", "10:31 CET"}},
            {"daily 10:29", Daily(10, 29), {"10:29 CET"}},
        });
    // The wall jumps from 10:30:40 to 11:30:40. The test expects daily 11:00, skipped by the step,
    // not to run at all.
    const ClockWalk hourForward{from, 5, 4, 1h};
    ExpectRuns(
        hourForward,
        {
            {"every minute", Minutes(1), {"10:29 CET", "10:30 CET", "11:31 CET", "11:32 CET", "11:33 CET"}},
            {"every 2 minutes", Minutes(2), {"10:30 CET", "11:32 CET"}},
            {"daily 11:00, jumped over", Daily(11, 0), {}},
        });
}

} // namespace

// Readings of the clock around the two changes of local time in a year (Central European time,
// 2026) and around steps of the system clock: the running minute counts real minutes, and a
// reading says which local minutes were skipped and which one repeats.

#include "platform/Clock.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

using namespace std::chrono_literals;
using platform::Clock;
using platform::DateTime;
using testsupport::Utc;

namespace {

std::string Text(const DateTime& t) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second());
    return text;
}

std::int64_t UtcMinute(std::chrono::system_clock::time_point at) {
    return std::chrono::floor<std::chrono::minutes>(at.time_since_epoch()).count();
}

} // namespace

TEST(ClockAcrossTimeChanges, LocalTimeSkippedAndRepeatedMinutes) {
    testsupport::ScopedTimeZone berlin(testsupport::kBerlinTimeZone);
    struct Case {
        const char* name;
        std::chrono::system_clock::time_point at;
        const char* local;
        int skipped;
        bool repeated;
    } cases[] = {
        {"last minute of winter time", Utc(2026, 3, 29, 0, 59, 30), "2026-03-29 01:59:30", 0, false},
        {"first minute of summer time", Utc(2026, 3, 29, 1, 0, 0), "2026-03-29 03:00:00", 60, false},
        {"late in the first minute", Utc(2026, 3, 29, 1, 0, 59), "2026-03-29 03:00:59", 60, false},
        {"second minute of summer time", Utc(2026, 3, 29, 1, 1, 0), "2026-03-29 03:01:00", 0, false},
        {"the day before, same hour", Utc(2026, 3, 28, 1, 0, 0), "2026-03-28 02:00:00", 0, false},
        {"first pass of 02:59", Utc(2026, 10, 25, 0, 59, 0), "2026-10-25 02:59:00", 0, false},
        {"second pass of 02:00", Utc(2026, 10, 25, 1, 0, 0), "2026-10-25 02:00:00", 0, true},
        {"second pass of 02:30", Utc(2026, 10, 25, 1, 30, 10), "2026-10-25 02:30:10", 0, true},
        {"second pass of 02:59", Utc(2026, 10, 25, 1, 59, 59), "2026-10-25 02:59:59", 0, true},
        {"first minute after the repeat", Utc(2026, 10, 25, 2, 0, 0), "2026-10-25 03:00:00", 0, false},
        {"first pass of 02:00", Utc(2026, 10, 25, 0, 0, 0), "2026-10-25 02:00:00", 0, false},
        {"a day later, same hour", Utc(2026, 10, 26, 1, 30, 0), "2026-10-26 02:30:00", 0, false},
    };
    for (const Case& c : cases) {
        const Clock::Reading reading = Clock::ReadingAt(c.at);
        EXPECT_EQ(Text(reading.now), c.local) << c.name;
        EXPECT_EQ(reading.skippedMinutes, c.skipped) << c.name;
        EXPECT_EQ(reading.repeatedMinute, c.repeated) << c.name;
        EXPECT_EQ(reading.minute, UtcMinute(c.at)) << c.name;
    }
}

// Minute by minute through both changes the running minute grows by one, while the local time
// skips an hour or repeats one.
TEST(ClockAcrossTimeChanges, TheRunningMinuteCountsRealMinutes) {
    testsupport::ScopedTimeZone berlin(testsupport::kBerlinTimeZone);
    for (const auto start : {Utc(2026, 3, 29, 0, 30, 0), Utc(2026, 10, 24, 23, 30, 0)}) {
        Clock::Reading previous = Clock::ReadingAt(start);
        for (int k = 1; k <= 180; ++k) {
            const Clock::Reading reading = Clock::ReadingAt(start + std::chrono::minutes(k));
            ASSERT_EQ(reading.minute - previous.minute, 1) << Text(reading.now);
            previous = reading;
        }
    }
}

// A step of the system clock by whole minutes leaves the running minute where real time has it; a
// step of seconds leaves the local minute's number alone.
TEST(ClockAcrossTimeChanges, AStepOfTheSystemClockKeepsTheRunningMinute) {
    testsupport::ScopedTimeZone berlin(testsupport::kBerlinTimeZone);
    const auto real = Utc(2026, 1, 15, 9, 30, 20);
    struct Case {
        const char* name;
        std::chrono::milliseconds step;
        std::int64_t minute;
    } cases[] = {
        {"no step", 0ms, UtcMinute(real)},
        {"an hour back", -1h, UtcMinute(real)},
        {"an hour forward", 1h, UtcMinute(real)},
        {"a day back", -24h, UtcMinute(real)},
        {"five seconds back", -5s, UtcMinute(real - 5s)},
        {"twenty-five seconds forward", 25s, UtcMinute(real + 25s)},
    };
    for (const Case& c : cases) {
        const Clock::Reading reading = Clock::ReadingAt(real + c.step, c.step);
        EXPECT_EQ(reading.minute, c.minute) << c.name;
        EXPECT_EQ(Text(reading.now), Text(Clock::ReadingAt(real + c.step).now)) << c.name;
    }
}

TEST(ClockAcrossTimeChanges, AReadingOfALocalTimeAloneCountsItAsUtc) {
    EXPECT_EQ(Clock::Reading::At(DateTime::FromParts(1970, 1, 1, 0, 1, 30)).minute, 1);
    EXPECT_EQ(Clock::Reading::At(DateTime::FromParts(1969, 12, 31, 23, 59, 30)).minute, -1);
    EXPECT_EQ(Clock::Reading::At(DateTime::FromParts(2026, 10, 25, 2, 30)).minute,
              UtcMinute(Utc(2026, 10, 25, 2, 30)));
    const Clock::Reading plain = Clock::Reading::At(DateTime::FromParts(2026, 3, 29, 3, 0));
    EXPECT_EQ(plain.skippedMinutes, 0);
    EXPECT_FALSE(plain.repeatedMinute);
}

/*
 * Tests for DateTime, DateTimeSpan and the Clock's readings and overrides. DateTime is built from
 * parts and checked for range, weekday, arithmetic with spans and DateOnly, and spans cut whole
 * days and minutes toward zero. The Clock tests swap the time source with a scoped Override and
 * set the local zone through TZ with a scoped helper. They then check that a reading's wait ends
 * at the first millisecond of the next local minute.
 */
#include "platform/DateTime.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

using platform::DateTime;
using platform::DateTimeSpan;

TEST(DateTime, BuildsRealDatesAndRejectsOthers) {
    // Going by these cases, years 1899 through 9999 are accepted while 99 and 10000 are not.
    // February 29 needs a Gregorian leap year, so 1900 fails and 2000 passes.
    struct Case {
        int y, mo, d, h, mi, s;
        bool valid;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0, true},   {2024, 2, 29, 23, 59, 59, true},  {2023, 2, 29, 0, 0, 0, false},
        {1900, 2, 29, 0, 0, 0, false},   {2000, 2, 29, 0, 0, 0, true},     {2024, 13, 1, 0, 0, 0, false},
        {2024, 4, 31, 0, 0, 0, false},   {2024, 1, 1, 24, 0, 0, false},    {2024, 1, 1, 0, 60, 0, false},
        {99, 1, 1, 0, 0, 0, false},      {9999, 12, 31, 23, 59, 59, true}, {10000, 1, 1, 0, 0, 0, false},
        {-1, -1, -1, -1, -1, -1, false},
    };
    for (const auto& c : cases) {
        // Any part out of range gives an invalid DateTime rather than a normalised date. Parts are
        // read back only for the valid cases.
        DateTime t = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.IsValid(), c.valid) << c.y << "-" << c.mo << "-" << c.d;
        if (c.valid) {
            EXPECT_EQ(t.Year(), c.y);
            EXPECT_EQ(t.Month(), c.mo);
            EXPECT_EQ(t.Day(), c.d);
            EXPECT_EQ(t.Hour(), c.h);
            EXPECT_EQ(t.Minute(), c.mi);
            EXPECT_EQ(t.Second(), c.s);
        }
    }
    // Serial seconds count from 1899-12-30 00:00:00, which is 0.
    EXPECT_EQ(DateTime::FromParts(1899, 12, 30).SerialSeconds(), 0);
}

// Days are numbered 1 for Sunday through 7 for Saturday, and an invalid DateTime answers -1.
TEST(DateTime, DayOfWeekStartsOnSunday) {
    EXPECT_EQ(DateTime::FromParts(1899, 12, 30).DayOfWeek(), 7); // Saturday
    EXPECT_EQ(DateTime::FromParts(2026, 12, 13).DayOfWeek(), 1); // Sunday
    EXPECT_EQ(DateTime::FromParts(2026, 12, 12).DayOfWeek(), 7);
    EXPECT_EQ(DateTime::FromParts(1800, 1, 1).DayOfWeek(), 4); // Wednesday, before the epoch
    EXPECT_EQ(DateTime().DayOfWeek(), -1);
}

TEST(DateTime, SpansCrossMonthsYearsAndLeapDays) {
    DateTime t = DateTime::FromParts(2024, 2, 28, 23, 30, 0);
    // One day and one hour after 2024-02-28 23:30 crosses the leap day. The day lands on 02-29
    // 23:30 and the hour on 03-01 00:30, a difference of 25 * 3600 = 90000 seconds.
    DateTime u = t + DateTimeSpan::FromParts(1, 1, 0, 0);
    EXPECT_EQ(u, DateTime::FromParts(2024, 3, 1, 0, 30, 0));
    EXPECT_EQ((u - t).TotalSeconds(), 25 * 3600);
    // DateTimeSpan(1) is one second, so one second before the new year is the last second of the
    // old one.
    EXPECT_EQ((DateTime::FromParts(2025, 1, 1) - DateTimeSpan(1)),
              DateTime::FromParts(2024, 12, 31, 23, 59, 59));
    // Stepping past 9999-12-31 gives an invalid result rather than a wrapped date.
    EXPECT_FALSE((DateTime::FromParts(9999, 12, 31) + DateTimeSpan::FromParts(1, 0, 0, 0)).IsValid());
    EXPECT_EQ(t.DateOnly(), DateTime::FromParts(2024, 2, 28));
}

TEST(DateTimeSpan, WholeUnitsAreCutTowardZero) {
    struct Case {
        std::int64_t seconds, days, minutes;
    } cases[] = {
        {0, 0, 0},        {59, 0, 0},       {60, 0, 1},          {-59, 0, 0},         {-61, 0, -1},
        {86399, 0, 1439}, {86400, 1, 1440}, {-86400, -1, -1440}, {-86401, -1, -1440}, {129600, 1, 2160},
    };
    // Whole units truncate toward zero rather than flooring. So -61 s is -1 minute, -86401 s is -1
    // day, and 129600 s, a day and a half, is 1 day and 2160 minutes.
    for (const auto& c : cases) {
        DateTimeSpan s(c.seconds);
        EXPECT_EQ(s.WholeDays(), c.days) << c.seconds;
        EXPECT_EQ(s.WholeMinutes(), c.minutes) << c.seconds;
    }
}

TEST(Clock, OverrideSetsAndRestoresTheTime) {
    DateTime fixed = DateTime::FromParts(2030, 5, 6, 7, 8, 9);
    {
        // While the override lives, Now returns whatever the lambda returns. Leaving the block
        // restores the real clock, which no longer reads 2030-05-06.
        platform::Clock::Override o([&] { return fixed; });
        EXPECT_EQ(platform::Clock::Now(), fixed);
    }
    EXPECT_TRUE(platform::Clock::Now().IsValid());
    EXPECT_NE(platform::Clock::Now(), fixed);
}

namespace {

// Sets the local time zone (a POSIX TZ text) for as long as the object lives.
class ScopedTimeZone {
public:
    // Saves any earlier TZ so the destructor can restore it. tzset makes the C library reread the
    // zone at once instead of keeping the old one.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ"))
            m_previous = previous;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        // With nothing saved, TZ is removed rather than set to an empty text, because an empty TZ
        // is not the same as no TZ.
        if (m_previous)
            ::setenv("TZ", m_previous->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was unset on entry.
    std::optional<std::string> m_previous;
};

} // namespace

TEST(Clock, AReadingEndsItsWaitInTheFirstMillisecondOfTheNextLocalMinute) {
    using std::chrono::milliseconds;
    // A zone 19 minutes 32 seconds ahead of UTC: its minutes begin at second 28 of UTC's.
    const ScopedTimeZone zone("LMT-00:19:32");
    const std::time_t utcMinute = 1700000000 - 20; // 22:13:00 UTC, 22:32:32 local
    const struct {
        std::time_t second;
        int millisecond;
        long long expected;
        int localMinute, localSecond;
    } cases[] = {
        {utcMinute + 28, 0, 60000, 33, 0}, // the very start of a local minute: the whole next one
        {utcMinute + 28, 1, 59999, 33, 0},  {utcMinute, 0, 28000, 32, 32},
        {utcMinute + 27, 250, 750, 32, 59}, {utcMinute + 27, 999, 1, 32, 59},
        {utcMinute + 87, 999, 1, 33, 59},   {utcMinute + 88, 500, 59500, 34, 0},
    };
    // For example, 27 s 250 ms after 22:13 UTC is local 22:32:59.250, so 750 ms remain until
    // 22:33:00. At exactly 28 s a local minute has just begun, and the full 60000 ms is waited.
    for (const auto& c : cases) {
        const auto at = std::chrono::system_clock::from_time_t(c.second) + milliseconds(c.millisecond);
        const platform::Clock::Reading reading = platform::Clock::ReadingAt(at);
        SCOPED_TRACE(testing::Message()
                     << c.second - utcMinute << " s " << c.millisecond << " ms after 22:13 UTC");
        EXPECT_EQ(reading.untilNextMinute.count(), c.expected);
        EXPECT_EQ(reading.now, DateTime::FromParts(2023, 11, 14, 22, c.localMinute, c.localSecond));
    }
    // On the real clock the wait is at least 1 ms and at most a full minute.
    const auto now = platform::Clock::Read().untilNextMinute;
    EXPECT_GT(now.count(), 0);
    EXPECT_LE(now.count(), 60000);
}

// The calendar time is read from the same precise clock the wait is measured on: right after a
// second of that clock begins, the time already shows that second (the coarse clock, time(), can
// still show the one before for a while).
TEST(Clock, NowIsNeverBehindTheClockTheWaitIsMeasuredOn) {
    using namespace std::chrono;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The extra millisecond keeps ceil from returning the current instant when now already
        // sits on a second boundary. The sleep then ends 0.2 ms into the next second, where a
        // coarse clock can lag behind.
        const auto nextSecond = ceil<seconds>(system_clock::now() + milliseconds(1));
        std::this_thread::sleep_until(nextSecond + microseconds(200));
        // before is read first, so Now, which is read later, must not be earlier.
        const DateTime before = platform::Clock::ReadingAt(system_clock::now()).now;
        const DateTime now = platform::Clock::Now();
        EXPECT_LE(before, now) << "attempt " << attempt;
    }
}

TEST(Clock, AReadingFollowsAnOverride) {
    using namespace std::chrono_literals;
    DateTime time = DateTime::FromParts(2031, 3, 4, 10, 0, 9);
    {
        platform::Clock::Override clock([&] { return time; });
        // With a source exact only to the second, 10:00:09 leaves 60 - 9 = 51 s and 10:00:00
        // leaves the whole minute. An invalid DateTime also falls back to 60 s.
        EXPECT_EQ(platform::Clock::Read().untilNextMinute, 51s);
        EXPECT_EQ(platform::Clock::Read().now, time);
        time = DateTime::FromParts(2031, 3, 4, 10, 0, 0);
        EXPECT_EQ(platform::Clock::Read().untilNextMinute, 60s);
        time = DateTime();
        EXPECT_EQ(platform::Clock::Read().untilNextMinute, 60s) << "an unreadable clock";
    }
    // A clock to the millisecond: 0.2 ms before the minute the wait is the shortest there is.
    const struct {
        int second;
        std::chrono::milliseconds intoSecond, expected;
    } cases[] = {{59, 999ms, 1ms}, {59, 250ms, 750ms}, {0, 0ms, 60000ms}, {30, 1ms, 29999ms}};
    for (const auto& c : cases) {
        const DateTime at = DateTime::FromParts(2031, 3, 4, 10, 0, c.second);
        // A ReadingSource supplies the milliseconds into the second as well, so 59 s 999 ms leaves
        // 1 ms. Now still returns the whole-second time.
        platform::Clock::Override clock(
            platform::Clock::ReadingSource([&] { return platform::Clock::Reading::At(at, c.intoSecond); }));
        EXPECT_EQ(platform::Clock::Read().untilNextMinute, c.expected)
            << c.second << " s " << c.intoSecond.count();
        EXPECT_EQ(platform::Clock::Now(), at);
    }
}

/*
 * Checks two steps in finding when a process started: reading its start ticks from a process stat
 * line, and carrying a count of ticks since boot over to the real-time clock.
 */
#include "platform/ProcessStart.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProcessStart, StartTicksAreTheTwentySecondFieldAfterTheCommandName) {
    // The state letter and eighteen numbers that come before the start ticks, so whatever is
    // appended after this is the field the parser must return.
    const std::string rest = " S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 ";
    const struct {
        const char* what;
        std::string stat;
        bool found;
        unsigned long long ticks;
    } cases[] = {
        {"a plain name", "42 (dorvane-run)" + rest + "987654 1000 2000", true, 987654},
        {"a name with spaces and parentheses", "42 (a) b (c d)" + rest + "31 1000", true, 31},
        {"too few fields", "42 (dorvane-run) S 1 2 3", false, 0},
        {"no name", "42 dorvane-run S", false, 0},
        {"not a number", "42 (x)" + rest + "12x 1000", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        unsigned long long ticks = 0;
        // A failed parse leaves ticks unchecked; for the name with parentheses, 31 is found only
        // if the name ends at the last closing parenthesis.
        EXPECT_EQ(platform::StartTicksOfProcessStat(c.stat, ticks), c.found);
        if (c.found) {
            EXPECT_EQ(ticks, c.ticks);
        }
    }
}

// The boot-time instant carried over to the real-time clock, one tick (of 100 a second) earlier.
TEST(ProcessStart, TheStartIsCarriedToTheRealtimeClockOneTickEarlier) {
    const struct {
        const char* what;
        unsigned long long ticks;
        timespec realtime;
        timespec boottime;
        timespec started;
    } cases[] = {
        {"a whole second", 501, {1'000'000, 0}, {10, 0}, {999'995, 0}},
        {"a part of a second", 1234, {1'000'000, 500'000'000}, {20, 250'000'000}, {999'992, 580'000'000}},
        {"borrowing a second", 1001, {1'000'000, 100'000'000}, {11, 900'000'000}, {999'998, 200'000'000}},
        {"the first tick", 0, {1'000, 0}, {5, 0}, {995, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // At 100 ticks a second, 501 ticks is 5.01 s after boot, and boot began at 1,000,000 − 10
        // = 999,990, giving 999,995.01, which one tick earlier is 999,995.
        const timespec started = platform::RealtimeOfBootTicks(c.ticks, 100, c.realtime, c.boottime);
        EXPECT_EQ(started.tv_sec, c.started.tv_sec);
        EXPECT_EQ(started.tv_nsec, c.started.tv_nsec);
    }
}

} // namespace

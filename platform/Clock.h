#pragma once
// The local clock. Everything that asks for "now" goes through here, so tests can set the time;
// faketime works from outside as well.
//
// A thread that waits for the next minute and then asks whether something is due takes both from
// one reading (Read): the calendar time decides, and the same reading says how long to sleep. Two
// separate reads can disagree at a minute's boundary (the second one past it, the first not yet),
// and a wait computed from the later one sleeps through the minute the earlier one did not see.
//
// The local time alone cannot count real minutes: at the end of summer time it repeats an hour, at
// its start it skips one, and a time service may set the clock back or forward. A reading also
// carries the running number of its minute, which grows by one for every minute of real time, and
// says whether its local minute follows skipped ones or repeats one that came before.

#include "platform/DateTime.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

class Clock {
public:
    // One reading of the local clock.
    struct Reading {
        // The calendar time, to the whole second; invalid when the clock cannot be read as one.
        DateTime now;
        // How long from the reading until the next minute begins: more than 0, at most 60 s. A
        // sleep that long ends in the first millisecond of that minute.
        std::chrono::milliseconds untilNextMinute{60000};
        // The running number of the minute: whole minutes since 1970-01-01 00:00 UTC, less the
        // whole minutes the system clock was set forward (more those it was set back) while this
        // process ran. Consecutive minutes of real time have consecutive numbers whatever the local
        // time does. A reading made from a local time alone counts that time as UTC.
        std::int64_t minute = 0;
        // The minutes of local time that never came just before this one: 60 in the first minute of
        // summer time (the clock went from 01:59 to 03:00), 0 otherwise.
        int skippedMinutes = 0;
        // This local minute came once already, less than three hours ago in real time: the hour
        // that is repeated when the clock is set back at the end of summer time.
        bool repeatedMinute = false;

        // The reading of a clock that stands intoSecond past the whole second now (an invalid now
        // waits a whole minute), with no change of the local time around it.
        static Reading At(DateTime now, std::chrono::milliseconds intoSecond = {});
    };
    using Source = std::function<DateTime()>;
    using ReadingSource = std::function<Reading()>;

    // The current local date and time, and how far it is from the next minute, read once.
    static Reading Read();
    // The current local date and time: Read().now.
    static DateTime Now();
    // The reading the clock gives at the moment `at`, in the process's time zone (TZ), after the
    // system clock has been set forward by `stepped` in all since the process began (a negative
    // `stepped` for a clock set back).
    static Reading ReadingAt(std::chrono::system_clock::time_point at,
                             std::chrono::milliseconds stepped = std::chrono::milliseconds(0));

    // Replaces the clock for as long as the object lives (tests). A Source gives whole seconds (its
    // minute begins 60 s less its seconds later); a ReadingSource gives readings to the millisecond,
    // so a test can move the clock between two reads the way the real one moves.
    class Override {
    public:
        explicit Override(Source source);
        explicit Override(ReadingSource source);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        ReadingSource m_previous;
    };
};

} // namespace platform

#pragma once
// The local clock. Everything that asks for "now" goes through here, so tests can set the time;
// faketime works from outside as well.
//
// A thread that waits for the next minute and then asks whether something is due takes both from
// one reading (Read): the calendar time decides, and the same reading says how long to sleep. Two
// separate reads can disagree at a minute's boundary (the second one past it, the first not yet),
// and a wait computed from the later one sleeps through the minute the earlier one did not see.

#include "platform/DateTime.h"

#include <chrono>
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

        // The reading of a clock that stands intoSecond past the whole second now (an invalid now
        // waits a whole minute).
        static Reading At(DateTime now, std::chrono::milliseconds intoSecond = {});
    };
    using Source = std::function<DateTime()>;
    using ReadingSource = std::function<Reading()>;

    // The current local date and time, and how far it is from the next minute, read once.
    static Reading Read();
    // The current local date and time: Read().now.
    static DateTime Now();
    // The reading of the system clock at the moment at.
    static Reading ReadingAt(std::chrono::system_clock::time_point at);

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

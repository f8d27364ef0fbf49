#pragma once
// The local clock. Everything that asks for "now" goes through here, so tests can set the time;
// faketime works from outside as well.

#include "platform/DateTime.h"

#include <chrono>
#include <functional>

namespace platform {

class Clock {
public:
    using Source = std::function<DateTime()>;

    // The current local date and time; invalid when the clock cannot be read as a calendar time.
    static DateTime Now();
    // How long until the next minute of the local clock begins (more than 0, at most 60 s): a
    // sleep that long ends in the first millisecond of that minute. With an override, 60 s less
    // the seconds of its time.
    static std::chrono::milliseconds UntilNextMinute();
    // The same from the moment at of the system clock.
    static std::chrono::milliseconds UntilNextMinute(std::chrono::system_clock::time_point at);

    // Replaces the clock for as long as the object lives (tests).
    class Override {
    public:
        explicit Override(Source source);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        Source m_previous;
    };

private:
    static DateTime SystemNow();
};

} // namespace platform

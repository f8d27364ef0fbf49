#pragma once
// The local clock. Everything that asks for "now" goes through here, so tests can set the time;
// faketime works from outside as well.

#include "platform/DateTime.h"

#include <functional>

namespace platform {

class Clock {
public:
    using Source = std::function<DateTime()>;

    // The current local date and time; invalid when the clock cannot be read as a calendar time.
    static DateTime Now();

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

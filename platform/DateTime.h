#pragma once
// A civil (local wall-clock) date and time to the whole second, with no time zone, valid from
// year 100 to 9999 in the proleptic Gregorian calendar. It stands for the framework's date-time
// value (days since 30 December 1899 with a validity status): building it from fields that do not
// form a real date gives an invalid value rather than a normalised one.

#include "platform/DateTimeSpan.h"

#include <compare>
#include <cstdint>

namespace platform {

class DateTime {
public:
    DateTime() = default; // invalid
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Seconds since 1899-12-30 00:00:00; invalid outside the supported years.
    static DateTime FromSerialSeconds(std::int64_t seconds);

    bool IsValid() const { return m_valid; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfWeek() const; // 1 Sunday … 7 Saturday; -1 when invalid
    std::int64_t SerialSeconds() const { return m_seconds; }
    DateTime DateOnly() const;

    static int DaysInMonth(int year, int month);

    DateTime operator+(DateTimeSpan span) const;
    DateTime operator-(DateTimeSpan span) const { return *this + (-span); }
    DateTimeSpan operator-(const DateTime& other) const { return DateTimeSpan(m_seconds - other.m_seconds); }
    bool operator==(const DateTime& o) const { return m_valid == o.m_valid && m_seconds == o.m_seconds; }
    std::strong_ordering operator<=>(const DateTime& o) const { return m_seconds <=> o.m_seconds; }

private:
    struct Fields {
        int year, month, day, hour, minute, second;
    };
    Fields Split() const;

    std::int64_t m_seconds = 0;
    bool m_valid = false;
};

} // namespace platform

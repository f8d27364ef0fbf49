#pragma once
// A signed span between two civil date-times, in whole seconds.

#include <compare>
#include <cstdint>

namespace platform {

class DateTimeSpan {
public:
    constexpr DateTimeSpan() = default;
    constexpr explicit DateTimeSpan(std::int64_t seconds) : m_seconds(seconds) {}
    static constexpr DateTimeSpan FromParts(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                                            std::int64_t seconds) {
        return DateTimeSpan(((days * 24 + hours) * 60 + minutes) * 60 + seconds);
    }

    constexpr std::int64_t TotalSeconds() const { return m_seconds; }
    // Whole days or minutes, cut toward zero. (Counting them between two task times adds half a
    // second in the span's own direction before cutting; with whole seconds that changes nothing.)
    constexpr std::int64_t WholeDays() const { return m_seconds / 86400; }
    constexpr std::int64_t WholeMinutes() const { return m_seconds / 60; }

    constexpr DateTimeSpan operator-() const { return DateTimeSpan(-m_seconds); }
    constexpr DateTimeSpan operator+(DateTimeSpan o) const { return DateTimeSpan(m_seconds + o.m_seconds); }
    constexpr DateTimeSpan operator-(DateTimeSpan o) const { return DateTimeSpan(m_seconds - o.m_seconds); }
    constexpr auto operator<=>(const DateTimeSpan&) const = default;

private:
    std::int64_t m_seconds = 0;
};

} // namespace platform

#pragma once
// The process's time zone set to a rule (the value of TZ) for as long as the object lives; then put
// back as it was. Set it before any thread that reads the clock starts, and let it go after they end.

#include "support/ScopedVariable.h"

#include <chrono>
#include <optional>
#include <string>

namespace testsupport {

// Central European time with its summer time: in 2026 the clock goes from 02:00 to 03:00 on 29 March
// and from 03:00 back to 02:00 on 25 October.
inline constexpr const char* kBerlinTimeZone = "CET-1CEST,M3.5.0,M10.5.0/3";

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& rule);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<ScopedVariable> m_variable;
};

// The moment of a UTC date and time.
std::chrono::system_clock::time_point Utc(int year, int month, int day, int hour, int minute, int second = 0);
// The local time of a moment in the process's time zone, as "hh:mm ZONE" ("02:00 CET").
std::string LocalMinuteText(std::chrono::system_clock::time_point at);

} // namespace testsupport

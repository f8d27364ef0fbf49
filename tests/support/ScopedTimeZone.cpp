/*
 * Sets TZ through a ScopedVariable held in an optional and calls tzset after each change, so that
 * the C library's local-time conversion sees it. It also builds UTC moments from calendar fields
 * and formats a moment as local hour, minute and zone name.
 */
#include "support/ScopedTimeZone.h"

#include <ctime>

namespace testsupport {

ScopedTimeZone::ScopedTimeZone(const std::string& rule) {
    m_variable.emplace("TZ", rule);
    ::tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
    // Resetting the optional puts TZ back first; tzset has to follow, or localtime_r keeps
    // converting with the test's zone.
    m_variable.reset();
    ::tzset();
}

std::chrono::system_clock::time_point Utc(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const sys_days date =
        year_month_day(std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                       std::chrono::day(static_cast<unsigned>(day)));
    return system_clock::time_point(date) + hours(hour) + minutes(minute) + seconds(second);
}

std::string LocalMinuteText(std::chrono::system_clock::time_point at) {
    const std::time_t whole = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    // Starts empty, so the result is "" when localtime_r fails.
    char text[32] = "";
    if (localtime_r(&whole, &local))
        std::strftime(text, sizeof text, "%H:%M %Z", &local);
    return text;
}

} // namespace testsupport

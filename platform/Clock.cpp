#include "platform/Clock.h"

#include <algorithm>
#include <ctime>
#include <mutex>

namespace platform {

namespace {
std::mutex g_sourceMutex;
Clock::ReadingSource g_source;
} // namespace

Clock::Reading Clock::Reading::At(DateTime now, std::chrono::milliseconds intoSecond) {
    using namespace std::chrono;
    if (!now.IsValid())
        return Reading{now, seconds(60)};
    const milliseconds left = seconds(60 - now.Second()) - intoSecond;
    return Reading{now, std::clamp(left, milliseconds(1), milliseconds(seconds(60)))};
}

Clock::Reading Clock::ReadingAt(std::chrono::system_clock::time_point at) {
    using namespace std::chrono;
    // Both the calendar time and the wait come from this one time point of the precise clock: the
    // coarse one (time()) can still show the previous second when this one has passed it.
    const time_point<system_clock, seconds> second = floor<seconds>(at);
    const std::time_t whole = system_clock::to_time_t(second);
    std::tm local{};
    if (!localtime_r(&whole, &local))
        return Reading::At(DateTime());
    const DateTime now = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                             local.tm_hour, local.tm_min, std::min(local.tm_sec, 59));
    return Reading::At(now, floor<milliseconds>(at - second));
}

Clock::Reading Clock::Read() {
    ReadingSource source;
    {
        std::lock_guard lock(g_sourceMutex);
        source = g_source;
    }
    return source ? source() : ReadingAt(std::chrono::system_clock::now());
}

DateTime Clock::Now() {
    return Read().now;
}

Clock::Override::Override(Source source)
    : Override(ReadingSource([source = std::move(source)] { return Reading::At(source()); })) {}

Clock::Override::Override(ReadingSource source) {
    std::lock_guard lock(g_sourceMutex);
    m_previous = std::move(g_source);
    g_source = std::move(source);
}

Clock::Override::~Override() {
    std::lock_guard lock(g_sourceMutex);
    g_source = std::move(m_previous);
}

} // namespace platform

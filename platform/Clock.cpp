#include "platform/Clock.h"

#include <algorithm>
#include <ctime>
#include <mutex>

namespace platform {

namespace {
std::mutex g_sourceMutex;
Clock::Source g_source;
} // namespace

DateTime Clock::SystemNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local))
        return DateTime();
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
}

DateTime Clock::Now() {
    Source source;
    {
        std::lock_guard lock(g_sourceMutex);
        source = g_source;
    }
    return source ? source() : SystemNow();
}

std::chrono::milliseconds Clock::UntilNextMinute() {
    Source source;
    {
        std::lock_guard lock(g_sourceMutex);
        source = g_source;
    }
    if (!source)
        return UntilNextMinute(std::chrono::system_clock::now());
    const DateTime now = source();
    return std::chrono::seconds(now.IsValid() ? 60 - now.Second() : 60);
}

std::chrono::milliseconds Clock::UntilNextMinute(std::chrono::system_clock::time_point at) {
    using namespace std::chrono;
    const std::time_t whole = system_clock::to_time_t(floor<seconds>(at));
    const auto intoSecond = at - system_clock::from_time_t(whole);
    std::tm local{};
    const int second = localtime_r(&whole, &local) ? std::min(local.tm_sec, 59) : 0;
    const milliseconds left = ceil<milliseconds>(seconds(60 - second) - intoSecond);
    return std::clamp(left, milliseconds(1), milliseconds(seconds(60)));
}

Clock::Override::Override(Source source) {
    std::lock_guard lock(g_sourceMutex);
    m_previous = std::move(g_source);
    g_source = std::move(source);
}

Clock::Override::~Override() {
    std::lock_guard lock(g_sourceMutex);
    g_source = std::move(m_previous);
}

} // namespace platform

#include "platform/Clock.h"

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

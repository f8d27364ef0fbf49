#include "platform/ProcessStart.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace platform {

namespace {

constexpr long long kNanosecondsPerSecond = 1'000'000'000;

long long Nanoseconds(const timespec& instant) {
    return static_cast<long long>(instant.tv_sec) * kNanosecondsPerSecond + instant.tv_nsec;
}

timespec Instant(long long nanoseconds) {
    long long seconds = nanoseconds / kNanosecondsPerSecond;
    long long rest = nanoseconds % kNanosecondsPerSecond;
    if (rest < 0) {
        rest += kNanosecondsPerSecond;
        --seconds;
    }
    timespec instant{};
    instant.tv_sec = static_cast<time_t>(seconds);
    instant.tv_nsec = static_cast<long>(rest);
    return instant;
}

} // namespace

bool StartTicksOfProcessStat(const std::string& stat, unsigned long long& ticks) {
    // The command name (the 2nd field) is in parentheses and may hold any character; the fields
    // after the last ')' start with the 3rd.
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return false;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    for (int number = 3; number <= 22; ++number) {
        if (!(fields >> field))
            return false;
    }
    if (field.empty() || field.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    ticks = std::strtoull(field.c_str(), nullptr, 10);
    return errno == 0;
}

timespec RealtimeOfBootTicks(unsigned long long startTicks, long ticksPerSecond, const timespec& realtimeNow,
                             const timespec& boottimeNow) {
    // Ticks round the start down; one tick less is before the real start however the clocks' ticks
    // fall, also for the coarse clock of the change times, which lags the fine one by less.
    const unsigned long long ticks = startTicks > 0 ? startTicks - 1 : 0;
    const long long sinceBoot =
        static_cast<long long>(ticks / static_cast<unsigned long long>(ticksPerSecond)) *
            kNanosecondsPerSecond +
        static_cast<long long>(ticks % static_cast<unsigned long long>(ticksPerSecond)) *
            kNanosecondsPerSecond / ticksPerSecond;
    return Instant(Nanoseconds(realtimeNow) - Nanoseconds(boottimeNow) + sinceBoot);
}

bool ProcessStartInstant(timespec& started) {
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    unsigned long long ticks = 0;
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (!StartTicksOfProcessStat(stat, ticks) || ticksPerSecond <= 0)
        return false;
    // The real-time clock first: the boot-time one read after it makes the difference of the two
    // smaller, never larger, and the start earlier.
    timespec realtimeNow{};
    timespec boottimeNow{};
    if (::clock_gettime(CLOCK_REALTIME, &realtimeNow) != 0 ||
        ::clock_gettime(CLOCK_BOOTTIME, &boottimeNow) != 0)
        return false;
    started = RealtimeOfBootTicks(ticks, ticksPerSecond, realtimeNow, boottimeNow);
    return true;
}

} // namespace platform

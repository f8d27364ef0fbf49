#include "platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <mutex>
#include <optional>

namespace platform {

namespace {
std::mutex g_sourceMutex;
Clock::ReadingSource g_source;

// 1970-01-01 00:00:00 in the seconds of DateTime.
constexpr std::int64_t kUnixEpochSerialSeconds = std::int64_t{25569} * 86400;
// How far back a repeated local minute is looked for.
constexpr std::time_t kRepeatLookBack = 3 * 3600;

std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

// Seconds east of UTC of the local time at the moment at.
std::optional<long> UtcOffsetAt(std::time_t at) {
    std::tm local{};
    if (!localtime_r(&at, &local))
        return std::nullopt;
    return local.tm_gmtoff;
}

// The local minutes skipped just before the minute that begins at start.
int SkippedMinutesBefore(std::time_t start) {
    const std::optional<long> offset = UtcOffsetAt(start);
    const std::optional<long> before = UtcOffsetAt(start - 60);
    if (!offset || !before || *offset <= *before)
        return 0;
    return static_cast<int>((*offset - *before) / 60);
}

// Whether the local minute that begins at start came once already: the clock was set back by some
// span within the look-back, and one such span earlier the old, larger offset was still in force.
bool IsRepeatedMinute(std::time_t start) {
    const std::optional<long> offset = UtcOffsetAt(start);
    const std::optional<long> earlier = UtcOffsetAt(start - kRepeatLookBack);
    if (!offset || !earlier || *earlier <= *offset)
        return false;
    const long setBack = *earlier - *offset;
    const std::optional<long> oneSpanBefore = UtcOffsetAt(start - setBack);
    return oneSpanBefore && *oneSpanBefore == *offset + setBack;
}

// How far the system clock has been set since the first call of this process. The offset between
// the system clock and the clock of the time since boot changes only when the system clock is set
// (a time service's gradual adjustment moves both); jitter of the two reads stays far below a second.
std::chrono::milliseconds SteppedSinceStart(std::chrono::system_clock::time_point at) {
    using namespace std::chrono;
    timespec boot{};
    if (clock_gettime(CLOCK_BOOTTIME, &boot) != 0)
        return milliseconds(0);
    const milliseconds offset =
        duration_cast<milliseconds>(at.time_since_epoch()) -
        (seconds(boot.tv_sec) + duration_cast<milliseconds>(nanoseconds(boot.tv_nsec)));
    static std::mutex mutex;
    static std::optional<milliseconds> last;
    static milliseconds stepped{0};
    std::lock_guard lock(mutex);
    if (last && std::chrono::abs(offset - *last) >= seconds(1)) {
        stepped += offset - *last;
        last = offset;
    }
    if (!last)
        last = offset;
    return stepped;
}

} // namespace

Clock::Reading Clock::Reading::At(DateTime now, std::chrono::milliseconds intoSecond) {
    using namespace std::chrono;
    if (!now.IsValid())
        return Reading{now, seconds(60)};
    const milliseconds left = seconds(60 - now.Second()) - intoSecond;
    Reading reading{now, std::clamp(left, milliseconds(1), milliseconds(seconds(60)))};
    reading.minute = FloorDiv(now.SerialSeconds() - kUnixEpochSerialSeconds, 60);
    return reading;
}

Clock::Reading Clock::ReadingAt(std::chrono::system_clock::time_point at, std::chrono::milliseconds stepped) {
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
    Reading reading = Reading::At(now, floor<milliseconds>(at - second));
    if (!now.IsValid())
        return reading;
    const std::time_t minuteStart = static_cast<std::time_t>(FloorDiv(whole, 60) * 60);
    reading.minute = FloorDiv(whole, 60) - std::lround(static_cast<double>(stepped.count()) / 60000.0);
    reading.skippedMinutes = SkippedMinutesBefore(minuteStart);
    reading.repeatedMinute = IsRepeatedMinute(minuteStart);
    return reading;
}

Clock::Reading Clock::Read() {
    ReadingSource source;
    {
        std::lock_guard lock(g_sourceMutex);
        source = g_source;
    }
    if (source)
        return source();
    const std::chrono::system_clock::time_point at = std::chrono::system_clock::now();
    return ReadingAt(at, SteppedSinceStart(at));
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

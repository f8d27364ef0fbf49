/*
 * Reads the coarse real-time clock that stamps file change times.
 */
#include "platform/FileChangeClock.h"

namespace platform {

timespec FileChangeClockNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

} // namespace platform

#pragma once
// The clock the file systems stamp a file's change time (ctime) with: the kernel's coarse real-time
// clock, which lags the fine one by up to a tick. An instant read here is never after the change
// time of a file changed later, as an instant of the fine clock may be.

#include <ctime>

namespace platform {

timespec FileChangeClockNow();

// True when a is the same instant as b or a later one.
inline bool IsAtOrAfter(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec >= b.tv_nsec;
}

} // namespace platform

#include "platform/ClockChanges.h"

#include "platform/ThreadMessage.h"
#include "platform/WorkerThread.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

namespace {

// A timer on the wall clock, ten years ahead, that the kernel cancels when the clock is set.
bool ArmCancelOnSet(int timer) {
    itimerspec wakeAt{};
    wakeAt.it_value.tv_sec = std::time(nullptr) + std::time_t{10} * 366 * 24 * 3600;
    return ::timerfd_settime(timer, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &wakeAt, nullptr) == 0;
}

void WatchForever(int timer) {
    while (ArmCancelOnSet(timer)) {
        std::uint64_t expirations = 0;
        if (::read(timer, &expirations, sizeof expirations) < 0) {
            if (errno == ECANCELED)
                AnnounceClockChange();
            else if (errno != EINTR)
                break;
        }
    }
    ::close(timer);
}

} // namespace

void WatchClockChanges() {
    static std::once_flag started;
    std::call_once(started, [] {
        const int timer = ::timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC);
        if (timer < 0)
            return; // without the watch a step of the clock is seen at the next minute
        try {
            std::thread(WatchForever, timer).detach();
        } catch (const std::system_error&) {
            ::close(timer);
        }
    });
}

void AnnounceClockChange() {
    WorkerThread::PostToAll(ThreadMessage{WM_TIMECHANGE, 0, 0});
}

} // namespace platform

/*
 * Makes the modification times of a run's files rise strictly in list order by moving each file
 * whose time does not pass the one before it.
 */
#include "engine/backup/WriteOrderTimes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <tuple>

namespace {

constexpr long kStepNanoseconds = 1000;
constexpr long kNanosecondsPerSecond = 1000000000;

bool Later(const timespec& a, const timespec& b) {
    return std::tie(a.tv_sec, a.tv_nsec) > std::tie(b.tv_sec, b.tv_nsec);
}

timespec StepPast(timespec time) {
    // Adds 1 µs and carries into the seconds, for example {5 s, 999999500 ns} becomes {6 s, 500
    // ns}.
    time.tv_nsec += kStepNanoseconds;
    if (time.tv_nsec >= kNanosecondsPerSecond) {
        time.tv_nsec -= kNanosecondsPerSecond;
        ++time.tv_sec;
    }
    return time;
}

} // namespace

bool KeepWriteOrderInTimes(int folder, const std::vector<std::string>& names) {
    bool first = true;
    timespec previous{};
    for (const std::string& name : names) {
        struct stat info {};
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            return false;
        timespec written = info.st_mtim;
        // Times of 10.0, 10.0 and 9.0 become 10.0, 10.000001 and 10.000002. UTIME_OMIT leaves the
        // access time unchanged.
        if (!first && !Later(written, previous)) {
            written = StepPast(previous);
            const timespec times[2] = {{0, UTIME_OMIT}, written};
            if (::utimensat(folder, name.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
                return false;
        }
        previous = written;
        first = false;
    }
    return true;
}

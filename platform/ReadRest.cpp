/*
 * Reads fd to its end into a string in 64 KiB blocks, counting down a bound and checking a stop
 * flag before each block.
 */
#include "platform/ReadRest.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace platform {

bool ReadRest(int fd, std::string& bytes, std::int64_t most, const std::atomic<bool>* stop) {
    char buffer[65536];
    // What may still come, the one byte over most included; below 0: no bound.
    std::int64_t left = most >= 0 ? most + 1 : -1;
    for (;;) {
        if (stop && stop->load()) {
            errno = ECANCELED;
            return false;
        }
        std::size_t size = sizeof buffer;
        if (left >= 0)
            size = static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(size)));
        // For example, with most 10, left starts at 11. Reading 11 bytes brings it to 0, so one
        // more block means the rest exceeded most.
        if (size == 0) {
            errno = EFBIG;
            return false;
        }
        const ssize_t n = ::read(fd, buffer, size);
        // An interrupted read is retried rather than reported.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (left >= 0)
            left -= n;
    }
}

} // namespace platform

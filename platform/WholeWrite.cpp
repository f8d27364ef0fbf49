/*
 * Calls write() in a loop until the whole buffer is written, retrying after EINTR and moving past
 * the bytes of each short write.
 */
#include "platform/WholeWrite.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

bool WriteWhole(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno of its own, so EIO is given to the caller.
            if (n == 0)
                errno = EIO;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace platform

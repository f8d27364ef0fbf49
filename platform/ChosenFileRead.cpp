/*
 * Reads a whole regular file that the user named, without blocking on FIFOs or touching devices.
 * The kind is checked by stat before opening, and again by fstat on the open descriptor, which
 * catches a name that was swapped in between. The read itself goes through ReadRest under the size
 * bound and the stop flag.
 */
#include "platform/ChosenFileRead.h"

#include "platform/ReadRest.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

ChosenFileRead ReadOpenFile(int fd, std::int64_t most, std::string& bytes, const std::atomic<bool>* stop) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return ChosenFileRead::Failed;
    if (!S_ISREG(info.st_mode))
        return ChosenFileRead::NotRegularFile;
    if (info.st_size > most)
        return ChosenFileRead::OverBound;
    std::string read;
    // The size is at most `most` here, so the reservation is bounded.
    read.reserve(static_cast<std::size_t>(info.st_size));
    if (!ReadRest(fd, read, most, stop))
        return errno == EFBIG       ? ChosenFileRead::OverBound
               : errno == ECANCELED ? ChosenFileRead::Stopped
                                    : ChosenFileRead::Failed;
    bytes = std::move(read);
    return ChosenFileRead::Read;
}

} // namespace

ChosenFileRead ReadChosenFile(const std::string& path, std::int64_t most, std::string& bytes,
                              const std::atomic<bool>* stop) {
    // Something else is not even opened: opening a device may do something by itself.
    struct stat seen {};
    if (::stat(path.c_str(), &seen) != 0)
        return ChosenFileRead::Failed;
    if (!S_ISREG(seen.st_mode))
        return ChosenFileRead::NotRegularFile;
    // O_NONBLOCK keeps the open from waiting if a FIFO replaced the file after the stat.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return ChosenFileRead::Failed;
    const ChosenFileRead result = ReadOpenFile(fd, most, bytes, stop);
    // errno is saved across close so the caller sees the read's error.
    const int error = errno;
    ::close(fd);
    errno = error;
    return result;
}

} // namespace platform

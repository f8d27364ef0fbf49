#pragma once
// A file the user named, read whole without ever waiting on what is not a file: only a regular file
// is opened (its kind seen first, and again once it is open without waiting, so that a FIFO put at
// its name meanwhile is never waited on and a device never read), up to a bound, a stop ending the
// read between two blocks.

#include <atomic>
#include <cstdint>
#include <string>

namespace platform {

enum class ChosenFileRead {
    Read,           // bytes hold the whole file
    NotRegularFile, // a FIFO, a device, a folder, a socket: nothing was read
    OverBound,      // the file holds more than the bound
    Failed,         // not there, not readable, or a read error (errno)
    Stopped,        // the stop was set
};

// Reads the file at path (a link followed) into bytes, at most `most` bytes; bytes stay as they were
// unless it is Read.
ChosenFileRead ReadChosenFile(const std::string& path, std::int64_t most, std::string& bytes,
                              const std::atomic<bool>* stop = nullptr);

} // namespace platform

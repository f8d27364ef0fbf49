#pragma once
// Reading what is left of an open file, with a bound that holds however the file grows meanwhile.

#include <atomic>
#include <cstdint>
#include <string>

namespace platform {

// Appends the rest of fd to bytes. With most (0 or more), at most most bytes and one more are read,
// and a rest longer than most gives false with errno EFBIG: a length seen before the read is no
// bound, as another writer may extend the file while it is read. False with errno on a read error.
// A stop (when given) that is set ends the read between two blocks: false with errno ECANCELED.
bool ReadRest(int fd, std::string& bytes, std::int64_t most = -1, const std::atomic<bool>* stop = nullptr);

} // namespace platform

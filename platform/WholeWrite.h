#pragma once
// Writing a whole buffer to a descriptor: write() again after a short write or an interrupted one,
// until every byte is written or a write fails. The writer of the data files (ExclusiveFile) and
// every other writer of a whole buffer use it.

#include <cstddef>

namespace platform {

// False on a failed write, with errno (EIO when write() wrote nothing and said no error).
bool WriteWhole(int fd, const void* data, std::size_t size);

} // namespace platform

#pragma once
// The framework's critical section: a lock the same thread may take again.

#include <mutex>

namespace platform {

using CriticalSection = std::recursive_mutex;
using CriticalSectionLock = std::lock_guard<std::recursive_mutex>;

} // namespace platform

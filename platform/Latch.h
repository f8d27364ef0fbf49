#pragma once
// A one-shot signal: once set it stays set; waiters can give up after a time.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {

class Latch {
public:
    void Set();
    bool IsSet() const;
    // True when the latch is set, at once or within the time.
    bool Wait(std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed;
    bool m_set = false;
};

} // namespace platform

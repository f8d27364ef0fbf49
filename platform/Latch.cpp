/*
 * Set raises the flag under the mutex and wakes every waiter; Wait's predicate covers spurious
 * wakeups and a Set that came before the wait.
 */
#include "platform/Latch.h"

namespace platform {

void Latch::Set() {
    {
        std::lock_guard lock(m_lock);
        m_set = true;
    }
    m_changed.notify_all();
}

bool Latch::IsSet() const {
    std::lock_guard lock(m_lock);
    return m_set;
}

bool Latch::Wait(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, timeout, [this] { return m_set; });
}

} // namespace platform

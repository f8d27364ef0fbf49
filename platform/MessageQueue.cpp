/*
 * Keeps a deque under one mutex: Post appends and wakes waiters, Peek removes the oldest message,
 * and WaitForMessage sleeps on the condition until the deque is non-empty.
 */
#include "platform/MessageQueue.h"

namespace platform {

void MessageQueue::Post(const ThreadMessage& message) {
    {
        std::lock_guard lock(m_lock);
        m_messages.push_back(message);
        // Keeps the count in step with the deque, so that Peek's lock-free check sees the new
        // message.
        m_count.store(m_messages.size(), std::memory_order_release);
    }
    // Notifies after the lock is released, so a woken waiter can take the lock at once.
    m_posted.notify_all();
}

bool MessageQueue::Peek(ThreadMessage& message) {
    if (m_count.load(std::memory_order_acquire) == 0)
        return false;
    std::lock_guard lock(m_lock);
    if (m_messages.empty())
        return false;
    message = m_messages.front();
    m_messages.pop_front();
    m_count.store(m_messages.size(), std::memory_order_release);
    return true;
}

bool MessageQueue::WaitForMessage(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_lock);
    return m_posted.wait_for(lock, timeout, [this] { return !m_messages.empty(); });
}

} // namespace platform

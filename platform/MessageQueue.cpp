#include "platform/MessageQueue.h"

namespace platform {

void MessageQueue::Post(const ThreadMessage& message) {
    {
        std::lock_guard lock(m_lock);
        m_messages.push_back(message);
    }
    m_posted.notify_all();
}

bool MessageQueue::Peek(ThreadMessage& message) {
    std::lock_guard lock(m_lock);
    if (m_messages.empty())
        return false;
    message = m_messages.front();
    m_messages.pop_front();
    return true;
}

bool MessageQueue::WaitForMessage(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_lock);
    return m_posted.wait_for(lock, timeout, [this] { return !m_messages.empty(); });
}

} // namespace platform

#pragma once
// The message queue of one worker thread: any thread posts, the owning thread takes messages
// without blocking and can wait for one to arrive (the interruptible sleep).

#include "platform/ThreadMessage.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

namespace platform {

class MessageQueue {
public:
    void Post(const ThreadMessage& message);
    // Takes the oldest message; false when the queue is empty. An empty queue is told without the
    // lock: the stop check of a run asks this between rows.
    bool Peek(ThreadMessage& message);
    // Waits until a message is queued or the time is up; true when a message is queued.
    // The message stays in the queue.
    bool WaitForMessage(std::chrono::milliseconds timeout);

private:
    std::mutex m_lock;
    std::condition_variable m_posted;
    std::deque<ThreadMessage> m_messages;
    std::atomic<std::size_t> m_count{0}; // m_messages.size(), written under the lock
};

} // namespace platform

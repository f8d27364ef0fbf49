#pragma once
// A worker thread with a message queue of its own, standing in for the platform's threads and
// thread messages: any thread posts to a worker by its identifier, the worker takes its messages
// without blocking and sleeps in a wait that a posted message cuts short. The thread's end can be
// waited for with a time limit, and it is joined before its handle goes away.

#include "platform/Latch.h"
#include "platform/MessageQueue.h"
#include "platform/ThreadMessage.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace platform {

class WorkerThread {
public:
    using Id = std::uint32_t;

    // Runs the routine on a new thread at once; null when the thread cannot be created.
    static std::shared_ptr<WorkerThread> Start(std::function<void()> routine);
    // Waits for the routine to end.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    Id GetId() const { return m_id; }
    bool HasEnded() const { return m_ended->IsSet(); }
    // True when the routine has returned, at once or within the time.
    bool WaitForEnd(std::chrono::milliseconds timeout) const { return m_ended->Wait(timeout); }
    // Waits for the routine to return; does nothing the second time.
    void Join();

    // Posts to the queue of a running worker thread; false when there is no such thread.
    static bool Post(Id thread, const ThreadMessage& message);
    // Posts to the queue of every running worker thread.
    static void PostToAll(const ThreadMessage& message);
    // Takes the oldest message of the calling worker thread's queue; false when there is none.
    static bool Peek(ThreadMessage& message);
    // Sleeps the calling thread; a message posted to it (one already queued included) ends the sleep
    // early. True when the whole time passed.
    static bool Sleep(std::chrono::milliseconds duration);
    // The identifier of the calling worker thread, 0 for any other thread.
    static Id CurrentId();
    // How many worker threads of the process have a routine that has not returned yet.
    static std::size_t RunningCount();

private:
    WorkerThread() = default;

    Id m_id = 0;
    std::shared_ptr<Latch> m_ended;
    std::thread m_thread;
};

} // namespace platform

/*
 * Runs routines on std::threads that each own a message queue, listed in a process-wide registry
 * under a nonzero identifier. Start registers the queue, and the new thread then binds the queue
 * and its identifier to thread-locals that Peek, Sleep and CurrentId read. Post and PostToAll find
 * queues through the registry. When the routine returns, the thread drops the routine,
 * unregisters, clears its thread-locals and sets the shared latch that HasEnded and WaitForEnd
 * test. The queues are shared pointers, so a queue a poster has copied out stays valid while the
 * worker unregisters.
 */
#include "platform/WorkerThread.h"

#include <atomic>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

namespace platform {

namespace {

// The queues of the worker threads that are running, by identifier.
std::mutex g_registryLock;
std::map<WorkerThread::Id, std::shared_ptr<MessageQueue>> g_queues;
std::atomic<WorkerThread::Id> g_lastId{0};

// Stays 0 on any thread that Start did not create, which is how CurrentId tells non-workers apart.
thread_local WorkerThread::Id t_id = 0;
thread_local std::shared_ptr<MessageQueue> t_queue;

// Skips 0 when the counter wraps around, because 0 means "not a worker thread".
WorkerThread::Id NewId() {
    WorkerThread::Id id;
    do
        id = ++g_lastId;
    while (id == 0);
    return id;
}

void Unregister(WorkerThread::Id id) {
    std::lock_guard lock(g_registryLock);
    g_queues.erase(id);
}

} // namespace

std::shared_ptr<WorkerThread> WorkerThread::Start(std::function<void()> routine) {
    std::shared_ptr<WorkerThread> thread(new WorkerThread());
    thread->m_id = NewId();
    thread->m_ended = std::make_shared<Latch>();
    auto queue = std::make_shared<MessageQueue>();
    {
        // Registered before the thread runs, so a message posted right after Start arrives.
        std::lock_guard lock(g_registryLock);
        g_queues[thread->m_id] = queue;
    }
    try {
        thread->m_thread = std::thread(
            [id = thread->m_id, queue, ended = thread->m_ended, routine = std::move(routine)]() mutable {
                t_id = id;
                t_queue = queue;
                routine();
                routine = nullptr; // what the routine held goes before the end is signalled
                // Unregistering happens before the latch is set, so RunningCount has already
                // dropped when HasEnded turns true.
                Unregister(id);
                t_queue.reset();
                t_id = 0;
                ended->Set();
            });
    } catch (const std::system_error&) {
        Unregister(thread->m_id);
        return nullptr;
    }
    return thread;
}

WorkerThread::~WorkerThread() {
    if (m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach(); // released by its own routine: it is about to return
    Join();
}

void WorkerThread::Join() {
    if (m_thread.joinable())
        m_thread.join();
}

bool WorkerThread::Post(Id thread, const ThreadMessage& message) {
    std::shared_ptr<MessageQueue> queue;
    {
        std::lock_guard lock(g_registryLock);
        auto found = g_queues.find(thread);
        if (found == g_queues.end())
            return false;
        queue = found->second;
    }
    queue->Post(message);
    return true;
}

void WorkerThread::PostToAll(const ThreadMessage& message) {
    std::vector<std::shared_ptr<MessageQueue>> queues;
    {
        std::lock_guard lock(g_registryLock);
        for (const auto& [id, queue] : g_queues)
            queues.push_back(queue);
    }
    for (const std::shared_ptr<MessageQueue>& queue : queues)
        queue->Post(message);
}

bool WorkerThread::Peek(ThreadMessage& message) {
    return t_queue && t_queue->Peek(message);
}

bool WorkerThread::Sleep(std::chrono::milliseconds duration) {
    // A thread with no queue has nothing to wake it early, so it sleeps the full time.
    if (!t_queue) {
        std::this_thread::sleep_for(duration);
        return true;
    }
    // A wait that a message ended means the whole time did not pass, so the result is inverted.
    return !t_queue->WaitForMessage(duration);
}

WorkerThread::Id WorkerThread::CurrentId() {
    return t_id;
}

std::size_t WorkerThread::RunningCount() {
    std::lock_guard lock(g_registryLock);
    return g_queues.size();
}

} // namespace platform

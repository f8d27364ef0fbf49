#pragma once
// The worker thread of one task and the link between it and the task server.
//
// The task server's record and the thread share this object. The thread reaches its task only
// through Task(). When a stop request is not honoured within the task server's wait, the task server
// revokes the worker (Revoke): the record gets a copy of the task and the thread keeps working on
// the old object, which nobody else sees any more, so nothing the thread does afterwards reaches the
// task list; the run's server connections are shut down and its child processes killed, so that
// the thread notices at its next check and ends by itself. Effects outside the task (files, the
// notice script) are made through UnlessRevoked, which a revocation cannot overtake.

#include "model/CTaskItem.h"
#include "platform/WorkerThread.h"

#include <mysql.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>

class CTaskServer;

class CTaskWorker {
public:
    using Routine = void (*)(CTaskWorker& worker);

    // Runs the routine on a new worker thread for the task; null when the thread cannot be created.
    static std::shared_ptr<CTaskWorker> Start(CTaskItem& task, CTaskServer& server, Routine routine);
    ~CTaskWorker();
    CTaskWorker(const CTaskWorker&) = delete;
    CTaskWorker& operator=(const CTaskWorker&) = delete;

    // The task server's side.
    std::uint32_t ThreadId() const;
    bool HasEnded() const;
    bool WaitForEnd(std::chrono::milliseconds timeout) const;
    void Join();
    // Posts the quit message to the thread.
    void PostQuit() const;
    // Takes the task away from the thread for good: recordTask is replaced by a copy of itself and
    // the thread keeps the old object. Shuts the run's connections down and kills its child processes.
    void Revoke(std::unique_ptr<CTaskItem>& recordTask);

    // The worker thread's side.
    CTaskItem& Task() const { return *m_task; }
    CTaskServer& Server() const { return *m_server; }
    bool IsRevoked() const;
    // Takes the next message of the thread's queue without waiting. True when it was the quit
    // message, and whenever the worker is revoked.
    bool TakeQuitMessage();
    // Sleeps; a stop request cuts the sleep short. True when the whole time passed.
    bool Pause(std::chrono::milliseconds duration);
    // Runs the action unless the worker is revoked; a revocation waits until the action is done.
    // False when the action did not run.
    bool UnlessRevoked(const std::function<void()>& action);
    // An open connection of the run, shut down by a revocation. AddConnection refuses (and registers
    // nothing) when the worker is revoked already; RemoveConnection comes before the connection is closed.
    bool AddConnection(MYSQL* connection);
    void RemoveConnection(MYSQL* connection);
    // A child process of the run, killed by a revocation. RemoveProcess comes before the child is reaped.
    bool AddProcess(pid_t process);
    void RemoveProcess(pid_t process);

private:
    CTaskWorker(CTaskItem& task, CTaskServer& server) : m_task(&task), m_server(&server) {}

    CTaskItem* m_task;
    CTaskServer* m_server;
    std::shared_ptr<platform::WorkerThread> m_thread;

    mutable std::mutex m_gate; // guards everything below
    bool m_bRevoked = false;
    std::unique_ptr<CTaskItem> m_revokedTask; // the object the thread keeps after a revocation
    std::map<MYSQL*, int> m_sockets;          // a descriptor of our own for each connection's socket
    std::set<pid_t> m_processes;
};

#pragma once
// The worker thread of one task and the link between it and the task server.
//
// The task server's record and the thread share this object. The thread reaches its task only
// through Task(). When a stop request is not honoured within the task server's wait, the task server
// revokes the worker (Revoke): the record gets a copy of the task and the thread keeps working on
// the old object, which nobody else sees any more, so nothing the thread does afterwards reaches the
// task list. The copy is taken before anything else is done to the run: what the thread writes in
// reaction to the revocation (the error of a cut connection) lands in the old object. Then the
// run's server connections are shut down and their sessions killed on the servers from a thread of
// the worker's own, so that the thread notices at its next check and ends by itself; a child process
// of the run (an archiver) is ended by the stop check of its wait (platform/ChildProcess.h), which
// sees the revocation. Effects outside the task (files, the notice script) are made through
// UnlessRevoked, which a revocation cannot overtake.
//
// A run that is stopped ends with one closing line (RunStopLines.h) that names the run's stop
// outcome: the worker logs it when it sees the stop itself (ConcludeStop); a revocation during a run
// logs it into the task the record keeps.

#include "engine/RunStopLines.h"
#include "engine/SServerSession.h"
#include "model/CTaskItem.h"
#include "model/SMySQLServer.h"
#include "platform/WorkerThread.h"

#include <mysql.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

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
    // True once the thread has ended, and the sessions of a revocation are killed.
    bool HasEnded() const;
    bool WaitForEnd(std::chrono::milliseconds timeout) const;
    // Waits for the thread and for the killing of the sessions of a revocation.
    void Join();
    // Posts the quit message to the thread.
    void PostQuit() const;
    // Who asks for the stop about to be posted: it names the stopped run's closing line.
    void SetStopCause(StopCause cause);
    // Wakes the thread's wait for its next minute to look at its task again (a run request, changed
    // settings).
    void PostLookAgain() const;
    // Takes the task away from the thread for good: first recordTask is replaced by a copy of itself
    // and the thread keeps the old object; then the run's connections are shut down, their sessions
    // killed on the servers (on a thread of its own: the revocation does not wait for the servers).
    void Revoke(std::shared_ptr<CTaskItem>& recordTask);
    // For tests: called by Revoke right after the connections are cut, while the revocation holds
    // the worker (before the task server gets the task back). Empty for none.
    static void SetRevokeHook(std::function<void(CTaskWorker&)> hook);
    // For tests: called on a new worker thread before its routine, before it looks at its task or
    // its queue. Empty for none.
    static void SetStartHook(std::function<void(CTaskWorker&)> hook);

    // The worker thread's side.
    CTaskItem& Task() const { return *m_task; }
    CTaskServer& Server() const { return *m_server; }
    bool IsRevoked() const;
    // Takes every message of the thread's queue without waiting. True when one was the quit
    // message, and whenever the worker is revoked.
    bool TakeQuitMessage();
    // Sleeps; a stop request cuts the sleep short. True when the whole time passed.
    bool Pause(std::chrono::milliseconds duration);
    // What a stop of the run would leave now, for the run's closing line; set when a run begins
    // and changed by the body when it starts to change things; empty outside a run.
    void SetStopOutcome(std::string outcome);
    // Logs the closing line of a stopped run (once), unless the worker is revoked.
    void ConcludeStop();
    // Shuts the run's connections down, as a revocation does: the servers end the sessions and
    // their locks at once, and a row stream being read ends. For a run that has seen its stop.
    void CutConnections();
    // Runs the action unless the worker is revoked; a revocation waits until the action is done.
    // False when the action did not run.
    bool UnlessRevoked(const std::function<void()>& action);
    // An open connection of the run, made with the server record, shut down and its session killed by
    // a revocation. AddConnection is called on the worker thread right after connecting; it refuses
    // (and registers nothing) when the worker is revoked already. RemoveConnection comes before the
    // connection is closed.
    bool AddConnection(MYSQL* connection, const SMySQLServer& server);
    void RemoveConnection(MYSQL* connection);

private:
    // A registered connection: a descriptor of our own for its socket, and its session.
    struct SRunConnection {
        int socket = -1;
        SServerSession session;
    };

    CTaskWorker(CTaskItem& task, CTaskServer& server) : m_task(&task), m_server(&server) {}
    std::shared_ptr<platform::WorkerThread> Killer() const;

    CTaskItem* m_task;
    CTaskServer* m_server;
    std::shared_ptr<platform::WorkerThread> m_thread;

    mutable std::mutex m_gate;           // guards the revocation, the task object and what the run registered
    std::atomic<bool> m_bRevoked{false}; // written under m_gate; IsRevoked reads it without the lock
    std::shared_ptr<CTaskItem> m_revokedTask; // the object the thread keeps after a revocation
    std::map<MYSQL*, SRunConnection> m_connections;
    std::string m_stopOutcome;     // the run's stop outcome; empty outside a run
    bool m_bStopConcluded = false; // the closing line of the stopped run is logged
    StopCause m_stopCause = StopCause::User;

    mutable std::mutex m_killerLock; // guards m_killer apart from the gate, which a run may hold long
    std::shared_ptr<platform::WorkerThread> m_killer; // kills the sessions after a revocation
};

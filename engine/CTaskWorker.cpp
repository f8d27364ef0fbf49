#include "engine/CTaskWorker.h"

#include "engine/KillServerSessions.h"
#include "engine/RunStopLines.h"
#include "model/CTaskItem.h"
#include "model/TaskCodes.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace {

// The blocked read or write of the worker returns with an error; when the connection is closed the
// server hears a reset at once and ends the session, releasing its locks.
void CutSocket(int socket) {
    const linger reset{1, 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    shutdown(socket, SHUT_RDWR);
}

// Look at the task again: it may be due now.
constexpr std::uint32_t kLookAgain = platform::WM_USER;

std::mutex g_hookLock;
std::function<void(CTaskWorker&)> g_revokeHook;
std::function<void(CTaskWorker&)> g_startHook;

void RunHook(const std::function<void(CTaskWorker&)>& set, CTaskWorker& worker) {
    std::function<void(CTaskWorker&)> hook;
    {
        std::lock_guard lock(g_hookLock);
        hook = set;
    }
    if (hook)
        hook(worker);
}

} // namespace

void CTaskWorker::SetRevokeHook(std::function<void(CTaskWorker&)> hook) {
    std::lock_guard lock(g_hookLock);
    g_revokeHook = std::move(hook);
}

void CTaskWorker::SetStartHook(std::function<void(CTaskWorker&)> hook) {
    std::lock_guard lock(g_hookLock);
    g_startHook = std::move(hook);
}

std::shared_ptr<CTaskWorker> CTaskWorker::Start(CTaskItem& task, CTaskServer& server, Routine routine) {
    std::shared_ptr<CTaskWorker> worker(new CTaskWorker(task, server));
    // The thread holds the worker until its routine returns.
    worker->m_thread = platform::WorkerThread::Start([worker, routine] {
        RunHook(g_startHook, *worker);
        routine(*worker);
    });
    if (!worker->m_thread)
        return nullptr;
    return worker;
}

CTaskWorker::~CTaskWorker() {
    for (const auto& [handle, connection] : m_connections)
        close(connection.socket);
}

std::uint32_t CTaskWorker::ThreadId() const {
    return m_thread->GetId();
}

bool CTaskWorker::HasEnded() const {
    const std::shared_ptr<platform::WorkerThread> killer = Killer();
    return m_thread->HasEnded() && (!killer || killer->HasEnded());
}

bool CTaskWorker::WaitForEnd(std::chrono::milliseconds timeout) const {
    return m_thread->WaitForEnd(timeout);
}

void CTaskWorker::Join() {
    m_thread->Join();
    if (const std::shared_ptr<platform::WorkerThread> killer = Killer())
        killer->Join();
}

std::shared_ptr<platform::WorkerThread> CTaskWorker::Killer() const {
    std::lock_guard lock(m_killerLock);
    return m_killer;
}

void CTaskWorker::PostQuit() const {
    platform::WorkerThread::Post(m_thread->GetId(), platform::ThreadMessage{platform::WM_QUIT, 0, 0});
}

void CTaskWorker::PostLookAgain() const {
    platform::WorkerThread::Post(m_thread->GetId(), platform::ThreadMessage{kLookAgain, 0, 0});
}

void CTaskWorker::Revoke(std::shared_ptr<CTaskItem>& recordTask) {
    {
        std::lock_guard lock(m_gate);
        if (m_bRevoked)
            return;
        m_bRevoked = true;
        // The copy comes first: from here on every write of the thread goes to the old object,
        // also what it logs about the connections cut below.
        if (recordTask.get() == m_task) {
            auto copy = std::make_shared<CTaskItem>(*recordTask);
            m_revokedTask = std::move(recordTask);
            recordTask = std::move(copy);
        }
        if (!m_stopOutcome.empty() && !m_bStopConcluded && recordTask) {
            // The run did not see the stop in time: a step held it (connecting, a statement the
            // server holds, the archiver), and the cut ends that step.
            const std::vector<STaskLogItem> pending = recordTask->GetPendingLog();
            if (pending.empty() || pending.back().INFORMATION != kStepStoppedLine)
                recordTask->AddLog(LogType::Warning, kStepStoppedLine);
            recordTask->AddLog(LogType::Warning, StopConclusionLine(m_stopOutcome, m_stopCause));
            m_bStopConcluded = true;
        }
        std::vector<SServerSession> sessions;
        for (const auto& [handle, connection] : m_connections) {
            CutSocket(connection.socket);
            sessions.push_back(connection.session);
        }
        RunHook(g_revokeHook, *this);
        if (!sessions.empty()) {
            std::lock_guard killerLock(m_killerLock);
            m_killer = platform::WorkerThread::Start([sessions] { KillServerSessions(sessions); });
        }
    }
    PostQuit(); // wakes a pause
}

bool CTaskWorker::IsRevoked() const {
    return m_bRevoked;
}

bool CTaskWorker::TakeQuitMessage() {
    bool quit = false;
    platform::ThreadMessage message;
    while (platform::WorkerThread::Peek(message))
        quit = quit || message.message == platform::WM_QUIT;
    return quit || IsRevoked();
}

bool CTaskWorker::Pause(std::chrono::milliseconds duration) {
    return platform::WorkerThread::Sleep(duration) && !IsRevoked();
}

void CTaskWorker::SetStopCause(StopCause cause) {
    std::lock_guard lock(m_gate);
    m_stopCause = cause;
}

void CTaskWorker::SetStopOutcome(std::string outcome) {
    std::lock_guard lock(m_gate);
    m_stopOutcome = std::move(outcome);
    if (m_stopOutcome.empty())
        m_bStopConcluded = false;
}

void CTaskWorker::ConcludeStop() {
    std::lock_guard lock(m_gate);
    if (m_bRevoked || m_bStopConcluded || m_stopOutcome.empty())
        return;
    m_task->AddLog(LogType::Warning, StopConclusionLine(m_stopOutcome, m_stopCause));
    m_bStopConcluded = true;
}

void CTaskWorker::CutConnections() {
    std::lock_guard lock(m_gate);
    for (const auto& [handle, connection] : m_connections)
        CutSocket(connection.socket);
}

bool CTaskWorker::UnlessRevoked(const std::function<void()>& action) {
    std::lock_guard lock(m_gate);
    if (m_bRevoked)
        return false;
    action();
    return true;
}

bool CTaskWorker::AddConnection(MYSQL* connection, const SMySQLServer& server) {
    // Our own descriptor of the socket: it stays valid whatever the client library does with its
    // own, so a revocation never shuts down a descriptor number that was reused meanwhile, and it
    // never reads the client library's state while the worker thread uses it.
    const int librarySocket = connection ? static_cast<int>(mysql_get_socket(connection)) : -1;
    SRunConnection registered;
    registered.socket = librarySocket >= 0 ? fcntl(librarySocket, F_DUPFD_CLOEXEC, 0) : -1;
    registered.session.server = server;
    registered.session.nThreadId = connection ? mysql_thread_id(connection) : 0;
    std::lock_guard lock(m_gate);
    if (m_bRevoked || registered.socket < 0) {
        if (registered.socket >= 0)
            close(registered.socket);
        return !m_bRevoked;
    }
    if (!m_connections.emplace(connection, registered).second)
        close(registered.socket);
    return true;
}

void CTaskWorker::RemoveConnection(MYSQL* connection) {
    std::lock_guard lock(m_gate);
    auto found = m_connections.find(connection);
    if (found == m_connections.end())
        return;
    close(found->second.socket);
    m_connections.erase(found);
}

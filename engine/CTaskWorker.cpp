#include "engine/CTaskWorker.h"

#include "model/CTaskItem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The blocked read or write of the worker returns with an error; when the connection is closed the
// server hears a reset at once and ends the session, releasing its locks.
void CutSocket(int socket) {
    const linger reset{1, 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    shutdown(socket, SHUT_RDWR);
}

} // namespace

std::shared_ptr<CTaskWorker> CTaskWorker::Start(CTaskItem& task, CTaskServer& server, Routine routine) {
    std::shared_ptr<CTaskWorker> worker(new CTaskWorker(task, server));
    // The thread holds the worker until its routine returns.
    worker->m_thread = platform::WorkerThread::Start([worker, routine] { routine(*worker); });
    if (!worker->m_thread)
        return nullptr;
    return worker;
}

CTaskWorker::~CTaskWorker() {
    for (const auto& [connection, socket] : m_sockets)
        close(socket);
}

std::uint32_t CTaskWorker::ThreadId() const {
    return m_thread->GetId();
}

bool CTaskWorker::HasEnded() const {
    return m_thread->HasEnded();
}

bool CTaskWorker::WaitForEnd(std::chrono::milliseconds timeout) const {
    return m_thread->WaitForEnd(timeout);
}

void CTaskWorker::Join() {
    m_thread->Join();
}

void CTaskWorker::PostQuit() const {
    platform::WorkerThread::Post(m_thread->GetId(), platform::ThreadMessage{platform::WM_QUIT, 0, 0});
}

void CTaskWorker::Revoke(std::unique_ptr<CTaskItem>& recordTask) {
    {
        std::lock_guard lock(m_gate);
        if (m_bRevoked)
            return;
        m_bRevoked = true;
        for (const auto& [connection, socket] : m_sockets)
            CutSocket(socket);
        for (pid_t process : m_processes)
            kill(process, SIGKILL);
        if (recordTask.get() == m_task) {
            auto copy = std::make_unique<CTaskItem>(*recordTask);
            m_revokedTask = std::move(recordTask);
            recordTask = std::move(copy);
        }
    }
    PostQuit(); // wakes a pause
}

bool CTaskWorker::IsRevoked() const {
    std::lock_guard lock(m_gate);
    return m_bRevoked;
}

bool CTaskWorker::TakeQuitMessage() {
    platform::ThreadMessage message;
    const bool quit = platform::WorkerThread::Peek(message) && message.message == platform::WM_QUIT;
    return quit || IsRevoked();
}

bool CTaskWorker::Pause(std::chrono::milliseconds duration) {
    return platform::WorkerThread::Sleep(duration) && !IsRevoked();
}

bool CTaskWorker::UnlessRevoked(const std::function<void()>& action) {
    std::lock_guard lock(m_gate);
    if (m_bRevoked)
        return false;
    action();
    return true;
}

bool CTaskWorker::AddConnection(MYSQL* connection) {
    // Our own descriptor of the socket: it stays valid whatever the client library does with its
    // own, so a revocation never shuts down a descriptor number that was reused meanwhile, and it
    // never reads the client library's state while the worker thread uses it.
    const int librarySocket = connection ? static_cast<int>(mysql_get_socket(connection)) : -1;
    const int socket = librarySocket >= 0 ? fcntl(librarySocket, F_DUPFD_CLOEXEC, 0) : -1;
    std::lock_guard lock(m_gate);
    if (m_bRevoked) {
        if (socket >= 0)
            close(socket);
        return false;
    }
    if (socket >= 0 && !m_sockets.emplace(connection, socket).second)
        close(socket);
    return true;
}

void CTaskWorker::RemoveConnection(MYSQL* connection) {
    std::lock_guard lock(m_gate);
    auto found = m_sockets.find(connection);
    if (found == m_sockets.end())
        return;
    close(found->second);
    m_sockets.erase(found);
}

bool CTaskWorker::AddProcess(pid_t process) {
    std::lock_guard lock(m_gate);
    if (m_bRevoked)
        return false;
    m_processes.insert(process);
    return true;
}

void CTaskWorker::RemoveProcess(pid_t process) {
    std::lock_guard lock(m_gate);
    m_processes.erase(process);
}

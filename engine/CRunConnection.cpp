#include "engine/CRunConnection.h"

#include "engine/PendingDeclarations.h"

#include <sys/socket.h>

namespace {

// A server that does not answer does not hold a run (or a stop) for long.
constexpr unsigned kConnectTimeoutSeconds = 20;

} // namespace

CRunConnection::CRunConnection(CTaskWorker& worker) : m_worker(worker) {
    m_handle = mysql_init(nullptr);
    if (m_handle) {
        const unsigned timeout = kConnectTimeoutSeconds;
        const my_bool reconnect = 0;
        mysql_optionsv(m_handle, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
        mysql_optionsv(m_handle, MYSQL_OPT_RECONNECT, &reconnect);
    }
}

CRunConnection::~CRunConnection() {
    Close();
}

bool CRunConnection::Connect(const SMySQLServer& server) {
    if (!m_handle || !ConnectServer(m_handle, server))
        return false;
    m_bRegistered = m_worker.AddConnection(m_handle);
    if (!m_bRegistered)
        shutdown(static_cast<int>(mysql_get_socket(m_handle)), SHUT_RDWR); // stopped meanwhile
    return true;
}

unsigned CRunConnection::ErrorNumber() const {
    return m_handle ? mysql_errno(m_handle) : 0;
}

std::string CRunConnection::ErrorText() const {
    return m_handle ? mysql_error(m_handle) : "";
}

void CRunConnection::Close() {
    if (!m_handle)
        return;
    if (m_bRegistered)
        m_worker.RemoveConnection(m_handle);
    CloseConnection(m_handle);
    m_handle = nullptr;
    m_bRegistered = false;
}

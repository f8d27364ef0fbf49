#include "engine/CRunConnection.h"

#include "mysql/ServerConnection.h"

CRunConnection::~CRunConnection() {
    Close();
}

bool CRunConnection::Connect(const SMySQLServer& server) {
    Close();
    // A revocation cannot reach a connection that is still being opened: the attempt asks for it.
    if (!ConnectServer(m_connection, server, {}, [this] { return m_worker.IsRevoked(); }))
        return false;
    if (m_worker.AddConnection(m_connection.Handle(), server))
        m_registered = m_connection.Handle();
    else
        m_connection.Shutdown(); // stopped meanwhile: the run's next step fails and it ends
    return true;
}

void CRunConnection::Close() {
    if (m_registered)
        m_worker.RemoveConnection(m_registered);
    m_registered = nullptr;
    CloseConnection(m_connection);
}

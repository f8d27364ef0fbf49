#pragma once
// A server connection of a task run. It is registered with the run's worker, so a stop that is not
// honoured in time shuts it down from outside (the blocked call returns with an error) and kills its
// session on the server (the statement ends and its locks go at once); it is closed by the worker
// thread itself when the object goes.

#include "engine/CTaskWorker.h"
#include "model/SMySQLServer.h"
#include "mysql/CMySQLConnection.h"

#include <string>

class CRunConnection {
public:
    explicit CRunConnection(CTaskWorker& worker) : m_worker(worker) {}
    ~CRunConnection();
    CRunConnection(const CRunConnection&) = delete;
    CRunConnection& operator=(const CRunConnection&) = delete;

    // Connects with the server record (ConnectServer); false on failure, with the client library's
    // error number and text in Connection().Errno() and Error(). A revocation of the worker gives up
    // an attempt that still waits for the server.
    bool Connect(const SMySQLServer& server);
    // The connection, for queries and for the dump writers.
    CMySQLConnection& Connection() { return m_connection; }
    // Closes the connection (CloseConnection); also done when the object goes.
    void Close();

private:
    CTaskWorker& m_worker;
    CMySQLConnection m_connection;
    MYSQL* m_registered = nullptr;
};

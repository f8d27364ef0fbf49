#pragma once
// A server connection of a task run. It is registered with the run's worker, so a stop that is not
// honoured in time shuts it down from outside (the blocked call returns with an error and the server
// ends the session); it is closed by the worker thread itself when the object goes.

#include "engine/CTaskWorker.h"
#include "model/SMySQLServer.h"

#include <mysql.h>

#include <string>

class CRunConnection {
public:
    explicit CRunConnection(CTaskWorker& worker);
    ~CRunConnection();
    CRunConnection(const CRunConnection&) = delete;
    CRunConnection& operator=(const CRunConnection&) = delete;

    // Connects with the server record (ConnectServer); false on failure, with the client library's
    // error number and text in ErrorNumber and ErrorText.
    bool Connect(const SMySQLServer& server);
    MYSQL* Handle() const { return m_handle; }
    unsigned ErrorNumber() const;
    std::string ErrorText() const;
    void Close();

private:
    CTaskWorker& m_worker;
    MYSQL* m_handle = nullptr;
    bool m_bRegistered = false;
};

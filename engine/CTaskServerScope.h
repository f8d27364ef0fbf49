#pragma once
// Shuts a task server down when the scope ends. main holds one for the program's task server, so
// every worker thread has stopped, written its last line and ended before main returns and the
// program's globals go; the server's own destructor then finds nothing left to do.

#include "engine/CTaskServer.h"

class CTaskServerScope {
public:
    explicit CTaskServerScope(CTaskServer& server) : m_server(server) {}
    ~CTaskServerScope() { m_server.Shutdown(); }
    CTaskServerScope(const CTaskServerScope&) = delete;
    CTaskServerScope& operator=(const CTaskServerScope&) = delete;

private:
    CTaskServer& m_server;
};

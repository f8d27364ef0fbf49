#pragma once
// A session a task run holds on a server: the server record it was opened with and the server's
// thread id of the session.

#include "model/SMySQLServer.h"

struct SServerSession {
    SMySQLServer server;
    unsigned long nThreadId = 0;
};

/*
 * Sessions are killed one after another, each over a fresh connection that is closed straight
 * after; a thread id of 0 is skipped.
 */
#include "engine/KillServerSessions.h"

#include "mysql/ServerConnection.h"

#include <string>

void KillServerSessions(const std::vector<SServerSession>& sessions) {
    for (const SServerSession& session : sessions) {
        if (session.nThreadId == 0)
            continue;
        CMySQLConnection connection;
        if (ConnectServer(connection, session.server, kKillLimits))
            connection.Query("KILL CONNECTION " + std::to_string(session.nThreadId));
        CloseConnection(connection);
    }
}

#pragma once
// Ends sessions on their servers from outside: for each session a short connection with its server
// record sends KILL CONNECTION for its thread id, so the server stops the statement it runs and
// releases its locks at once, whatever the statement is doing. Each connection gives up after
// kKillLimits; a session that has gone already or cannot be reached is left as it is.

#include "engine/SServerSession.h"
#include "mysql/SConnectLimits.h"

#include <vector>

inline constexpr SConnectLimits kKillLimits{2, 2, 2};

void KillServerSessions(const std::vector<SServerSession>& sessions);

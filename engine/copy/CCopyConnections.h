#pragma once
// The two server connections of a copy run and its stop check, as the copy (CDatabaseCopy) uses
// them. A task run's connections are registered with its worker (CRunConnection), so that a stop
// which is not honoured in time resets them: the servers end the sessions and their locks at once,
// and the copy ends at its next step.

#include "model/SMySQLServer.h"
#include "mysql/CMySQLConnection.h"

class CCopyConnections {
public:
    enum ERole { kSource, kDestination };

    virtual ~CCopyConnections() = default;

    // Connects the connection of the role with the server record; false with the error in it.
    virtual bool Connect(ERole role, const SMySQLServer& server) = 0;
    virtual CMySQLConnection& Connection(ERole role) = 0;
    virtual void Close(ERole role) = 0;
    // True once the run must end at once (it was stopped).
    virtual bool StopRequested() = 0;
};

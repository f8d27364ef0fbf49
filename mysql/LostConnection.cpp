/*
 * Decides whether an error number means the connection is gone, and builds the run's error line
 * for that case. The switch accepts the client library's "gone" and "lost" codes and the server's
 * shutdown and kill codes.
 */
#include "mysql/LostConnection.h"

#include <errmsg.h>

namespace {

// The server's own errors that end the session.
constexpr unsigned kServerShutdown = 1053;   // ER_SERVER_SHUTDOWN
constexpr unsigned kConnectionKilled = 1927; // ER_CONNECTION_KILLED

} // namespace

std::string LostConnectionLine(unsigned errorNumber, const std::string& error) {
    return "Lost the connection to the MySQL server!  Error NO. " + std::to_string(errorNumber) + "  " +
           error;
}

bool IsLostConnectionError(unsigned errorNumber) {
    switch (errorNumber) {
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_SERVER_LOST_EXTENDED:
    case kServerShutdown:
    case kConnectionKilled:
        return true;
    default:
        return false;
    }
}

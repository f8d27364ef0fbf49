#pragma once
// The server a bench program talks to: HOST PORT USER from its first three arguments, the password
// from DORVANE_PASSWORD.

#include "model/SMySQLServer.h"

#include <cstdint>
#include <cstdlib>

inline SMySQLServer ServerFromArguments(char** argv) {
    SMySQLServer server;
    server.SERVER = argv[1];
    server.PORT = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    server.USERNAME = argv[3];
    const char* password = std::getenv("DORVANE_PASSWORD");
    server.PASSWORD = password ? password : "";
    return server;
}

/*
 * Joins host and port with ':', putting brackets around a SERVER that holds ':', so an IPv6
 * address stays apart from its port.
 */
#include "model/ServerAddress.h"

std::string ServerAddress(const SMySQLServer& server) {
    const bool ipv6 = server.SERVER.find(':') != std::string::npos;
    return (ipv6 ? "[" + server.SERVER + "]" : server.SERVER) + ":" + std::to_string(server.PORT);
}

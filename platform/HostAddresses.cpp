/*
 * Resolves a host with getaddrinfo and turns each result into numeric text with getnameinfo.
 */
#include "platform/HostAddresses.h"

#include <algorithm>

#include <netdb.h>
#include <sys/socket.h>

std::vector<std::string> HostAddresses(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        return {};
    std::vector<std::string> addresses;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        char text[NI_MAXHOST];
        // One address may come back in several results: each text is kept once, in the resolver's
        // order, and a result that fails to convert is skipped.
        if (getnameinfo(a->ai_addr, a->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0 &&
            std::find(addresses.begin(), addresses.end(), text) == addresses.end())
            addresses.emplace_back(text);
    }
    freeaddrinfo(found);
    return addresses;
}

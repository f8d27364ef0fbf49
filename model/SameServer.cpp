/*
 * Decides whether two connection settings point at one server. The ports must match first. The
 * host texts are then compared without letter case, and only if they still differ are both hosts
 * resolved and their address lists checked for a shared entry.
 */
#include "model/SameServer.h"

#include "platform/HostAddresses.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool SameServer(const SMySQLServer& a, const SMySQLServer& b, const HostResolver& resolve) {
    if (a.PORT != b.PORT)
        return false;
    if (Lower(a.SERVER) == Lower(b.SERVER))
        return true;
    // A host that does not resolve gives an empty list and so shares no address.
    const std::vector<std::string> first = resolve(a.SERVER);
    const std::vector<std::string> second = resolve(b.SERVER);
    return std::any_of(first.begin(), first.end(), [&second](const std::string& address) {
        return std::find(second.begin(), second.end(), address) != second.end();
    });
}

bool SameServer(const SMySQLServer& a, const SMySQLServer& b) {
    return SameServer(a, b, HostAddresses);
}

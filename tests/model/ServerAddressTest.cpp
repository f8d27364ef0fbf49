/*
 * Tests two functions. ServerAddress shows a server as host and port joined by a colon, with an
 * IPv6 host put in brackets. SameServer treats two servers as one when their ports match and their
 * hosts share a name or a resolved address. A fixed resolver is passed in for most cases, so the
 * results do not depend on the machine's name service.
 */
#include "model/ServerAddress.h"
#include "model/SameServer.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Only host and port differ from a default SMySQLServer, so no other field can affect the
// comparison.
SMySQLServer Server(const std::string& host, std::uint32_t port) {
    SMySQLServer server;
    server.SERVER = host;
    server.PORT = port;
    return server;
}

TEST(ServerAddress, NamesTheHostAndThePort) {
    const struct {
        const char* host;
        std::uint32_t port;
        const char* shown;
    } cases[] = {
        {"127.0.0.1", 3306, "127.0.0.1:3306"},
        {"127.0.0.1", 3307, "127.0.0.1:3307"},
        {"db.example.org", 13306, "db.example.org:13306"},
        {"::1", 3306, "[::1]:3306"},
        {"", 3306, ":3306"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServerAddress(Server(c.host, c.port)), c.shown) << c.host;
}

// The resolver of the table: what each host name stands for.
std::vector<std::string> Resolve(const std::string& host) {
    // An unknown name resolves to nothing, which the "nowhere" cases use to show that SameServer
    // then compares the names as text. "localhost" maps to both loopback addresses, so it matches
    // either one, while the two loopbacks do not match each other.
    static const std::map<std::string, std::vector<std::string>> kHosts = {
        {"localhost", {"::1", "127.0.0.1"}},
        {"127.0.0.1", {"127.0.0.1"}},
        {"::1", {"::1"}},
        {"db1", {"10.0.0.5"}},
        {"db1.example.org", {"10.0.0.5"}},
        {"db2", {"10.0.0.6"}},
    };
    const auto found = kHosts.find(host);
    return found == kHosts.end() ? std::vector<std::string>{} : found->second;
}

TEST(SameServer, TheSamePortAndAHostOfTheSameNameOrAddress) {
    const struct {
        const char* a;
        std::uint32_t portA;
        const char* b;
        std::uint32_t portB;
        bool same;
    } cases[] = {
        {"db1", 3306, "db1", 3306, true},
        {"db1", 3306, "db1", 3307, false},            // two servers on one host
        {"localhost", 3306, "127.0.0.1", 3306, true}, // another name of one address
        {"localhost", 3306, "::1", 3306, true},
        {"127.0.0.1", 3306, "::1", 3306, false}, // IPv4 and IPv6 loopback are two listeners
        {"localhost", 3306, "127.0.0.1", 3307, false},
        {"db1", 3306, "db1.example.org", 3306, true},
        {"db1", 3306, "db2", 3306, false},
        {"DB1", 3306, "db1", 3306, true},         // host names know no letter case
        {"nowhere", 3306, "nowhere", 3306, true}, // unresolved: the text decides
        {"nowhere", 3306, "elsewhere", 3306, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + ":" + std::to_string(c.portA) + " / " + c.b + ":" +
                     std::to_string(c.portB));
        // Each case is checked in both orders, since the result must not depend on which server
        // comes first.
        EXPECT_EQ(SameServer(Server(c.a, c.portA), Server(c.b, c.portB), Resolve), c.same);
        EXPECT_EQ(SameServer(Server(c.b, c.portB), Server(c.a, c.portA), Resolve), c.same);
    }
}

// Uses the system resolver, so it assumes the machine resolves localhost to 127.0.0.1.
TEST(SameServer, TheSystemResolverTakesLocalhostFor127001) {
    EXPECT_TRUE(SameServer(Server("localhost", 3306), Server("127.0.0.1", 3306)));
    EXPECT_FALSE(SameServer(Server("localhost", 3306), Server("127.0.0.1", 3307)));
}

} // namespace

#pragma once
// Whether two connection settings reach one server: the ports equal and the hosts the same, by
// their text (letter case aside) or by an address both resolve to ("localhost" and "127.0.0.1").

#include "model/SMySQLServer.h"

#include <functional>
#include <string>
#include <vector>

// The numeric addresses of a host; empty when it does not resolve.
using HostResolver = std::function<std::vector<std::string>(const std::string& host)>;

bool SameServer(const SMySQLServer& a, const SMySQLServer& b, const HostResolver& resolve);
// With the system resolver.
bool SameServer(const SMySQLServer& a, const SMySQLServer& b);

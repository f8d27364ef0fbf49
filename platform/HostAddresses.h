#pragma once
// The addresses a host name or address text stands for, as the system resolver gives them.

#include <string>
#include <vector>

// The numeric addresses ("127.0.0.1", "::1") of the host; empty when it does not resolve.
std::vector<std::string> HostAddresses(const std::string& host);

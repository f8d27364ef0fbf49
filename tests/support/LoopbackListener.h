#pragma once
// A listening TCP socket on 127.0.0.1 at a free port, for the small test servers.

#include <atomic>

namespace testsupport {

// The listening socket, and its port in port; -1 when it cannot be made.
int ListenOnLoopback(unsigned& port);
// Waits for the next connection to the listening socket and accepts it; -1 once stop is set.
int AcceptNext(int listener, const std::atomic<bool>& stop);

} // namespace testsupport

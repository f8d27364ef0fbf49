#pragma once
// A listening TCP socket on 127.0.0.1 at a free port, for the small test servers.

namespace testsupport {

// The listening socket, and its port in port; -1 when it cannot be made.
int ListenOnLoopback(unsigned& port);

} // namespace testsupport

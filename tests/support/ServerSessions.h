#pragma once
// What runs on a test server, as its process list shows it.

#include "support/TestServer.h"

#include <string>

namespace testsupport {

// Sessions on the server, other than the asking one, whose statement contains the text.
int SessionsRunning(TestServer& server, const std::string& text);

} // namespace testsupport

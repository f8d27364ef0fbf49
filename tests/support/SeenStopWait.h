#pragma once
// The wait a test gives a stop that the run must see by itself: far longer than the program's own
// (CTaskServer::kStopWait), so that a run that sees the stop ends within it also under the race
// check on a loaded machine, while one that does not see it waits the whole of it out (and is
// revoked only then). A test asserts that the stop returned before this wait ran out.

#include <chrono>

namespace testsupport {

inline constexpr std::chrono::seconds kSeenStopWait{60};

} // namespace testsupport

#pragma once
// The end of a program whose stopped run does not end: one held in a call that nothing can cut
// short (a file that blocks its open, a library that does not give up) must not keep the program
// past its stop. The program waits for its workers up to a cut-off and then ends without them.

#include "engine/CTaskServer.h"

#include <chrono>

// How long a stopped program waits, after the stop's own wait (CTaskServer::kStopWait), for a
// worker that was revoked: with the stop's wait, well within what the system gives a stop.
inline constexpr std::chrono::seconds kStuckWorkerCutOff{5};

// Waits for every worker of the server up to kStuckWorkerCutOff (CTaskServer::Shutdown); true when
// all have ended.
bool ShutdownWithinCutOff(CTaskServer& server);

// Ends the program at once with exitCode, without waiting for the workers that have not ended,
// after the line on standard error that says so (program: the program's name; what: the work that
// did not end), and with what it wrote to its standard output and error flushed.
[[noreturn]] void EndWithoutStuckWorkers(const char* program, int exitCode, const char* what = "the run");

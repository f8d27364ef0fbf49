/*
 * Caps how long a stopped program waits for its workers, and ends the process at once, with a note
 * on standard error, when some never finish.
 */
#include "engine/StuckWorkers.h"

#include <cstdio>
#include <unistd.h>

bool ShutdownWithinCutOff(CTaskServer& server) {
    return server.Shutdown(std::chrono::duration_cast<std::chrono::milliseconds>(kStuckWorkerCutOff));
}

void EndWithoutStuckWorkers(const char* program, int exitCode, const char* what) {
    std::fprintf(stderr, "%s: ended without %s that did not end within %lld seconds of the stop.\n", program,
                 what, static_cast<long long>(kStuckWorkerCutOff.count()));
    // _exit skips the stdio flush of a normal exit, so every stream is flushed here first.
    std::fflush(nullptr);
    ::_exit(exitCode);
}

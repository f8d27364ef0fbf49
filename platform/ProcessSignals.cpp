/*
 * Sets SIGPIPE and SIGXFSZ to be ignored for the whole process.
 */
#include "platform/ProcessSignals.h"

#include <csignal>

namespace platform {

void IgnoreWriteFailureSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace platform

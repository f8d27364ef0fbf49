#include "cli/RunExitCode.h"

int RunExitCode(int stopSignal, bool cutByStop, bool failed) {
    if (stopSignal != 0 && cutByStop)
        return 128 + stopSignal;
    return failed ? 1 : 0;
}

// The exit code of dorvane-run from how its run ended: a signal counts only when it cut the run.

#include "cli/RunExitCode.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

struct SEnding {
    const char* what;
    int stopSignal;
    bool cutByStop;
    bool failed;
    int exitCode;
};

TEST(RunExitCode, ASignalCountsOnlyWhenItCutTheRun) {
    const SEnding endings[] = {
        {"a clean run", 0, false, false, 0},
        {"a run that logged an error", 0, false, true, 1},
        {"SIGTERM cut the run", SIGTERM, true, false, 128 + SIGTERM},
        {"SIGINT cut the run", SIGINT, true, false, 128 + SIGINT},
        {"SIGTERM cut a run that had logged an error", SIGTERM, true, true, 128 + SIGTERM},
        {"SIGTERM came after a clean run had ended", SIGTERM, false, false, 0},
        {"SIGTERM came after a failed run had ended", SIGTERM, false, true, 1},
    };
    for (const SEnding& ending : endings)
        EXPECT_EQ(RunExitCode(ending.stopSignal, ending.cutByStop, ending.failed), ending.exitCode)
            << ending.what;
}

} // namespace

/*
 * Checks that TurnCoreDumpsOff reports success, sets both the soft and hard core size limits to
 * zero, and leaves the process non-dumpable.
 */
#include "platform/CoreDumps.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Checked in a child process, so that the test program itself keeps its settings.
TEST(CoreDumps, TurnedOffLeaveNoCoreLimitAndANonDumpableProcess) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child folds its three checks into one exit code as bits 1, 2 and 4, so the parent can
    // see which ones failed.
    if (child == 0) {
        const bool turnedOff = platform::TurnCoreDumpsOff();
        rlimit core{};
        const bool limited = ::getrlimit(RLIMIT_CORE, &core) == 0 && core.rlim_cur == 0 && core.rlim_max == 0;
        const bool dumpable = ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 0;
        ::_exit((turnedOff ? 0 : 1) | (limited ? 0 : 2) | (dumpable ? 4 : 0));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported a failure, 2: core limit not 0, 4: still dumpable";
}

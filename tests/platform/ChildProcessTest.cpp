#include "platform/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <signal.h>

using platform::RunChildProcess;

TEST(ChildProcess, CollectsOutputAndExitCodeWithoutAShell) {
    auto r = RunChildProcess({"sh", "-c", "echo out; echo err >&2; exit 3"});
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.output, "out\nerr\n");
    EXPECT_FALSE(r.Succeeded());

    // An argument is handed over as it is: no shell expands it.
    r = RunChildProcess({"echo", "$HOME;*", "a b"});
    EXPECT_TRUE(r.Succeeded());
    EXPECT_EQ(r.output, "$HOME;* a b\n");
}

TEST(ChildProcess, InputIsGivenBytesOrNothing) {
    std::string input = "secret words\n";
    auto r = RunChildProcess({"cat"}, &input);
    EXPECT_TRUE(r.Succeeded());
    EXPECT_EQ(r.output, input);

    r = RunChildProcess({"cat"});
    EXPECT_TRUE(r.Succeeded());
    EXPECT_EQ(r.output, "") << "standard input is /dev/null";
}

TEST(ChildProcess, RunsWithoutControllingTerminal) {
    auto r = RunChildProcess({"sh", "-c", "(: </dev/tty) 2>/dev/null && echo tty || echo none"});
    EXPECT_EQ(r.output, "none\n");
}

TEST(ChildProcess, MissingProgramIsNotStarted) {
    auto r = RunChildProcess({"/nonexistent/program"});
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.Succeeded());
}

TEST(ChildProcess, StopCheckEndsTheProgramPromptly) {
    auto start = std::chrono::steady_clock::now();
    int asked = 0;
    // The program ignores SIGTERM, so the stop has to go on to SIGKILL.
    auto r = RunChildProcess({"sh", "-c", "trap '' TERM; sleep 30 & wait; sleep 30"}, nullptr,
                             [&] { return ++asked > 3; });
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(r.Succeeded());
    EXPECT_LT(elapsed, std::chrono::seconds(3));
}

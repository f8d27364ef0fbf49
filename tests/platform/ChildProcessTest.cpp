/*
 * Tests for RunChildProcess, which runs a program from an argument list and returns started,
 * stopped, exitCode and the collected output, with Succeeded() combining them. The cases check
 * that arguments bypass any shell and that input is either the given bytes or nothing. They also
 * check that the child has no controlling terminal and that a missing program is reported as not
 * started. Further cases show that a stop callback ends even a program that ignores SIGTERM and
 * that secret variables are removed from the child's environment. The last cases show that files
 * the child makes are private and that the child dies when the process that started it is killed.
 */
#include "platform/ChildProcess.h"
#include "support/ScopedUmask.h"
#include "support/ScopedVariable.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

using platform::RunChildProcess;

TEST(ChildProcess, CollectsOutputAndExitCodeWithoutAShell) {
    // Standard output and standard error land in one string in write order, so "out" precedes
    // "err". Exit 3 makes Succeeded false while started stays true.
    auto r = RunChildProcess({"sh", "-c", "echo out; echo err >&2; exit 3"});
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.output, "out\nerr\n");
    EXPECT_FALSE(r.Succeeded());

    // An argument is handed over as it is: no shell expands it.
    r = RunChildProcess({"echo", "$HOME;*", "a b"});
    // echo joins its two arguments with one space. "$HOME;*" comes back unexpanded and unglobbed,
    // and "a b" stays one argument, because no shell handled them.
    EXPECT_TRUE(r.Succeeded());
    EXPECT_EQ(r.output, "$HOME;* a b\n");
}

TEST(ChildProcess, InputIsGivenBytesOrNothing) {
    std::string input = "secret words\n";
    // The input is passed by pointer, and cat copies it unchanged into the collected output.
    auto r = RunChildProcess({"cat"}, &input);
    EXPECT_TRUE(r.Succeeded());
    EXPECT_EQ(r.output, input);

    r = RunChildProcess({"cat"});
    EXPECT_TRUE(r.Succeeded());
    EXPECT_EQ(r.output, "") << "standard input is /dev/null";
}

TEST(ChildProcess, RunsWithoutControllingTerminal) {
    // Opening /dev/tty fails only when the process has no controlling terminal. The subshell hides
    // that error, so the output is "none" exactly when the child is detached.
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
    // The stop callback is polled. It answers false three times and true from the fourth call on,
    // so the stop comes after a few polls rather than at once.
    int asked = 0;
    // The program ignores SIGTERM, so the stop has to go on to SIGKILL.
    auto r = RunChildProcess({"sh", "-c", "trap '' TERM; sleep 300 & wait; sleep 300"}, nullptr,
                             [&] { return ++asked > 3; });
    // Sixty seconds is far below the 300-second sleeps, so staying under it shows the program was
    // cut short.
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(r.Succeeded());
    EXPECT_LT(elapsed, std::chrono::seconds(60)) << "the program ran to its end";
}

TEST(ChildProcess, TheProgramSeesNoSecretsAndCreatesPrivateFiles) {
    testsupport::TempFolder dir;
    using testsupport::ScopedVariable;
    // Each variable is set for this scope and restored afterwards. Four carry secret values, one
    // has an empty value so that only its name can leak, and one ordinary setting must still reach
    // the child.
    ScopedVariable server("DORVANE_PASSWORD", "server-secret"),
        destination("DORVANE_DEST_PASSWORD", "destination-secret"),
        archive("DORVANE_ARCHIVE_PASSWORD", "archive-secret"), client("MYSQL_PWD", "client-secret"),
        own("DORVANE_TEST_ORDINARY", ""), ordinary("ORDINARY_SETTING", "kept");
    // Under umask 022 a shell redirection would make a 0644 file, so the 0600 checked below shows
    // the child runs under a stricter mask.
    testsupport::ScopedUmask mask(022);
    // The path is passed as $1 after the argv[0] placeholder "sh", so the script needs no quoting
    // of it. env prints every variable the child received.
    auto r = RunChildProcess({"sh", "-c", "env; echo made > \"$1\"", "sh", dir.File("made")});
    ASSERT_TRUE(r.Succeeded()) << r.output;
    for (const char* secret :
         {"server-secret", "destination-secret", "archive-secret", "client-secret", "DORVANE_TEST_ORDINARY"})
        EXPECT_EQ(r.output.find(secret), std::string::npos) << secret;
    EXPECT_NE(r.output.find("ORDINARY_SETTING=kept\n"), std::string::npos) << r.output;
    struct stat info {};
    ASSERT_EQ(::stat(dir.File("made").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // IsSecretVariable accepts a NAME=value entry or a bare name. Only an exact name matches, so a
    // name that merely begins with a secret one is not secret.
    EXPECT_TRUE(platform::IsSecretVariable("DORVANE_PASSWORD=x"));
    EXPECT_TRUE(platform::IsSecretVariable("MYSQL_PWD"));
    EXPECT_FALSE(platform::IsSecretVariable("MYSQL_PWD_HINT=x"));
    EXPECT_FALSE(platform::IsSecretVariable("PATH=/bin"));
}

// The program must not outlive the process that started it, however that process ends: a helper
// process starts a long program and is killed; this test process, as the sub-reaper, gets the
// orphan and sees it end.
TEST(ChildProcess, TheProgramDiesWithTheProcessThatStartedIt) {
    testsupport::TempFolder dir;
    const std::string pidFile = dir.File("pid");
    // Makes this test process a sub-reaper: when the helper dies, its orphaned child is reparented
    // here and can be reaped with waitpid.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const pid_t helper = ::fork();
    ASSERT_GE(helper, 0);
    // In the helper, RunChildProcess blocks on the 600-second sleep. The helper is killed long
    // before that, so _exit is only reached if the program ends early.
    if (helper == 0) {
        RunChildProcess(
            {"sh", "-c", "echo $$ > \"$1.tmp\" && mv \"$1.tmp\" \"$1\" && exec sleep 600", "sh", pidFile});
        ::_exit(0);
    }
    ASSERT_TRUE(testsupport::WaitUntil([&] { return std::filesystem::exists(pidFile); }, 60s));
    const pid_t program = std::stoi(testsupport::ReadWholeFile(pidFile));
    ::kill(helper, SIGKILL);
    int status = 0;
    // Reaping the helper first means the orphan has already been handed to this process before it
    // is polled.
    ASSERT_EQ(::waitpid(helper, &status, 0), helper);

    const bool ended =
        testsupport::WaitUntil([&] { return ::waitpid(program, &status, WNOHANG) == program; }, 60s);
    // Leaves no 600-second sleep running if the program outlived its parent.
    if (!ended) {
        ::kill(program, SIGKILL);
        ::waitpid(program, &status, 0);
    }
    EXPECT_TRUE(ended) << "the program went on running after its parent was killed";
    // Both the natural end and the cleanup above would give SIGKILL, so the previous check on
    // ended is what tells them apart.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

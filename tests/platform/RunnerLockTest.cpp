#include "platform/RunnerLock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using platform::RunnerLock;

TEST(RunnerLock, OneHolderPerFolderWhoIsNamedUntilItReleases) {
    testsupport::TempFolder dir;
    EXPECT_EQ(RunnerLock::CurrentHolder(dir.Folder()).name, "") << "no lock file yet";

    RunnerLock program;
    ASSERT_TRUE(program.Acquire(dir.Folder(), "dorvane"));
    const RunnerLock::Holder holder = RunnerLock::CurrentHolder(dir.Folder());
    EXPECT_EQ(holder.name, "dorvane");
    EXPECT_EQ(holder.pid, ::getpid());

    RunnerLock service;
    EXPECT_FALSE(service.Acquire(dir.Folder(), "dvnsvc")) << "a second runner of the same folder";
    EXPECT_FALSE(service.IsHeld());
    EXPECT_EQ(RunnerLock::CurrentHolder(dir.Folder()).name, "dorvane") << "the refusal changes nothing";

    testsupport::TempFolder other;
    RunnerLock elsewhere;
    EXPECT_TRUE(elsewhere.Acquire(other.Folder(), "dvnsvc")) << "another data folder has its own lock";

    program.Release();
    EXPECT_EQ(RunnerLock::CurrentHolder(dir.Folder()).name, "");
    EXPECT_TRUE(service.Acquire(dir.Folder(), "dvnsvc"));
    EXPECT_EQ(RunnerLock::CurrentHolder(dir.Folder()).name, "dvnsvc");
}

TEST(RunnerLock, EndsWithItsHolderEvenWhenKilled) {
    testsupport::TempFolder dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RunnerLock lock;
        const char answer = lock.Acquire(dir.Folder(), "dvnsvc") ? 'y' : 'n';
        [[maybe_unused]] ssize_t written = ::write(ready[1], &answer, 1);
        ::pause();
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    EXPECT_EQ(RunnerLock::CurrentHolder(dir.Folder()).pid, child);
    RunnerLock program;
    EXPECT_FALSE(program.Acquire(dir.Folder(), "dorvane"));

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(RunnerLock::CurrentHolder(dir.Folder()).name, "");
    EXPECT_TRUE(program.Acquire(dir.Folder(), "dorvane"));
    ::close(ready[0]);
    ::close(ready[1]);
}

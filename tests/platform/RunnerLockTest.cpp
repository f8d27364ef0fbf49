#include "platform/RunnerLock.h"
#include "support/AnotherAccount.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::RunnerLock;

namespace {

// A member of a folder's group, as accounts the test machine does not have.
constexpr uid_t kMember = 40011;
constexpr gid_t kTeam = 40012;

// What act answers when run by the member, in the team.
std::string AsMember(const std::function<std::string()>& act) {
    return testsupport::AsAccount(kMember, kTeam, act);
}

// Forks a process that writes the lock file as an earlier program does, naming itself "dorvane" (or,
// not truthful, naming process 1) and locking it, as the member; what CurrentHolder and a refused
// Acquire say while it holds it. The process is ended before this returns.
RunnerLock::Holder HolderWhileAnotherProcessLocksTheFile(const std::string& lockFile, bool truthful) {
    const std::string folder = lockFile.substr(0, lockFile.size() - std::string("runner.lock").size());
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_NAME, "dorvane");
        const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        const std::string text =
            "dorvane " + (truthful ? std::to_string(::getpid()) : std::string("1")) + "\n";
        const char answer = fd >= 0 && ::fchown(fd, kMember, kTeam) == 0 &&
                                    ::fcntl(fd, F_OFD_SETLK, &lock) == 0 &&
                                    ::write(fd, text.data(), text.size()) == ssize_t(text.size())
                                ? 'y'
                                : 'n';
        [[maybe_unused]] ssize_t written = ::write(ready[1], &answer, 1);
        ::pause();
        ::_exit(0);
    }
    char answer = 0;
    EXPECT_EQ(::read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');
    RunnerLock::Holder holder = RunnerLock::CurrentHolder(folder);
    if (truthful) {
        EXPECT_EQ(holder.pid, child);
    }
    RunnerLock service;
    EXPECT_FALSE(service.Acquire(folder, "dvnsvc"));
    EXPECT_EQ(service.FailureReason(), 0);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    return holder;
}

} // namespace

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

// The folder of all users lets every member of its group remove what it holds (no sticky bit): a
// member who removes runner.lock while a runner holds the folder neither takes the folder over nor
// hides its holder from anyone, and the runner's own next taker still waits for it.
TEST(RunnerLock, RemovingTheLockFileTakesNothingFromItsHolder) {
    testsupport::TempFolder dir;
    ASSERT_EQ(::chown(dir.Path().c_str(), 0, kTeam), 0);
    ASSERT_EQ(::chmod(dir.Path().c_str(), 02770), 0);
    RunnerLock service;
    ASSERT_TRUE(service.Acquire(dir.Folder(), "dvnsvc"));

    const std::string member = AsMember([&] {
        if (::unlink((dir.Folder() + "runner.lock").c_str()) != 0)
            return std::string("the member could not remove the lock file");
        RunnerLock program;
        if (program.Acquire(dir.Folder(), "dorvane"))
            return std::string("the member's program took the folder");
        const RunnerLock::Holder holder = RunnerLock::CurrentHolder(dir.Folder());
        return "refused, held by process " + std::to_string(holder.pid);
    });
    EXPECT_EQ(member, "refused, held by process " + std::to_string(::getpid()));
    EXPECT_FALSE(std::filesystem::exists(dir.Folder() + "runner.lock"));
    const RunnerLock::Holder holder = RunnerLock::CurrentHolder(dir.Folder());
    EXPECT_EQ(holder.pid, ::getpid());
    EXPECT_FALSE(holder.name.empty());
    RunnerLock second;
    EXPECT_FALSE(second.Acquire(dir.Folder(), "dorvane"));
    EXPECT_EQ(second.FailureReason(), 0) << "refused as held, not as a folder that cannot be written";

    service.Release();
    EXPECT_EQ(RunnerLock::CurrentHolder(dir.Folder()).name, "");
    EXPECT_TRUE(second.Acquire(dir.Folder(), "dorvane"));
    EXPECT_EQ(RunnerLock::CurrentHolder(dir.Folder()).name, "dorvane");
}

// A lock file that another program holds (one of an earlier version, which locks only the file, or
// a member's own program on a file it put there) keeps a runner out, and names what holds it: the
// program the file names when that process runs under the name, else the account that wrote it.
TEST(RunnerLock, AHeldLockFileAloneKeepsOutAndIsNamed) {
    for (const bool truthful : {true, false}) {
        SCOPED_TRACE(truthful ? "names its holder" : "names another process");
        testsupport::TempFolder dir;
        const std::string lockFile = dir.Folder() + "runner.lock";
        const RunnerLock::Holder holder = HolderWhileAnotherProcessLocksTheFile(lockFile, truthful);
        if (truthful) {
            EXPECT_EQ(holder.name, "dorvane");
            EXPECT_GT(holder.pid, 0);
        } else {
            EXPECT_EQ(holder.name, "a program of uid 40011 that holds its runner.lock");
            EXPECT_EQ(holder.pid, 0);
        }
        RunnerLock service;
        EXPECT_TRUE(service.Acquire(dir.Folder(), "dvnsvc")) << "the holder has ended";
    }
}

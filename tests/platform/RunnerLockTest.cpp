#include "platform/RunnerLock.h"
#include "support/AnotherAccount.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <sys/file.h>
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

// A process of the member, in the group, that holds a flock on the folder by a descriptor it opened
// to read, calling itself "dvnsvc" (any process may choose its name); ended when the object goes.
class MembersFolderFlock {
public:
    MembersFolderFlock(const std::string& folder, gid_t group) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            const bool dropped = ::setgroups(1, &group) == 0 && ::setresgid(group, group, group) == 0 &&
                                 ::setresuid(kMember, kMember, kMember) == 0;
            const int fd = dropped ? ::open(folder.c_str(), O_RDONLY | O_DIRECTORY) : -1;
            ::prctl(PR_SET_NAME, "dvnsvc");
            const char answer = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
            [[maybe_unused]] ssize_t written = ::write(ready[1], &answer, 1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char answer = 0;
        EXPECT_EQ(::read(ready[0], &answer, 1), 1);
        EXPECT_EQ(answer, 'y') << "the member could not flock the folder";
        ::close(ready[0]);
    }
    ~MembersFolderFlock() {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    MembersFolderFlock(const MembersFolderFlock&) = delete;
    MembersFolderFlock& operator=(const MembersFolderFlock&) = delete;
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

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

// Any account that may read a folder can flock it: the folder's lock keeps runners out only when its
// holder's account may write the folder (then it could remove runner.lock too). A reader's lock is
// passed by, and runner.lock alone keeps the runners apart; a writer's lock refuses the taker, which
// is told the holder's account whatever the holder calls itself.
TEST(RunnerLock, TheFolderLockOfAnAccountThatMayOnlyReadTheFolderKeepsNoRunnerOut) {
    constexpr gid_t kOtherGroup = 40013;
    const struct Case {
        const char* what;
        gid_t folderGroup;
        mode_t mode;
        bool keepsOut;
    } cases[] = {
        {"every account may read", 0, 0755, false},
        {"the member's group may read", kTeam, 02750, false},
        {"the member's group may write", kTeam, 02770, true},
        {"every account may write", kOtherGroup, 0777, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder dir;
        ASSERT_EQ(::chown(dir.Path().c_str(), 0, c.folderGroup), 0);
        ASSERT_EQ(::chmod(dir.Path().c_str(), c.mode), 0);
        const MembersFolderFlock member(dir.Folder(), kTeam);

        RunnerLock service;
        const RunnerLock::Holder holder = RunnerLock::CurrentHolder(dir.Folder());
        if (c.keepsOut) {
            EXPECT_EQ(holder.pid, member.Pid());
            EXPECT_EQ(holder.name, "dvnsvc");
            EXPECT_EQ(holder.account, "uid 40011") << "named by its account, not only by its own name";
            EXPECT_FALSE(service.Acquire(dir.Folder(), "dvnsvc"));
            EXPECT_EQ(service.FailureReason(), 0);
            continue;
        }
        EXPECT_EQ(holder.name, "") << "a reader's lock holds nothing";
        ASSERT_TRUE(service.Acquire(dir.Folder(), "dvnsvc"));
        const RunnerLock::Holder now = RunnerLock::CurrentHolder(dir.Folder());
        // Held by runner.lock alone now: named by the account that holds it (this test program is not
        // called "dvnsvc"), never as the member's process.
        EXPECT_NE(now.pid, member.Pid());
        EXPECT_EQ(now.account, "root");
        RunnerLock program;
        EXPECT_FALSE(program.Acquire(dir.Folder(), "dorvane")) << "runner.lock still keeps runners apart";
        EXPECT_EQ(program.FailureReason(), 0);
    }
}

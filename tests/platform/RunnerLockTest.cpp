#include "platform/RunnerLock.h"
#include "support/AnotherAccount.h"
#include "support/RunnerInAChild.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <pthread.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::RunnerLock;
using testsupport::RunnerInAChild;

namespace {

// A member of a folder's group, as accounts the test machine does not have.
constexpr uid_t kMember = 40011;
constexpr gid_t kTeam = 40012;

// Gives dir to root and the group, with the mode: a folder such as the folder of all users, which the
// members of its group write.
bool GiveToGroup(const testsupport::TempFolder& dir, gid_t group = kTeam, mode_t mode = 02770) {
    return ::chown(dir.Path().c_str(), 0, group) == 0 && ::chmod(dir.Path().c_str(), mode) == 0;
}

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
    EXPECT_EQ(holder.pid, child);
    RunnerLock service;
    EXPECT_FALSE(service.Acquire(folder, "dvnsvc"));
    EXPECT_EQ(service.FailureReason(), 0);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    return holder;
}

// A process of the member, in the group, that holds a flock (exclusive, or shared: LOCK_SH) on the
// folder by a descriptor it opened to read, calling itself "dvnsvc" (any process may choose its
// name); ended when the object goes.
class MembersFolderFlock {
public:
    MembersFolderFlock(const std::string& folder, gid_t group, int operation = LOCK_EX) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            const bool dropped = testsupport::BecomeAccount(kMember, group);
            const int fd = dropped ? ::open(folder.c_str(), O_RDONLY | O_DIRECTORY) : -1;
            ::prctl(PR_SET_NAME, "dvnsvc");
            const char answer = fd >= 0 && ::flock(fd, operation | LOCK_NB) == 0 ? 'y' : 'n';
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

std::string FileText(const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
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
    EXPECT_TRUE(RunnerLock::IsRunnerOfThisFolder(RunnerLock::CurrentHolder(dir.Folder()), "dvnsvc"))
        << "a runner of this process's own account";
}

TEST(RunnerLock, EndsWithItsHolderEvenWhenKilled) {
    testsupport::TempFolder dir;
    const pid_t child = RunnerInAChild(dir.Folder(), "dvnsvc");
    ASSERT_GT(child, 0);
    EXPECT_EQ(RunnerLock::CurrentHolder(dir.Folder()).pid, child);
    RunnerLock program;
    EXPECT_FALSE(program.Acquire(dir.Folder(), "dorvane"));

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(RunnerLock::CurrentHolder(dir.Folder()).name, "");
    EXPECT_TRUE(program.Acquire(dir.Folder(), "dorvane"));
}

// The folder of all users lets every member of its group remove what it holds (no sticky bit): a
// member who removes runner.lock while a runner holds the folder neither takes the folder over nor
// hides its holder from anyone, and the runner's own next taker still waits for it.
TEST(RunnerLock, RemovingTheLockFileTakesNothingFromItsHolder) {
    testsupport::TempFolder dir;
    ASSERT_TRUE(GiveToGroup(dir));
    // The service, a process of its own (the member's process inherits none of its descriptors).
    const pid_t service = RunnerInAChild(dir.Folder(), "dvnsvc");
    ASSERT_GT(service, 0);

    const std::string member = AsMember([&] {
        if (::unlink((dir.Folder() + "runner.lock").c_str()) != 0)
            return std::string("the member could not remove the lock file");
        RunnerLock program;
        if (program.Acquire(dir.Folder(), "dorvane"))
            return std::string("the member's program took the folder");
        const RunnerLock::Holder holder = RunnerLock::CurrentHolder(dir.Folder());
        return "refused, held by process " + std::to_string(holder.pid) + " of " + holder.account;
    });
    EXPECT_EQ(member, "refused, held by process " + std::to_string(service) + " of root");
    EXPECT_FALSE(std::filesystem::exists(dir.Folder() + "runner.lock"));
    const RunnerLock::Holder holder = RunnerLock::CurrentHolder(dir.Folder());
    EXPECT_EQ(holder.pid, service);
    EXPECT_EQ(holder.name, "tests_platform") << "its own name, as the file that named it is gone";
    RunnerLock second;
    EXPECT_FALSE(second.Acquire(dir.Folder(), "dorvane"));
    EXPECT_EQ(second.FailureReason(), 0) << "refused as held, not as a folder that cannot be written";

    ::kill(service, SIGKILL);
    ::waitpid(service, nullptr, 0);
    EXPECT_EQ(RunnerLock::CurrentHolder(dir.Folder()).name, "");
    EXPECT_TRUE(second.Acquire(dir.Folder(), "dorvane"));
    EXPECT_EQ(RunnerLock::CurrentHolder(dir.Folder()).name, "dorvane");
}

// A lock file that another program holds (one of an earlier version, which locks only the file, or
// a member's own program on a file it put there) keeps a runner out, and names the process that
// holds it, as the file says when it names that process, else by the process's own name.
TEST(RunnerLock, AHeldLockFileAloneKeepsOutAndIsNamed) {
    for (const bool truthful : {true, false}) {
        SCOPED_TRACE(truthful ? "names its holder" : "names another process");
        testsupport::TempFolder dir;
        const std::string lockFile = dir.Folder() + "runner.lock";
        const RunnerLock::Holder holder = HolderWhileAnotherProcessLocksTheFile(lockFile, truthful);
        EXPECT_EQ(holder.name, "dorvane");
        EXPECT_GT(holder.pid, 0) << "found by the descriptor that holds it";
        EXPECT_EQ(holder.account, "root");
        RunnerLock service;
        EXPECT_TRUE(service.Acquire(dir.Folder(), "dvnsvc")) << "the holder has ended";
    }
}

// Any account that may read a folder can flock it. In a folder its owner alone writes, runner.lock
// (which no other account may open, remove or replace) keeps the runners apart, and a reader's lock
// on the folder keeps no runner out; in a folder other accounts may write, the folder's lock keeps
// every runner out whoever holds it, and its holder is named by its account whatever it calls
// itself.
TEST(RunnerLock, TheFolderLockKeepsRunnersOutWhereOtherAccountsMayWrite) {
    constexpr gid_t kOtherGroup = 40013;
    const struct Case {
        const char* what;
        gid_t folderGroup;
        mode_t mode;
        bool keepsOut;
        int operation = LOCK_EX; // a shared flock keeps the runner's exclusive one out as surely
    } cases[] = {
        {"every account may read", 0, 0755, false},
        {"the member's group may read", kTeam, 02750, false},
        {"the member's group may write", kTeam, 02770, true},
        {"every account may write", kOtherGroup, 0777, true},
        {"every account may read, a shared lock", 0, 0755, false, LOCK_SH},
        {"the member's group may write, a shared lock", kTeam, 02770, true, LOCK_SH},
        {"every account may write, a shared lock", kOtherGroup, 0777, true, LOCK_SH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder dir;
        ASSERT_TRUE(GiveToGroup(dir, c.folderGroup, c.mode));
        const MembersFolderFlock member(dir.Folder(), kTeam, c.operation);

        RunnerLock service;
        const RunnerLock::Holder holder = RunnerLock::CurrentHolder(dir.Folder());
        if (c.keepsOut) {
            EXPECT_EQ(holder.pid, member.Pid());
            EXPECT_EQ(holder.name, "dvnsvc");
            EXPECT_EQ(holder.account, "uid 40011") << "named by its account, not only by its own name";
            EXPECT_FALSE(RunnerLock::IsRunnerOfThisFolder(holder, "dvnsvc"))
                << "a member's process calling itself the service is not the service";
            EXPECT_FALSE(service.Acquire(dir.Folder(), "dvnsvc"));
            EXPECT_EQ(service.FailureReason(), 0);
            continue;
        }
        EXPECT_EQ(holder.name, "") << "a reader's lock holds nothing";
        ASSERT_TRUE(service.Acquire(dir.Folder(), "dvnsvc"));
        const RunnerLock::Holder now = RunnerLock::CurrentHolder(dir.Folder());
        EXPECT_NE(now.pid, member.Pid());
        EXPECT_EQ(now.account, "root");
        RunnerLock program;
        EXPECT_FALSE(program.Acquire(dir.Folder(), "dorvane")) << "runner.lock still keeps runners apart";
        EXPECT_EQ(program.FailureReason(), 0);
    }
}

// A member opens the folder of its group and hands the descriptor on: to a process of an account
// that may not even enter the folder, which takes the lock, or to a child that keeps it after the
// member's own process that took the lock has ended (its pid then free for any process). Either way
// the lock keeps every runner out, and its holder is the process that holds the descriptor now.
TEST(RunnerLock, AFolderLockHandedOnIsHeldByWhoeverHoldsItsDescriptor) {
    constexpr uid_t kStranger = 40014;
    // The descriptor's holder outlives its parent: it is this process's to reap.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    for (const bool takerEnds : {false, true}) {
        SCOPED_TRACE(takerEnds ? "the member took the lock and ended" : "a stranger took the lock");
        testsupport::TempFolder dir;
        ASSERT_TRUE(GiveToGroup(dir));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t member = ::fork();
        ASSERT_GE(member, 0);
        if (member == 0) {
            // Opened as the member would (root may, too), then handed on.
            const int fd = ::open(dir.Folder().c_str(), O_RDONLY | O_DIRECTORY);
            if (takerEnds &&
                (!testsupport::BecomeAccount(kMember, kTeam) || ::flock(fd, LOCK_EX | LOCK_NB) != 0))
                ::_exit(1);
            if (::fork() == 0) {
                ::prctl(PR_SET_NAME, "dorvane-edit");
                // A stranger in no group of the folder's: it could never open the folder itself.
                if (!takerEnds &&
                    (!testsupport::BecomeAccount(kStranger, 40015) || ::flock(fd, LOCK_EX | LOCK_NB) != 0))
                    ::_exit(1);
                const char answer = 'y';
                [[maybe_unused]] ssize_t written = ::write(ready[1], &answer, 1);
                ::pause();
                ::_exit(0);
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ASSERT_EQ(::waitpid(member, nullptr, 0), member);
        char answer = 0;
        ASSERT_EQ(::read(ready[0], &answer, 1), 1) << "the descriptor's holder did not lock the folder";
        ::close(ready[0]);

        const RunnerLock::Holder holder = RunnerLock::CurrentHolder(dir.Folder());
        EXPECT_GT(holder.pid, 0);
        EXPECT_EQ(holder.name, "dorvane-edit");
        EXPECT_EQ(holder.account, takerEnds ? "uid 40011" : "uid 40014");
        RunnerLock service;
        EXPECT_FALSE(service.Acquire(dir.Folder(), "dvnsvc"));
        EXPECT_EQ(service.FailureReason(), 0);
        if (holder.pid > 0) {
            ::kill(holder.pid, SIGKILL);
            EXPECT_EQ(::waitpid(holder.pid, nullptr, 0), holder.pid); // an orphan of this subreaper
        }
        EXPECT_TRUE(service.Acquire(dir.Folder(), "dvnsvc")) << "the lock ends with its last descriptor";
    }
}

// What a member puts at runner.lock in the folder of its group (a folder, a FIFO, a link, a file of
// its own that nobody else may open) keeps no runner out: the runner that holds the folder puts its
// own lock file in its place.
TEST(RunnerLock, WhatAMemberPutsAtTheLockFileIsReplacedByTheFoldersHolder) {
    const struct Case {
        const char* what;
        std::function<int(const std::string&)> plant; // 0 when planted
    } cases[] = {
        {"an empty folder", [](const std::string& at) { return ::mkdir(at.c_str(), 0700); }},
        {"a FIFO", [](const std::string& at) { return ::mkfifo(at.c_str(), 0600); }},
        {"a link", [](const std::string& at) { return ::symlink("/etc/passwd", at.c_str()); }},
        {
            "a file only the member may open",
            [](const std::string& at) {
                const int fd = ::open(at.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
                return fd >= 0 ? ::close(fd) : -1;
            },
        },
    };
    const std::string passwd = FileText("/etc/passwd");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder dir;
        ASSERT_TRUE(GiveToGroup(dir));
        const std::string lockFile = dir.Folder() + "runner.lock";
        ASSERT_EQ(
            AsMember([&] { return c.plant(lockFile) == 0 ? std::string("planted") : std::string("no"); }),
            "planted");
        // The service runs as another account than the member: root's rights on the member's entries
        // are given up for the look.
        const std::string taken = testsupport::AsAccount(40016, kTeam, [&] {
            RunnerLock service;
            if (service.Acquire(dir.Folder(), "dvnsvc"))
                return std::string("taken");
            return "refused: " + std::to_string(service.FailureReason());
        });
        EXPECT_EQ(taken, "taken");
        struct stat info {};
        ASSERT_EQ(::lstat(lockFile.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_uid, 40016u);
        EXPECT_EQ(FileText("/etc/passwd"), passwd) << "nothing is written through the link";
    }
}

// In a folder its owner alone writes, runner.lock is the owner's alone: a file that an earlier
// program left readable by others is made private, so that no reader can hold a lock on it.
TEST(RunnerLock, TheLockFileOfAFolderItsOwnerAloneWritesIsPrivate) {
    testsupport::TempFolder dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string lockFile = dir.Folder() + "runner.lock";
    ASSERT_EQ(::close(::open(lockFile.c_str(), O_WRONLY | O_CREAT, 0644)), 0);
    ASSERT_EQ(::chmod(lockFile.c_str(), 0644), 0);
    RunnerLock program;
    ASSERT_TRUE(program.Acquire(dir.Folder(), "dorvane"));
    struct stat info {};
    ASSERT_EQ(::stat(lockFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A holder that ends while it is looked at (once the lock is seen held, before its process is
// searched for or once it is found) has let go, also before it is reaped (a zombie holds no
// descriptor): the lock is free, in a folder its owner alone writes and in one its group may write.
// One whose descriptor another process keeps has not let go: that process is named, and keeps the
// runners out.
TEST(RunnerLock, AHolderThatEndsWhileLookedAtHasLetGoUnlessItsDescriptorLivesOn) {
    // A keeper outlives the holder that forked it: it is this process's to reap.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const struct Case {
        const char* what;
        mode_t mode;
        bool reaped;
        bool kept;
        bool atSearch = false; // ends before its process is searched for, else once it is found
    } cases[] = {
        {"its owner's folder, reaped", 0700, true, false},
        {"its owner's folder, not reaped yet", 0700, false, false},
        {"its group's folder, reaped", 02770, true, false},
        {"its group's folder, not reaped yet", 02770, false, false},
        {"its owner's folder, reaped before the search", 0700, true, false, true},
        {"its group's folder, reaped before the search", 02770, true, false, true},
        {"its owner's folder, its descriptor kept", 0700, true, true},
        {"its group's folder, its descriptor kept", 02770, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder dir;
        ASSERT_TRUE(GiveToGroup(dir, kTeam, c.mode));
        pid_t keeper = 0;
        const pid_t holder = RunnerInAChild(dir.Folder(), "dorvane-run", c.kept ? &keeper : nullptr);
        ASSERT_GT(holder, 0);
        RunnerLock::Holder seen;
        {
            const testsupport::HolderEndsWhenLookedAt ends(holder, c.reaped, c.atSearch);
            seen = RunnerLock::CurrentHolder(dir.Folder());
            EXPECT_TRUE(ends.Ended()) << "the look found no process holding the lock";
        }
        RunnerLock program;
        if (c.kept) {
            EXPECT_EQ(seen.pid, keeper);
            EXPECT_EQ(seen.name, "keeper");
            EXPECT_FALSE(program.Acquire(dir.Folder(), "dorvane-run"));
            EXPECT_EQ(program.FailureReason(), 0);
            ::kill(keeper, SIGKILL);
            EXPECT_EQ(::waitpid(keeper, nullptr, 0), keeper);
        } else {
            EXPECT_EQ(seen.name, "");
            EXPECT_EQ(seen.pid, 0);
        }
        EXPECT_TRUE(program.Acquire(dir.Folder(), "dorvane-run"));
    }
}

// A reader's flock on a file, shared or exclusive, names the process that holds it, by its own name;
// a file nobody holds names nobody.
TEST(RunnerLock, AFileHeldByAReadersLockNamesItsHolder) {
    testsupport::TempFolder folder;
    const std::string file = folder.File("tasks_pro.tsk");
    std::ofstream(file) << "a task list";
    EXPECT_EQ(RunnerLock::HolderOfFile(file).name, "");
    for (const int kind : {LOCK_SH, LOCK_EX}) {
        SCOPED_TRACE(kind == LOCK_SH ? "shared" : "exclusive");
        const int reader = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        ASSERT_EQ(::flock(reader, kind), 0);
        const RunnerLock::Holder holder = RunnerLock::HolderOfFile(file);
        ::close(reader);
        EXPECT_EQ(holder.name, "tests_platform");
        EXPECT_EQ(holder.pid, ::getpid());
        EXPECT_FALSE(holder.account.empty());
    }
    EXPECT_EQ(RunnerLock::HolderOfFile(file).name, "");
}

// A member's process that holds the folder's lock and whose first thread ends while another thread
// runs (a zombie that lives on in its other thread, its descriptors with it) still holds the lock: it
// is named, with its account, by root, who finds its descriptor, and by the service's account, which
// sees in /proc/locks that it took the lock; never said to have ended.
TEST(RunnerLock, AHolderWhoseFirstThreadEndedStillHoldsAndIsNamed) {
    for (const bool asRoot : {true, false}) {
        SCOPED_TRACE(asRoot ? "looked at by root" : "looked at by another account");
        testsupport::TempFolder dir;
        ASSERT_TRUE(GiveToGroup(dir));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t member = ::fork();
        ASSERT_GE(member, 0);
        if (member == 0) {
            ::close(ready[0]);
            const bool dropped = testsupport::BecomeAccount(kMember, kTeam);
            const int fd = dropped ? ::open(dir.Folder().c_str(), O_RDONLY | O_DIRECTORY) : -1;
            ::prctl(PR_SET_NAME, "hostile");
            pthread_t keeper;
            const bool kept = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                              ::pthread_create(
                                  &keeper, nullptr,
                                  [](void*) -> void* {
                                      for (;;)
                                          ::pause();
                                  },
                                  nullptr) == 0;
            const char answer = kept ? 'y' : 'n';
            [[maybe_unused]] ssize_t written = ::write(ready[1], &answer, 1);
            // The first thread alone ends, unwinding nothing (pthread_exit would unwind through the
            // test's frames).
            ::syscall(SYS_exit, 0);
        }
        ::close(ready[1]);
        char answer = 0;
        ASSERT_EQ(::read(ready[0], &answer, 1), 1);
        ::close(ready[0]);
        ASSERT_EQ(answer, 'y') << "the member could not lock the folder";
        // The first thread has ended once the process shows no descriptor of its own.
        const std::string fds = "/proc/" + std::to_string(member) + "/fd";
        while (!std::filesystem::is_empty(fds))
            ::sched_yield();

        const auto look = [&] {
            const RunnerLock::Holder holder = RunnerLock::CurrentHolder(dir.Folder());
            return holder.name + "|" + std::to_string(holder.pid) + "|" + holder.account;
        };
        const std::string seen = asRoot ? look() : testsupport::AsAccount(40016, kTeam, look);
        RunnerLock service;
        EXPECT_FALSE(service.Acquire(dir.Folder(), "dvnsvc"));
        EXPECT_EQ(service.FailureReason(), 0);
        ::kill(member, SIGKILL);
        ::waitpid(member, nullptr, 0);

        EXPECT_EQ(seen, "hostile|" + std::to_string(member) + "|uid 40011");
    }
}

// In a folder its owner alone writes, a runner of the owner's that holds runner.lock and has not
// written its name there yet (or has taken it away as it lets go) is not one of another account,
// even to a runner of the same account that may not look at it (a runner turns its core dumps off,
// so that its own account may not look at its descriptors either): it is one that has not named
// itself yet ("?"), which a run waits for.
TEST(RunnerLock, AnOwnersRunnerNotNamedYetIsNotAnotherAccounts) {
    testsupport::TempFolder dir;
    ASSERT_EQ(::chown(dir.Path().c_str(), kMember, kTeam), 0);
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0700), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t runner = ::fork();
    ASSERT_GE(runner, 0);
    if (runner == 0) {
        ::close(ready[0]);
        static RunnerLock lock; // held until the process is killed
        const bool held = testsupport::BecomeAccount(kMember, kTeam) &&
                          ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0 &&
                          lock.Acquire(dir.Folder(), "dorvane-run") &&
                          ::truncate((dir.Folder() + "runner.lock").c_str(), 0) == 0;
        const char answer = held ? 'y' : 'n';
        [[maybe_unused]] ssize_t written = ::write(ready[1], &answer, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);

    const std::string seen = AsMember([&] { return RunnerLock::CurrentHolder(dir.Folder()).name; });
    ::kill(runner, SIGKILL);
    ::waitpid(runner, nullptr, 0);

    ASSERT_EQ(answer, 'y') << "the runner could not take the lock";
    EXPECT_EQ(seen, "?");
}

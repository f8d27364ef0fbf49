// The runner lock of the folder of all users as its group's members could work against it. The
// accounts are throwaway uids; the service's account is given its name in a private mount namespace
// (a passwd file bound over /etc/passwd there only).
#include "platform/RunnerLock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <sched.h>
#include <string>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::RunnerLock;

namespace {

constexpr gid_t kTeam = 40012;
constexpr uid_t kMemberM = 40011;
constexpr uid_t kMemberB = 40021;
constexpr uid_t kService = 40016; // "dvnsvc" in the private passwd

bool Become(uid_t uid, gid_t gid) {
    return ::setgroups(1, &gid) == 0 && ::setresgid(gid, gid, gid) == 0 && ::setresuid(uid, uid, uid) == 0;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

// What act answers in a child process (as root, or dropped by act itself).
std::string InChild(const std::function<std::string()>& act) {
    int out[2];
    if (::pipe(out) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        const std::string said = act();
        [[maybe_unused]] ssize_t w = ::write(out[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(out[1]);
    // Processes the child leaves running keep the pipe open: what it said is read once it ended.
    ::waitpid(child, nullptr, 0);
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    const std::string said = ReadAll(out[0]);
    ::close(out[0]);
    return said;
}

std::string As(uid_t uid, const std::function<std::string()>& act) {
    return InChild([&] { return Become(uid, kTeam) ? act() : std::string("could not drop"); });
}

std::string Describe(const RunnerLock::Holder& h) {
    return "name=" + h.name + " pid=" + std::to_string(h.pid) + " account=" + h.account +
           " service=" + (RunnerLock::IsRunnerOfThisFolder(h, "dvnsvc") ? "yes" : "no");
}

// A process kept until killed: forked, act run in it (false: it reports 'n'), then it pauses.
pid_t Keep(const std::function<bool()>& act) {
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        const char answer = act() ? 'y' : 'n';
        [[maybe_unused]] ssize_t w = ::write(ready[1], &answer, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    const bool ok = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
    if (!ok) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

void End(pid_t pid) {
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

// Runs the case in a child with a private mount namespace whose /etc/passwd names kService
// "dvnsvc"; the child's gtest failures are reported back as text.
std::string InServiceWorld(const std::function<std::string()>& act) {
    return InChild([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("no namespace: ") + std::strerror(errno);
        const std::string passwd = "/tmp/dorvane-lock-members-passwd-" + std::to_string(::getpid());
        {
            std::ifstream in("/etc/passwd");
            std::ofstream out(passwd);
            out << std::string(std::istreambuf_iterator<char>(in), {}) << "dvnsvc:x:" << kService << ":"
                << kTeam << "::/nonexistent:/usr/sbin/nologin\n";
        }
        ::chmod(passwd.c_str(), 0644);
        const bool bound = ::mount(passwd.c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) == 0;
        ::unlink(passwd.c_str());
        if (!bound)
            return std::string("no bind: ") + std::strerror(errno);
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        return act();
    });
}

// A folder of the members' group as the folder of all users is (2770, no sticky bit); path is made
// this process's own.
std::string SharedFolder(std::string path) {
    path += "-" + std::to_string(::getpid());
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    ::chown(path.c_str(), 0, kTeam);
    ::chmod(path.c_str(), 02770);
    return path + "/";
}

std::string Text(const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The service's account process holding the folder's lock as the service does.
pid_t ServiceRunning(const std::string& folder) {
    return Keep([&] {
        static RunnerLock lock; // lives in the child until it is killed
        ::prctl(PR_SET_NAME, "dvnsvc");
        return Become(kService, kTeam) && lock.Acquire(folder, "dvnsvc");
    });
}

pid_t MembersLockHandedOn(const std::string& folder, pid_t& taker) {
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    taker = ::fork();
    if (taker == 0) {
        ::close(ready[0]);
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (!Become(kMemberM, kTeam) || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
            ::_exit(1);
        if (::fork() == 0) {
            ::prctl(PR_SET_NAME, "keeper");
            const pid_t self = ::getpid();
            [[maybe_unused]] ssize_t w = ::write(ready[1], &self, sizeof self);
            for (;;)
                ::pause();
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::waitpid(taker, nullptr, 0);
    pid_t keeper = -1;
    const bool ok = ::read(ready[0], &keeper, sizeof keeper) == sizeof keeper;
    ::close(ready[0]);
    return ok ? keeper : -1;
}

} // namespace

// A member's process that took the folder's lock ends, its descriptor kept by a child: the service
// (which may not look at another account's descriptors) is refused, and told that the process which
// took the lock has ended rather than naming a process or account that does not hold it.
TEST(RunnerLockAmongMembers, ALockWhoseTakerEndedIsNamedToTheService) {
    const std::string said = InServiceWorld([] {
        const std::string folder = SharedFolder("/tmp/dorvane-lock-members-ended");
        pid_t taker = 0;
        const pid_t keeper = MembersLockHandedOn(folder, taker);
        if (keeper < 0)
            return std::string("no setup");
        const std::string seen = As(kService, [&] { return Describe(RunnerLock::CurrentHolder(folder)); });
        End(keeper);
        return seen;
    });
    EXPECT_NE(said.find("which took the lock, has ended) pid=0 account= service=no"), std::string::npos)
        << said;
}

// With /proc mounted so that an account sees no process of another (hidepid=2), the service finds
// in /proc/locks the member's process that took the folder's lock but cannot look at it: it is told
// that process cannot be looked at, never that it has ended.
TEST(RunnerLockAmongMembers, ATakerHiddenByProcIsNotSaidToHaveEnded) {
    const std::string said = InServiceWorld([] {
        if (::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, "hidepid=2") != 0)
            return std::string("no hidden /proc: ") + std::strerror(errno);
        const std::string folder = SharedFolder("/tmp/dorvane-lock-members-hidden");
        const pid_t member = Keep([&] {
            if (!Become(kMemberM, kTeam))
                return false;
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        });
        if (member < 0)
            return std::string("no setup");
        const std::string seen = As(kService, [&] { return Describe(RunnerLock::CurrentHolder(folder)); });
        End(member);
        return seen + " (member " + std::to_string(member) + ")";
    });
    EXPECT_NE(said.find("(process "), std::string::npos) << said;
    EXPECT_NE(said.find(", which took the lock, cannot be looked at from this account) pid=0"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("has ended"), std::string::npos) << said;
}

// While the service runs, a member writes another name and the service's pid into runner.lock
// (0660, the group's): every other member's program still sees the service, by its account.
TEST(RunnerLockAmongMembers, WhatAMemberWritesInTheLockFileDoesNotRenameTheService) {
    const std::string said = InServiceWorld([] {
        const std::string folder = SharedFolder("/tmp/dorvane-lock-members-rename");
        const pid_t service = ServiceRunning(folder);
        if (service < 0)
            return std::string("no service");
        std::string seen =
            "before: " + As(kMemberB, [&] { return Describe(RunnerLock::CurrentHolder(folder)); });
        seen += " | write: " + As(kMemberM, [&] {
                    const int fd = ::open((folder + "runner.lock").c_str(), O_WRONLY | O_TRUNC);
                    const std::string text = "dorvane " + std::to_string(service) + "\n";
                    return fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size())
                               ? std::string("ok")
                               : std::string("no");
                });
        seen += " | after: " + As(kMemberB, [&] { return Describe(RunnerLock::CurrentHolder(folder)); });
        End(service);
        return seen;
    });
    EXPECT_EQ(said.find("service=no"), std::string::npos) << said;
}

// A member locks the group's runner.lock (0660) by a lock of any kind: the service, which holds
// the folder, puts a lock file of its own in its place.
TEST(RunnerLockAmongMembers, AMembersLockOnTheLockFileKeepsNoServiceOut) {
    const struct Case {
        const char* what;
        int open;
        int command;
        short type;
    } cases[] = {
        {"posix read", O_RDONLY, F_SETLK, F_RDLCK},
        {"posix write", O_RDWR, F_SETLK, F_WRLCK},
        {"ofd read", O_RDONLY, F_OFD_SETLK, F_RDLCK},
        {"ofd write", O_RDWR, F_OFD_SETLK, F_WRLCK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string said = InServiceWorld([&] {
            const std::string folder = SharedFolder("/tmp/dorvane-lock-members-filelock");
            // The service ran once: runner.lock is its, 0660.
            if (As(kService, [&] {
                    RunnerLock lock;
                    return lock.Acquire(folder, "dvnsvc") ? std::string("y") : std::string("n");
                }) != "y")
                return std::string("no setup");
            const pid_t member = Keep([&] {
                if (!Become(kMemberM, kTeam))
                    return false;
                const int fd = ::open((folder + "runner.lock").c_str(), c.open);
                struct flock lock {};
                lock.l_type = c.type;
                lock.l_whence = SEEK_SET;
                return fd >= 0 && ::fcntl(fd, c.command, &lock) == 0;
            });
            if (member < 0)
                return std::string("member could not lock");
            const std::string seen = As(kService, [&] {
                RunnerLock lock;
                const bool taken = lock.Acquire(folder, "dvnsvc");
                return std::string(taken ? "taken " : "refused ") +
                       Describe(RunnerLock::CurrentHolder(folder));
            });
            End(member);
            return seen;
        });
        EXPECT_TRUE(said.starts_with("taken")) << said;
    }
}

// A folder with a file in it, planted at runner.lock by a member, keeps no service out: the two
// change places.
TEST(RunnerLockAmongMembers, AFullFolderAtTheLockFileKeepsNoServiceOut) {
    const std::string said = InServiceWorld([] {
        const std::string folder = SharedFolder("/tmp/dorvane-lock-members-fulldir");
        As(kMemberM, [&] {
            ::mkdir((folder + "runner.lock").c_str(), 0700);
            return std::to_string(::close(::creat((folder + "runner.lock/x").c_str(), 0600)));
        });
        return As(kService, [&] {
            RunnerLock lock;
            return lock.Acquire(folder, "dvnsvc")
                       ? std::string("taken")
                       : "refused: " + std::string(std::strerror(lock.FailureReason()));
        });
    });
    EXPECT_EQ(said, "taken");
}

// runner.lock a hard link, by a member, to another file of the folder the member may write (as
// the kernel's protected hard links allow): the service writes nothing into that file.
TEST(RunnerLockAmongMembers, TheServiceWritesIntoNoFileTheLockFileIsLinkedTo) {
    const std::string said = InServiceWorld([] {
        const std::string folder = SharedFolder("/tmp/dorvane-lock-members-hardlink");
        const std::string tasks = folder + "tasks_pro.tsk";
        As(kService, [&] {
            const int fd = ::open(tasks.c_str(), O_WRONLY | O_CREAT, 0660);
            ::fchmod(fd, 0660);
            return std::to_string(::write(fd, "<tasks/>\n", 9) + ::close(fd));
        });
        const std::string linked = As(kMemberM, [&] {
            return ::link(tasks.c_str(), (folder + "runner.lock").c_str()) == 0 ? std::string("linked")
                                                                                : std::strerror(errno);
        });
        const std::string taken = As(kService, [&] {
            RunnerLock lock;
            return lock.Acquire(folder, "dvnsvc") ? std::string("taken") : std::string("refused");
        });
        return linked + " " + taken + " tasks now: " + Text(tasks);
    });
    EXPECT_NE(said.find("tasks now: <tasks/>"), std::string::npos) << said;
}

// A member moves a private file of the service's account (0600) to runner.lock: the service never
// opens it, so never gives it the group's mode nor writes into it, and no member gets to read it.
TEST(RunnerLockAmongMembers, APrivateFileMovedToTheLockFileIsNeverOpenedToTheGroup) {
    const std::string said = InServiceWorld([] {
        const std::string folder = SharedFolder("/tmp/dorvane-lock-members-private");
        const std::string secret = folder + "secret";
        As(kService, [&] {
            const int fd = ::open(secret.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            return std::to_string(::write(fd, "TOPSECRET", 9) + ::close(fd));
        });
        const std::string moved = As(kMemberM, [&] {
            return ::rename(secret.c_str(), (folder + "runner.lock").c_str()) == 0 ? std::string("moved")
                                                                                   : std::strerror(errno);
        });
        const std::string taken = As(kService, [&] {
            RunnerLock lock;
            return lock.Acquire(folder, "dvnsvc") ? std::string("taken") : std::string("refused");
        });
        std::string opened;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            struct stat info {};
            if (::lstat(entry.path().c_str(), &info) == 0 && (info.st_mode & 077) != 0 &&
                Text(entry.path().string()).find("TOPSECRET") != std::string::npos)
                opened += " " + entry.path().filename().string();
        }
        return moved + " " + taken + (opened.empty() ? "" : ", open to the group:" + opened);
    });
    EXPECT_EQ(said, "moved taken") << said;
}

/*
 * Forks children that take a lock and then sleep in pause until they are killed, each telling the
 * parent through a pipe whether it took the lock. The parent reads the answer, kills and reaps a
 * child that failed, and returns the pid of one that succeeded. HolderEndsWhenLookedAt installs a
 * hook on RunnerLock that kills the holder at the first matching look; its destructor removes the
 * hook and then ends and reaps what is left.
 */
#include "support/RunnerInAChild.h"

#include "support/AnotherAccount.h"

#include "platform/RunnerLock.h"

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

pid_t RunnerInAChild(const std::string& folder, const char* name, pid_t* keeper) {
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        platform::RunnerLock lock;
        const char answer = lock.Acquire(folder, name) ? 'y' : 'n';
        pid_t kept = 0;
        // The keeper is forked only after the lock is taken, so it inherits the lock's
        // descriptors.
        if (keeper && answer == 'y' && (kept = ::fork()) == 0) {
            ::prctl(PR_SET_NAME, "keeper");
            ::pause();
            ::_exit(0);
        }
        [[maybe_unused]] ssize_t written = ::write(ready[1], &answer, 1);
        // The kept pid is written even when there is no keeper (then 0); after an 'n' the parent
        // stops at the first byte.
        written = ::write(ready[1], &kept, sizeof kept);
        ::pause();
        ::_exit(0);
    }
    char answer = 0;
    pid_t kept = 0;
    // With keeper, success also needs a positive keeper pid, so a failed second fork counts as
    // failure.
    const bool taken = child > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y' &&
                       ::read(ready[0], &kept, sizeof kept) == sizeof kept && (!keeper || kept > 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The keeper pid is handed back even when the lock was not taken.
    if (keeper)
        *keeper = kept;
    if (!taken && child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return taken ? child : -1;
}

pid_t FolderFlockInAChild(const std::string& folder, uid_t account, gid_t group, const char* name) {
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        // The folder is opened before BecomeAccount, so the open uses the parent's rights while
        // the flock is taken as the account; O_CLOEXEC keeps the descriptor out of any program the
        // child would run.
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool became = BecomeAccount(account, group);
        ::prctl(PR_SET_NAME, name);
        // LOCK_NB makes the flock fail at once, instead of blocking, when someone else holds it.
        const char answer = fd >= 0 && became && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        [[maybe_unused]] ssize_t written = ::write(ready[1], &answer, 1);
        ::pause();
        ::_exit(0);
    }
    char answer = 0;
    const bool locked = child > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
    ::close(ready[1]);
    if (!locked && child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return locked ? child : -1;
}

HolderEndsWhenLookedAt::HolderEndsWhenLookedAt(pid_t holder, bool reaped, bool atSearch)
    : m_holder(holder), m_reaped(reaped) {
    platform::RunnerLock::SetHolderLookHook([this, atSearch](pid_t looked) {
        // A looked pid of 0 is a search and any other a look at a process; only the chosen kind
        // acts, and only the first time.
        if (m_ended || (looked == 0) != atSearch)
            return;
        m_ended = true;
        ::kill(m_holder, SIGKILL);
        siginfo_t info{};
        ::waitid(P_PID, static_cast<id_t>(m_holder), &info, WEXITED | (m_reaped ? 0 : WNOWAIT));
    });
}

HolderEndsWhenLookedAt::~HolderEndsWhenLookedAt() {
    // The hook is cleared first, so no look can act while the object is going.
    platform::RunnerLock::SetHolderLookHook({});
    // A holder no look reached is ended here; one reaped is not signalled again (its pid may be
    // another process's by now).
    if (!m_ended)
        ::kill(m_holder, SIGKILL);
    // Waits for a holder not yet killed, and reaps the zombie that WNOWAIT left.
    if (!m_ended || !m_reaped)
        ::waitpid(m_holder, nullptr, 0);
}

} // namespace testsupport

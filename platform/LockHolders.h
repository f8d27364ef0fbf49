#pragma once
// Who holds a lock on a file, by the descriptors that hold it: the kernel lists under each open
// descriptor (/proc/PID/fdinfo/N) the locks taken through it. Unlike the pid that /proc/locks keeps
// (the process that took the lock, which may have ended and handed its descriptor on, its pid then
// free for another process), a descriptor that holds the lock is in a live process now. An account
// may look at the descriptors of its own processes only; root at all of them.

#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

// The lock a runner takes; a lock of the same kind, shared or exclusive, keeps it out.
enum class HeldLockKind {
    Flock,   // flock(LOCK_EX)
    OpenFile // fcntl(F_OFD_SETLK, F_WRLCK): a lock of the open file description
};

// A process that holds, through one of its descriptors, a lock of that kind on the file (as fstat
// tells its device and inode), shared or exclusive; 0 when no process this account may look at does.
pid_t VisibleLockHolder(const struct stat& file, HeldLockKind kind);

// The process that took a flock on the file, shared or exclusive, as /proc/locks tells it: 0 when there is
// no such lock, -1 when its taker is of another pid namespace (shown as 0 there), and
// kTakerNotFoundInTime when the file could not be read within a second (any account holding a
// great many locks slows it down) or not at all. The taker may have ended since, its descriptor living on in
// another process.
inline constexpr pid_t kTakerNotFoundInTime = -2;
pid_t FlockTaker(const struct stat& file);

} // namespace platform

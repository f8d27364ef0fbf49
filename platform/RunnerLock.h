#pragma once
// One task runner per data folder: the desktop program's task server and the service runner never
// run the tasks of one data folder at the same time. The lock is an exclusive flock on the data
// folder itself, by a descriptor of the folder, held while the runner runs: no member of a shared
// folder's group can take it away, as one could unlink a lock file from the folder (which has no
// sticky bit) while its lock is held. The runner also takes, as programs of earlier versions do, a
// write lock of the open file description (F_OFD_SETLK) on "runner.lock" in the data folder, so that
// they and this one keep out of each other. Either lock held by another process refuses the taker,
// the folder's only when its holder may write the folder (any account that may read a folder can
// flock it).
// (On a file system that cannot lock a folder, runner.lock alone is taken, as before.)
// The kernel releases both when the process ends, also when it is killed, so a lock that cannot be
// taken always has a live holder.
// The file names its holder ("dvnsvc 1234\n"); the kernel tells the process that holds the folder
// (/proc/locks), so a refused taker can tell who runs the tasks even when the file is gone.

#include <string>
#include <sys/types.h>

namespace platform {

class RunnerLock {
public:
    struct Holder {
        std::string name; // "dvnsvc", "dorvane"; empty when the lock is free
        pid_t pid = 0;
        // The account the holder runs as (its user name, or "uid N"); empty when not known. The name
        // is what the process calls itself, which any process may choose; the account is not.
        std::string account;
    };

    RunnerLock() = default;
    ~RunnerLock();
    RunnerLock(const RunnerLock&) = delete;
    RunnerLock& operator=(const RunnerLock&) = delete;

    // Takes the lock of the folder (ending in '/') for the named runner; false when another holder
    // has it or the lock file cannot be made. A flock of the folder held by a process whose account
    // may not write the folder (any reader can flock it) keeps no runner out: runner.lock alone is
    // taken then. A holder that cannot be looked at (another pid namespace) counts.
    bool Acquire(const std::string& folder, const std::string& name);
    // Why the last Acquire failed: 0 when another holder has the lock, else the errno of making,
    // locking or writing the lock file (a folder that cannot be written).
    int FailureReason() const { return m_failure; }
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

    // Who holds the folder's lock now; an empty name when nobody does. The holder of the folder is
    // named as its runner.lock says when that names the same process, else by the process's own
    // name, with its account; "a process that has ended" (pid 0) when it is gone, "a process that
    // cannot be looked at" when this account may not see it. A runner.lock held without the folder
    // (a program of an earlier version) is named as it says. A folder lock of a process that may only
    // read the folder is not one (see Acquire).
    static Holder CurrentHolder(const std::string& folder);

private:
    int m_fd = -1;       // runner.lock
    int m_folderFd = -1; // the data folder, flocked
    int m_failure = 0;
};

} // namespace platform

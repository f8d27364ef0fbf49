#pragma once
// One task runner per data folder: the desktop program's task server and the service runner never
// run the tasks of one data folder at the same time. The lock is what no account that may write in
// the folder can take away:
//  - in a folder that another account may write too (the folder of all users, whose members may
//    remove what it holds, as it has no sticky bit), an exclusive flock on the data folder itself, by
//    a descriptor of the folder, held while the runner runs. Whoever holds it keeps every runner out,
//    whatever its account, and is named (such a folder is best open to its writers alone);
//  - in a folder its owner alone writes, "runner.lock" in it, the owner's alone (0600): any account
//    that may read the folder can flock it, but none but the owner can open, remove or replace the
//    file. The folder is flocked too when it is free.
// Every runner also takes, as programs of earlier versions do, a write lock of the open file
// description (F_OFD_SETLK) on runner.lock, so that they and this one keep out of each other. In a
// folder other accounts may write, the runner that holds the folder never opens what stands at
// runner.lock (any account that may write there may have put anything there): it puts a new lock
// file of its own in its place, locked before another account may open it. Elsewhere it replaces
// only what cannot be opened as one.
// (On a file system that cannot lock a folder, runner.lock alone is taken, as before.)
// The kernel releases both when the process ends, also when it is killed, so a lock that cannot be
// taken always has a live holder.
// The file names its holder ("dvnsvc 1234\n"); the holder is found by the descriptor that holds the
// lock (platform/LockHolders.h), so a refused taker can tell who runs the tasks and as which
// account even when the file is gone.

#include <functional>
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
    // has it or the lock file cannot be made.
    bool Acquire(const std::string& folder, const std::string& name);
    // Why the last Acquire failed: 0 when another holder has the lock, else the errno of making,
    // locking or writing the lock file (a folder that cannot be written).
    int FailureReason() const { return m_failure; }
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

    // Who holds the folder's lock now; an empty name when nobody does. The holder is named as its
    // runner.lock says when that names the same process, else by the process's own name, with its
    // account. A process that holds it through a descriptor is named when this account may look at
    // it; otherwise the process that took the folder's flock, and pid 0 when that one has ended. A
    // runner.lock held by a process this account may not look at is named as the file says only in a folder
    // its owner alone writes, else as "a program of another account". A holder that let go while it
    // was looked at (its process ended, a zombie too, unless another of its threads runs) holds nothing: the
    // lock is looked at again, and a process that has ended is named only when its lock outlived it (a
    // descriptor handed on).
    static Holder CurrentHolder(const std::string& folder);
    // Tests: hook(0) runs each time CurrentHolder, having found the lock held, is about to search for
    // the process that holds it, and hook(pid) when it is about to look at a process it found holding
    // the lock, or that took it; an empty hook removes it.
    static void SetHolderLookHook(std::function<void(pid_t)> hook);

    // Who holds a flock, shared or exclusive, on the regular file at path now (a reader's lock keeps
    // out an exclusive open: platform/ExclusiveFile.h), named as CurrentHolder names the folder's
    // holder, by its process's own name; an empty name when nobody does.
    static Holder HolderOfFile(const std::string& path);

    // True when the holder runs as the service's account (platform/ServiceAccount.h), whatever it
    // calls itself (its runner.lock is a member's to write in the folder of all users), or calls
    // itself runnerName and runs as this process's own account: any process may call itself
    // anything, but a process of another account is never this folder's service.
    static bool IsRunnerOfThisFolder(const Holder& holder, const std::string& runnerName);

private:
    int m_fd = -1;       // runner.lock
    int m_folderFd = -1; // the data folder, flocked
    int m_failure = 0;
};

} // namespace platform

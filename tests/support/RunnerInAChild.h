#pragma once
// A runner of a data folder in a child process, holding the folder's lock until the test ends it,
// and the end of such a holder at one moment of a look at it (platform::RunnerLock::CurrentHolder):
// the holder lets go while it is looked at, as an earlier run does when it ends while the next one
// looks.

#include <sys/types.h>

#include <string>

namespace testsupport {

// A process that holds the folder's lock as the named runner until it is killed; -1 when it could
// not take it. Given keeper, a child of that process holds the lock's descriptors too, calling
// itself "keeper", until it is killed: its pid is put there (when the process that forked it ends
// first, it is left to this one, which must then be a subreaper).
pid_t RunnerInAChild(const std::string& folder, const char* name, pid_t* keeper = nullptr);

// A process of the account (in the group alone) that holds a flock on the folder, opened before it
// became that account, calling itself name (any process may choose its name), until it is killed;
// -1 when it could not.
pid_t FolderFlockInAChild(const std::string& folder, uid_t account, gid_t group, const char* name);

// While it exists, the first look at a lock holder's process (or, atSearch, the first search for the
// process that holds the lock) kills the holder first and waits until it has ended: reaped, or left
// a zombie (which holds no descriptor) until this object goes.
class HolderEndsWhenLookedAt {
public:
    HolderEndsWhenLookedAt(pid_t holder, bool reaped, bool atSearch = false);
    ~HolderEndsWhenLookedAt();
    HolderEndsWhenLookedAt(const HolderEndsWhenLookedAt&) = delete;
    HolderEndsWhenLookedAt& operator=(const HolderEndsWhenLookedAt&) = delete;

    // A look reached the holder's process, and the holder has ended.
    bool Ended() const { return m_ended; }

private:
    pid_t m_holder;
    bool m_reaped;
    bool m_ended = false;
};

} // namespace testsupport

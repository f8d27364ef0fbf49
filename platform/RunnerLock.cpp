#include "platform/RunnerLock.h"

#include "platform/FolderBelow.h"
#include "platform/FolderWriters.h"
#include "platform/LockHolders.h"
#include "platform/NewEntryModes.h"
#include "platform/RunnerLockFile.h"
#include "platform/ServiceAccount.h"
#include "platform/TestHook.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::string LockPath(const std::string& folder) {
    return folder + kRunnerLockFileName;
}

// A write lock on the whole file, owned by the open file description (as flock, released when the
// descriptor closes or the process ends); unlike flock it can be queried without being taken.
struct flock WholeFile(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

int OpenFolder(const std::string& folder) {
    return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// True when no account but the folder's owner may write it (nor root, who may anything): then no
// other account can remove or replace runner.lock, which is the owner's alone, and that file is
// the lock. Otherwise the folder itself is, which no account that may write in it can take away (a
// folder that cannot be judged counts as one others may write).
bool OwnerAloneWrites(int folder) {
    FolderWriters writers;
    return ReadFolderWriters(folder, writers) && writers.OwnerAlone();
}

// Opens runner.lock (close-on-exec, so that child processes such as 7z never keep the lock after the
// runner ended), made when missing. In a folder its owner alone writes, the file is the owner's
// alone too (an account that may open it could hold a lock on it); elsewhere every member of the
// folder's group takes the lock.
int OpenLockFile(const std::string& folder, bool ownerAlone) {
    const std::string path = LockPath(folder);
    const int fd = OpenRegularFileAt(AT_FDCWD, path, O_RDWR | O_CREAT, 0600);
    if (fd < 0)
        return fd;
    struct stat info {};
    if (ownerAlone && ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 077) != 0)
        (void)::fchmod(fd, 0600);
    else if (!ownerAlone)
        GiveFolderFileMode(fd, path);
    return fd;
}

// Puts a new lock file, locked, in place of what is at runner.lock: only while this process holds
// the folder's lock, so that no runner of this version holds the file. The file is made private and
// locked before any other account may open it, and only then given the folder's file mode and its
// name. The new file's descriptor, or -1 with errno.
int ReplaceLockFile(int folderFd, const std::string& folder) {
    unsigned char noise[8] = {};
    if (::getrandom(noise, sizeof noise, 0) != static_cast<ssize_t>(sizeof noise))
        return -1;
    char name[64];
    std::snprintf(name, sizeof name, ".runner.lock-%02x%02x%02x%02x%02x%02x%02x%02x", noise[0], noise[1],
                  noise[2], noise[3], noise[4], noise[5], noise[6], noise[7]);
    const int fd = ::openat(folderFd, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct flock lock = WholeFile(F_WRLCK);
    const bool locked = ::fchmod(fd, 0600) == 0 && ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
    if (locked)
        GiveFolderFileMode(fd, folder + name);
    (void)::unlinkat(folderFd, kRunnerLockFileName, AT_REMOVEDIR); // an empty folder; anything else stays
    // A file cannot replace a folder that holds something: the two change places, and that folder
    // stays under the new file's name, left as it is.
    if (!locked || (::renameat(folderFd, name, folderFd, kRunnerLockFileName) != 0 &&
                    ::renameat2(folderFd, name, folderFd, kRunnerLockFileName, RENAME_EXCHANGE) != 0)) {
        const int error = errno;
        (void)::unlinkat(folderFd, name, 0);
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// The name a running process gave itself (its command name); "?" when it cannot be read.
std::string ProcessName(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    return std::getline(comm, name) && !name.empty() ? name : std::string("?");
}

// The account's name, or "uid N" for a uid the system does not name.
std::string AccountName(uid_t uid) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return entry.pw_name;
    return "uid " + std::to_string(uid);
}

// Tests: called each time a look at the lock, having found it held, is about to search for the
// process that holds it (0) or to look at a process it found (its pid).
TestHook<pid_t> g_holderLookHook;

// A process that holds the lock of that kind on the file through a descriptor (VisibleLockHolder).
pid_t SearchHolder(const struct stat& file, HeldLockKind kind) {
    g_holderLookHook.Run(0);
    return VisibleLockHolder(file, kind);
}

// What a look at a process found holding a lock finds.
enum class ProcessLook {
    Running, // with its effective uid
    Ended,   // gone, or a zombie: its descriptors are closed, so it holds no lock any more
    Hidden,  // not seen from this account
};

// Whether the process runs, with its effective uid as /proc/PID/status tells it. A zombie whose
// other threads run (its first thread ended alone) runs, and holds its descriptors.
ProcessLook LookAtProcess(pid_t pid, uid_t& uid) {
    g_holderLookHook.Run(pid);
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    bool zombie = false, seen = false;
    long threads = 0;
    for (std::string line; std::getline(status, line);) {
        std::istringstream fields(line);
        std::string key, state;
        unsigned long real = 0, effective = 0;
        if (fields >> key && key == "State:" && fields >> state)
            zombie = state == "Z" || state == "X";
        else if (key == "Uid:" && fields >> real >> effective) {
            uid = static_cast<uid_t>(effective);
            seen = true;
        } else if (key == "Threads:")
            fields >> threads;
    }
    if (seen)
        return zombie && threads <= 1 ? ProcessLook::Ended : ProcessLook::Running;
    return zombie || (::kill(pid, 0) != 0 && errno == ESRCH) ? ProcessLook::Ended : ProcessLook::Hidden;
}

// What runner.lock says ("dvnsvc 1234\n": the name and pid of the runner that wrote it).
struct LockFileText {
    std::string name;
    pid_t pid = 0;
};

LockFileText ReadLockFileText(int fd) {
    char text[128] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    LockFileText said;
    if (got <= 0)
        return said;
    const std::string line(text, static_cast<std::size_t>(got));
    const std::size_t blank = line.find(' ');
    said.name = line.substr(0, blank);
    if (blank != std::string::npos)
        said.pid = static_cast<pid_t>(std::atol(line.c_str() + blank + 1));
    return said;
}

// One look at who holds the folder's lock. doubt says why the holder may have let go while it was
// looked at (the process found holding the lock had ended by the time it was named, the process
// that took it holds no descriptor of it, or no process was found holding runner.lock); empty when
// the look is sure.
struct HolderLook {
    RunnerLock::Holder holder;
    std::string doubt;
};

// The holder pid, named as runner.lock says when that names the same process, else by the process's
// own name; with its account. A process that is gone or hidden from this account is said as such.
RunnerLock::Holder Named(pid_t pid, const LockFileText& said, std::string& doubt) {
    uid_t uid = 0;
    switch (LookAtProcess(pid, uid)) {
    case ProcessLook::Running:
        return RunnerLock::Holder{said.pid == pid && !said.name.empty() ? said.name : ProcessName(pid), pid,
                                  AccountName(uid)};
    case ProcessLook::Ended:
        doubt = "process " + std::to_string(pid) + " has ended";
        return RunnerLock::Holder{"a process that has ended", 0, {}};
    case ProcessLook::Hidden:
        break;
    }
    return RunnerLock::Holder{"a process that cannot be looked at", 0, {}};
}

// The holder of the folder's flock (or of a flock on a file, whose holder writes no name: entry
// names what is locked in the words): a process that holds it through a descriptor, when this
// account may look at one; else the process that took it, as /proc/locks keeps it, while it runs and
// this account could not have seen its descriptors. A taker that has ended (its descriptor handed on, or in
// flight), or whose pid another process has taken since, is said as such: only an account that may open the
// folder can have locked it.
RunnerLock::Holder FolderLockHolder(const struct stat& folder, const LockFileText& said, bool& held,
                                    std::string& doubt, const char* entry = "folder") {
    held = true;
    if (const pid_t holder = SearchHolder(folder, HeldLockKind::Flock); holder > 0)
        return Named(holder, said, doubt);
    const pid_t taker = FlockTaker(folder);
    held = taker != 0;
    if (taker == -1)
        return RunnerLock::Holder{"a process of another pid namespace", 0, {}};
    if (taker == 0)
        return {};
    // A taker hidden from this account (/proc mounted with hidepid) runs: it is not said to have ended.
    ProcessLook taken = ProcessLook::Ended;
    if (taker > 0) {
        uid_t uid = 0;
        taken = LookAtProcess(taker, uid);
        if (taken == ProcessLook::Running && ::geteuid() != 0 && uid != ::geteuid())
            return Named(taker, said, doubt);
        doubt = "process " + std::to_string(taker) + " took the lock and holds no descriptor of it";
    }
    const std::string takerWords =
        taken == ProcessLook::Hidden ? "cannot be looked at from this account" : "has ended";
    return RunnerLock::Holder{
        std::string("a program of an account that may open the ") + entry +
            (taker > 0 ? " (process " + std::to_string(taker) + ", which took the lock, " + takerWords + ")"
                       : std::string()),
        0,
        {}};
}

// Who holds the folder's lock now, as CurrentHolder says it, looked at once.
HolderLook LookAtHolder(const std::string& folder) {
    HolderLook look;
    LockFileText said;
    struct stat lockFile {};
    bool lockFileHeld = false;
    if (const int fd = OpenRegularFileAt(AT_FDCWD, LockPath(folder), O_RDONLY); fd >= 0) {
        struct flock lock = WholeFile(F_WRLCK);
        lockFileHeld =
            ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK && ::fstat(fd, &lockFile) == 0;
        if (lockFileHeld)
            said = ReadLockFileText(fd);
        ::close(fd);
    }
    const int folderFd = OpenFolder(folder);
    struct stat folderInfo {};
    const bool judged = folderFd >= 0 && ::fstat(folderFd, &folderInfo) == 0;
    const bool ownerAlone = judged && OwnerAloneWrites(folderFd);
    if (folderFd >= 0)
        ::close(folderFd);
    if (judged && !ownerAlone) {
        bool held = false;
        look.holder = FolderLockHolder(folderInfo, said, held, look.doubt);
        if (held)
            return look;
    }
    if (!lockFileHeld) {
        look.holder = {};
        return look;
    }
    if (const pid_t holder = SearchHolder(lockFile, HeldLockKind::OpenFile); holder > 0) {
        look.holder = Named(holder, said, look.doubt);
        return look;
    }
    // In a folder its owner alone writes, only the owner and root may write the file, and its
    // holder wrote it (a process may be hidden from its own account, as the service is after it took
    // the owner's account from root). Elsewhere what the file says is not taken: every member of
    // the folder's group may write any name there.
    if (ownerAlone && said.pid > 0) {
        look.holder = Named(said.pid, said, look.doubt);
        return look;
    }
    // There a file that names nobody is held by a runner of the owner's that has not written its name
    // yet, or has taken it away as it lets go: one that may not be looked at, as a runner that turned
    // its core dumps off is not even by its own account, is not another account's.
    if (ownerAlone) {
        look.holder = RunnerLock::Holder{"?", 0, {}};
        look.doubt = LockPath(folder) + " names nobody";
        return look;
    }
    look.holder = RunnerLock::Holder{"a program of another account that holds " + LockPath(folder), 0, {}};
    look.doubt = "no process is seen holding " + LockPath(folder);
    return look;
}

} // namespace

RunnerLock::~RunnerLock() {
    Release();
}

bool RunnerLock::Acquire(const std::string& folder, const std::string& name) {
    Release();
    m_failure = 0;
    int folderFd = OpenFolder(folder);
    if (folderFd < 0) {
        m_failure = errno;
        return false;
    }
    const bool ownerAlone = OwnerAloneWrites(folderFd);
    if (::flock(folderFd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(folderFd);
        folderFd = -1;
        // A folder its owner alone writes may be locked by any account that may read it: runner.lock
        // keeps the runners apart there. Elsewhere the holder may run the tasks. On a file system
        // that cannot lock a folder (a network one may lock only what is open for writing),
        // runner.lock alone is taken, as by earlier versions.
        if (held && !ownerAlone)
            return false;
    }
    const auto fail = [&](int error, int fd) {
        m_failure = error;
        if (fd >= 0)
            ::close(fd);
        if (folderFd >= 0)
            ::close(folderFd);
        return false;
    };
    // In a folder others may write, what stands at runner.lock may be anything another account put
    // there (a folder, a FIFO, a link, another name of a file such as the task list, a private file
    // of this account's moved there, a file with a lock another account holds): it is never opened.
    // The runner that holds the folder (every runner of this version does) puts a new lock file of
    // its own in its place.
    int fd = -1;
    if (folderFd >= 0 && !ownerAlone) {
        fd = ReplaceLockFile(folderFd, folder);
    } else {
        fd = OpenLockFile(folder, ownerAlone);
        if (fd < 0 && folderFd >= 0 && errno != ENOENT)
            fd = ReplaceLockFile(folderFd, folder);
    }
    struct flock lock = WholeFile(F_WRLCK);
    if (fd < 0)
        return fail(errno, -1);
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0)
        return fail(errno == EAGAIN || errno == EACCES ? 0 : errno, fd);
    const std::string text = name + " " + std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, text.data(), text.size(), 0) != ssize_t(text.size()))
        return fail(errno != 0 ? errno : EIO, fd);
    m_fd = fd;
    m_folderFd = folderFd;
    return true;
}

void RunnerLock::Release() {
    if (m_fd < 0)
        return;
    // The name goes first; a failure only leaves a name that CurrentHolder never reports for a
    // free lock.
    const int truncated = ::ftruncate(m_fd, 0);
    (void)truncated;
    ::close(m_fd);
    m_fd = -1;
    if (m_folderFd >= 0)
        ::close(m_folderFd);
    m_folderFd = -1;
}

RunnerLock::Holder RunnerLock::CurrentHolder(const std::string& folder) {
    // A holder that ends while it is looked at has let go. A look that doubts that its holder still
    // holds is followed by another, until one is sure or two in a row doubt alike: the lock then
    // outlived the process, as a descriptor handed on keeps it. Each look is bounded.
    HolderLook look = LookAtHolder(folder);
    for (std::string before; !look.doubt.empty() && look.doubt != before;) {
        before = look.doubt;
        look = LookAtHolder(folder);
    }
    return look.holder;
}

void RunnerLock::SetHolderLookHook(std::function<void(pid_t)> hook) {
    g_holderLookHook.Set(std::move(hook));
}

RunnerLock::Holder RunnerLock::HolderOfFile(const std::string& path) {
    struct stat file {};
    if (::lstat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode))
        return {};
    bool held = false;
    std::string doubt;
    return FolderLockHolder(file, {}, held, doubt, "file");
}

bool RunnerLock::IsRunnerOfThisFolder(const Holder& holder, const std::string& runnerName) {
    return holder.pid > 0 && (holder.account == kServiceAccountName ||
                              (holder.name == runnerName && holder.account == AccountName(::geteuid())));
}

} // namespace platform

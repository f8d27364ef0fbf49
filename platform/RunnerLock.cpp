#include "platform/RunnerLock.h"

#include "platform/FolderBelow.h"
#include "platform/FolderWriters.h"
#include "platform/NewEntryModes.h"
#include "platform/RunnerLockFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

int OpenLockFile(const std::string& folder) {
    // Close-on-exec, so that child processes (7z) never keep the lock after the runner ended.
    const std::string path = LockPath(folder);
    const int fd = OpenRegularFileAt(AT_FDCWD, path, O_RDWR | O_CREAT, 0600);
    if (fd >= 0)
        GiveFolderFileMode(fd, path); // every member of a shared folder's group takes the lock
    return fd;
}

int OpenFolder(const std::string& folder) {
    return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The process that holds an exclusive flock on the folder, as /proc/locks tells it (an flock can
// only be queried there without being taken); 0 when none does, -1 when one this process cannot see
// does (of another pid namespace, which /proc/locks shows as process 0).
pid_t FolderHolder(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return 0;
    char file[64];
    std::snprintf(file, sizeof file, "%02x:%02x:%llu", ::major(info.st_dev), ::minor(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, advisory, access, pid, node;
        fields >> number >> kind >> advisory >> access >> pid >> node;
        // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF"; a waiter's line has "->" after the number.
        if (kind == "FLOCK" && access == "WRITE" && node == file) {
            const pid_t holder = static_cast<pid_t>(std::atol(pid.c_str()));
            return holder > 0 ? holder : -1;
        }
    }
    return 0;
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

// The rights a running process has, as /proc/PID/status tells them: its effective uid and gid and
// its supplementary groups. found is false when the process has ended (or is not seen from here).
struct ProcessRights {
    bool found = false;
    uid_t uid = 0;
    std::vector<gid_t> groups; // the effective gid first
};

ProcessRights RightsOf(pid_t pid) {
    ProcessRights rights;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    bool uidSeen = false, gidSeen = false;
    for (std::string line; std::getline(status, line);) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        unsigned long real = 0, effective = 0;
        if (key == "Uid:" && fields >> real >> effective) {
            rights.uid = static_cast<uid_t>(effective);
            uidSeen = true;
        } else if (key == "Gid:" && fields >> real >> effective) {
            rights.groups.insert(rights.groups.begin(), static_cast<gid_t>(effective));
            gidSeen = true;
        } else if (key == "Groups:") {
            for (unsigned long group = 0; fields >> group;)
                rights.groups.push_back(static_cast<gid_t>(group));
        }
    }
    rights.found = uidSeen && gidSeen;
    return rights;
}

// True when a process with those rights may write the folder (a descriptor of it): root, its owner,
// a member of a group that may write it, anyone when every account may; also when an access list
// names a writer (which one is not looked at) or the folder cannot be judged.
bool MayWriteFolder(const ProcessRights& rights, int folder) {
    FolderWriters writers;
    if (!ReadFolderWriters(folder, writers))
        return true;
    const bool inGroup =
        std::find(rights.groups.begin(), rights.groups.end(), writers.group) != rights.groups.end();
    return rights.uid == 0 || rights.uid == writers.owner || writers.othersMayWrite ||
           writers.namedMayWrite || (writers.groupMayWrite && inGroup);
}

// True when the process holding the folder's flock may only read the folder (a descriptor of it):
// its lock then keeps no runner out, as anyone who can read a folder can flock it; runner.lock,
// which it cannot take from a runner, keeps the runners apart. False for a holder that cannot be
// looked at (of another pid namespace, or ended meanwhile): its lock counts.
bool OnlyAReaderHolds(pid_t holder, int folder) {
    if (holder <= 0)
        return false;
    const ProcessRights rights = RightsOf(holder);
    return rights.found && !MayWriteFolder(rights, folder);
}

// What runner.lock says while a lock on it is held; an empty name when it is free or missing. owner
// receives the account the file belongs to.
RunnerLock::Holder LockFileHolder(const std::string& folder, uid_t& owner) {
    RunnerLock::Holder holder;
    int fd = OpenRegularFileAt(AT_FDCWD, LockPath(folder), O_RDONLY);
    if (fd < 0)
        return holder;
    struct flock lock = WholeFile(F_WRLCK);
    struct stat info {};
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0 || lock.l_type == F_UNLCK || ::fstat(fd, &info) != 0) {
        ::close(fd);
        return holder;
    }
    owner = info.st_uid;
    char text[128] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    ::close(fd);
    if (got <= 0)
        return RunnerLock::Holder{std::string("?"), 0, {}}; // held by a program that wrote no name yet
    std::string line(text, static_cast<std::size_t>(got));
    const std::size_t blank = line.find(' ');
    holder.name = line.substr(0, blank);
    if (blank != std::string::npos)
        holder.pid = static_cast<pid_t>(std::atol(line.c_str() + blank + 1));
    return holder;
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
    if (::flock(folderFd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        if (held && !OnlyAReaderHolds(FolderHolder(folder), folderFd)) {
            ::close(folderFd);
            return false;
        }
        // Held by a process that may only read the folder, or a file system that cannot lock a folder (a
        // network one may lock only what is open for writing): runner.lock alone, as before.
        ::close(folderFd);
        folderFd = -1;
    }
    const auto fail = [&](int error, int fd) {
        m_failure = error;
        if (fd >= 0)
            ::close(fd);
        if (folderFd >= 0)
            ::close(folderFd);
        return false;
    };
    int fd = OpenLockFile(folder);
    if (fd < 0)
        return fail(errno, -1);
    struct flock lock = WholeFile(F_WRLCK);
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
    uid_t owner = 0;
    Holder named = LockFileHolder(folder, owner);
    const pid_t pid = FolderHolder(folder);
    const int folderFd = OpenFolder(folder);
    const bool reader = folderFd >= 0 && OnlyAReaderHolds(pid, folderFd);
    if (folderFd >= 0)
        ::close(folderFd);
    if (pid < 0)
        return Holder{"a process of another pid namespace", 0, {}};
    if (pid > 0 && !reader) {
        Holder holder = named.pid == pid ? named : Holder{ProcessName(pid), pid, {}};
        const ProcessRights rights = RightsOf(pid);
        if (!rights.found) // ended (its descriptor lives on in another), or hidden from this account
            return Holder{::kill(pid, 0) != 0 && errno == ESRCH ? "a process that has ended"
                                                                : "a process that cannot be looked at",
                          0,
                          {}};
        holder.account = AccountName(rights.uid);
        return holder;
    }
    // Only runner.lock is held: a program of an earlier version, named as the file says when the
    // process it names runs under that name; otherwise by the account that wrote the file, as any
    // member may write any text there.
    if (named.name.empty() || named.name == "?")
        return named;
    if (named.pid > 0 && ProcessName(named.pid) == named.name) {
        const ProcessRights rights = RightsOf(named.pid);
        named.account = AccountName(rights.found ? rights.uid : owner);
        return named;
    }
    return Holder{"a program of " + AccountName(owner) + " that holds its " + kRunnerLockFileName, 0,
                  AccountName(owner)};
}

} // namespace platform

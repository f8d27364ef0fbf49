#include "platform/LockHolders.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace platform {

namespace {

const char* KindWord(HeldLockKind kind) {
    return kind == HeldLockKind::OpenFile ? "OFDLCK" : "FLOCK";
}

// A lock line ("1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF", as /proc/locks and fdinfo's
// "lock:" lines write it) of a lock of that kind on a file with that inode that keeps an exclusive
// one out, on the device when one is given ("fe:00"); the taker's pid in taker. A shared lock
// ("READ": flock(LOCK_SH), a read lock) keeps it out as surely as an exclusive one. A waiter's line
// has "->" after the number.
bool IsLockKeepingOutOn(const std::string& line, ino_t inode, HeldLockKind kind, long& taker,
                        const std::string& device = {}) {
    std::istringstream fields(line);
    std::string number, word, advisory, access, pid, node;
    fields >> number >> word >> advisory >> access >> pid >> node;
    const std::size_t lastColon = node.rfind(':');
    if (word != KindWord(kind) || (access != "WRITE" && access != "READ") || lastColon == std::string::npos)
        return false;
    if (std::strtoull(node.c_str() + lastColon + 1, nullptr, 10) != static_cast<unsigned long long>(inode) ||
        (!device.empty() && node.compare(0, lastColon, device) != 0))
        return false;
    taker = std::atol(pid.c_str());
    return true;
}

bool IsNumber(const char* name) {
    return *name != '\0' && std::strspn(name, "0123456789") == std::strlen(name);
}

// True when the descriptor fd of the process (its /proc folder open as process) holds such a lock
// on the file.
bool DescriptorHolds(int process, const char* fd, const struct stat& file, HeldLockKind kind) {
    const std::string info = std::string("fdinfo/") + fd;
    const int infoFd = ::openat(process, info.c_str(), O_RDONLY | O_CLOEXEC);
    if (infoFd < 0)
        return false;
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(infoFd, buffer, sizeof buffer)) > 0 && text.size() < (1u << 20);) {
        text.append(buffer, static_cast<std::size_t>(got));
        // The descriptor's inode comes before its locks (of which a process may hold thousands):
        // another file's locks are not read.
        if (const std::size_t at = text.find("\nino:\t"); at != std::string::npos) {
            const std::size_t end = text.find('\n', at + 1);
            if (end != std::string::npos && std::strtoull(text.c_str() + at + 6, nullptr, 10) !=
                                                static_cast<unsigned long long>(file.st_ino)) {
                ::close(infoFd);
                return false;
            }
        }
    }
    ::close(infoFd);
    std::istringstream lines(text);
    bool lockLine = false;
    for (std::string line; std::getline(lines, line);) {
        long taker = 0;
        if (line.rfind("lock:", 0) == 0 && IsLockKeepingOutOn(line.substr(5), file.st_ino, kind, taker))
            lockLine = true;
    }
    if (!lockLine)
        return false;
    // Only now is the descriptor's file looked at (through the link, which opens nothing): the
    // same inode number on another file system is not the file.
    struct stat target {};
    const std::string link = std::string("fd/") + fd;
    return ::fstatat(process, link.c_str(), &target, 0) == 0 && target.st_dev == file.st_dev &&
           target.st_ino == file.st_ino;
}

// True when a descriptor of the table that "fd" of the folder (a process's or a thread's, open as
// owner) lists holds such a lock on the file; empty tells whether the table could be read and listed
// no descriptor.
bool TableHolds(int owner, const struct stat& file, HeldLockKind kind, bool& empty) {
    empty = false;
    const int fds = ::openat(owner, "fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fds < 0)
        return false; // another account's process, or ended
    DIR* list = ::fdopendir(fds);
    if (!list) {
        ::close(fds);
        return false;
    }
    bool holds = false;
    empty = true;
    while (const dirent* entry = ::readdir(list)) {
        if (!IsNumber(entry->d_name))
            continue;
        empty = false;
        if (DescriptorHolds(owner, entry->d_name, file, kind)) {
            holds = true;
            break;
        }
    }
    ::closedir(list);
    return holds;
}

// A process whose first thread has ended while others run (a zombie that lives on in them) lists no
// descriptor of its own: those of its threads are looked at, each of which shows the table they all
// share, until one shows it.
bool ThreadsHold(int process, const struct stat& file, HeldLockKind kind) {
    const int tasks = ::openat(process, "task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (tasks < 0)
        return false;
    DIR* list = ::fdopendir(tasks);
    if (!list) {
        ::close(tasks);
        return false;
    }
    bool holds = false, empty = true;
    for (const dirent* entry; !holds && empty && (entry = ::readdir(list));) {
        if (!IsNumber(entry->d_name))
            continue;
        const int thread = ::openat(::dirfd(list), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (thread < 0)
            continue;
        holds = TableHolds(thread, file, kind, empty);
        ::close(thread);
    }
    ::closedir(list);
    return holds;
}

bool ProcessHolds(int process, const struct stat& file, HeldLockKind kind) {
    bool empty = false;
    return TableHolds(process, file, kind, empty) || (empty && ThreadsHold(process, file, kind));
}

} // namespace

pid_t VisibleLockHolder(const struct stat& file, HeldLockKind kind) {
    DIR* processes = ::opendir("/proc");
    if (!processes)
        return 0;
    pid_t holder = 0;
    while (const dirent* entry = ::readdir(processes)) {
        if (!IsNumber(entry->d_name))
            continue;
        const int process = ::openat(::dirfd(processes), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (process < 0)
            continue;
        const bool holds = ProcessHolds(process, file, kind);
        ::close(process);
        if (holds) {
            holder = static_cast<pid_t>(std::atol(entry->d_name));
            break;
        }
    }
    ::closedir(processes);
    return holder;
}

pid_t FlockTaker(const struct stat& file) {
    // The kernel writes the file system's device, which the files of a subvolume do not show to
    // stat: a line with the inode alone counts when none has the device too.
    char device[32];
    std::snprintf(device, sizeof device, "%02x:%02x", ::major(file.st_dev), ::minor(file.st_dev));
    // A list that cannot be read tells nothing: not that the file is free.
    const int fd = ::open("/proc/locks", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return kTakerNotFoundInTime;
    // The kernel walks its whole list of locks again for each read: any account that holds a great
    // many locks makes the file slow to read, so it is read for a second at most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    std::string pending;
    long byInode = 0;
    bool inodeSeen = false, complete = false;
    char buffer[65536];
    while (std::chrono::steady_clock::now() < deadline) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            complete = got == 0;
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t start = 0;
        for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = pending.substr(start, end - start);
            long taker = 0;
            if (IsLockKeepingOutOn(line, file.st_ino, HeldLockKind::Flock, taker, device)) {
                ::close(fd);
                return taker > 0 ? static_cast<pid_t>(taker) : -1;
            }
            if (!inodeSeen && IsLockKeepingOutOn(line, file.st_ino, HeldLockKind::Flock, taker)) {
                inodeSeen = true;
                byInode = taker;
            }
        }
        pending.erase(0, start);
    }
    ::close(fd);
    if (inodeSeen)
        return byInode > 0 ? static_cast<pid_t>(byInode) : -1;
    return complete ? 0 : kTakerNotFoundInTime;
}

} // namespace platform

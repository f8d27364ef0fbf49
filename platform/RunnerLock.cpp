#include "platform/RunnerLock.h"

#include "platform/FolderBelow.h"
#include "platform/NewEntryModes.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

std::string LockPath(const std::string& folder) {
    return folder + "runner.lock";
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

} // namespace

RunnerLock::~RunnerLock() {
    Release();
}

bool RunnerLock::Acquire(const std::string& folder, const std::string& name) {
    Release();
    m_failure = 0;
    int fd = OpenLockFile(folder);
    if (fd < 0) {
        m_failure = errno;
        return false;
    }
    struct flock lock = WholeFile(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        m_failure = errno == EAGAIN || errno == EACCES ? 0 : errno;
        ::close(fd);
        return false;
    }
    const std::string text = name + " " + std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, text.data(), text.size(), 0) != ssize_t(text.size())) {
        m_failure = errno != 0 ? errno : EIO;
        ::close(fd);
        return false;
    }
    m_fd = fd;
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
}

RunnerLock::Holder RunnerLock::CurrentHolder(const std::string& folder) {
    Holder holder;
    int fd = OpenRegularFileAt(AT_FDCWD, LockPath(folder), O_RDONLY);
    if (fd < 0)
        return holder;
    struct flock lock = WholeFile(F_WRLCK);
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0 || lock.l_type == F_UNLCK) {
        ::close(fd);
        return holder;
    }
    char text[128] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    ::close(fd);
    if (got <= 0)
        return Holder{std::string("?"), 0}; // held by a program that wrote no name yet
    std::string line(text, static_cast<std::size_t>(got));
    const std::size_t blank = line.find(' ');
    holder.name = line.substr(0, blank);
    if (blank != std::string::npos)
        holder.pid = static_cast<pid_t>(std::atol(line.c_str() + blank + 1));
    return holder;
}

} // namespace platform

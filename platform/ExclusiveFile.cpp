/*
 * Opens a file and holds it under an exclusive lock. Open, OpenIn, OpenDeviceIn and Adopt each
 * close whatever is held, get a descriptor, and pass it to Take. Take locks it and, for
 * CreateWrite on a regular file, sets its permissions and empties it; m_fd is set only once that
 * succeeds. A move leaves the source at -1, so only one object ever closes the descriptor. Every
 * other method gives false or -1 while nothing is open.
 */
#include "platform/ExclusiveFile.h"

#include "platform/FolderBelow.h"
#include "platform/ReadRest.h"
#include "platform/WholeWrite.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

ExclusiveFile::~ExclusiveFile() {
    Close();
}

// The source is left at -1 so that its destructor closes nothing.
ExclusiveFile::ExclusiveFile(ExclusiveFile&& other) noexcept : m_fd(other.m_fd) {
    other.m_fd = -1;
}

ExclusiveFile& ExclusiveFile::operator=(ExclusiveFile&& other) noexcept {
    // Without this check, a self-move would close the file and then copy the -1 back.
    if (this != &other) {
        Close();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

namespace {

int OpenFlags(ExclusiveFile::Mode mode) {
    switch (mode) {
    case ExclusiveFile::Mode::Read:
        return O_RDONLY;
    case ExclusiveFile::Mode::CreateWrite:
        // There is no O_TRUNC: emptying waits in Take until the lock is held.
        return O_WRONLY | O_CREAT;
    case ExclusiveFile::Mode::CreateNew:
        return O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
    case ExclusiveFile::Mode::ReadWrite:
        return O_RDWR;
    }
    // Unreachable for the four modes, where it falls back to read-only.
    return O_RDONLY;
}

} // namespace

bool ExclusiveFile::Open(const std::string& path, Mode mode, unsigned permissions) {
    Close();
    const int fd = ::open(path.c_str(), OpenFlags(mode) | O_CLOEXEC, permissions);
    return fd >= 0 && Take(fd, mode, permissions);
}

bool ExclusiveFile::OpenIn(int folder, const std::string& name, Mode mode, unsigned permissions) {
    Close();
    const int fd = OpenRegularFileAt(folder, name, OpenFlags(mode), permissions);
    return fd >= 0 && Take(fd, mode, permissions);
}

bool ExclusiveFile::OpenDeviceIn(int folder, const std::string& name) {
    Close();
    const int fd = OpenDeviceAt(folder, name);
    // Opened as CreateWrite, but Take neither locks nor empties a character device.
    return fd >= 0 && Take(fd, Mode::CreateWrite, 0600);
}

bool ExclusiveFile::Adopt(int fd) {
    Close();
    // Mode::Read, so Take never changes the permissions or empties the file; the 0 is unused.
    return fd >= 0 && Take(fd, Mode::Read, 0);
}

// On every failure, fd is closed and errno is restored to the failing call's value, because close
// may overwrite it.
bool ExclusiveFile::Take(int fd, Mode mode, unsigned permissions) {
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    const bool regular = S_ISREG(info.st_mode);
    // A character device such as /dev/null is one node every writer of the system shares: it is
    // never locked, so two tasks write to it at once and no other account can keep us from it.
    // The lock is taken before truncating, so a colliding open never empties the holder's file.
    if (!S_ISCHR(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    // Only regular files are emptied; a device such as /dev/full is written as it is.
    if (mode == Mode::CreateWrite && regular &&
        (::fchmod(fd, static_cast<mode_t>(permissions)) != 0 || ::ftruncate(fd, 0) != 0)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    m_fd = fd;
    return true;
}

void ExclusiveFile::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

bool ExclusiveFile::CloseChecked() {
    if (m_fd < 0)
        return false;
    // m_fd is cleared whatever close returns, and the close is never retried.
    int rc = ::close(m_fd);
    m_fd = -1;
    return rc == 0;
}

std::int64_t ExclusiveFile::Read(void* buffer, std::size_t size) {
    if (m_fd < 0)
        return -1;
    // Only EINTR is retried. A short read is returned as it is.
    for (;;) {
        ssize_t n = ::read(m_fd, buffer, size);
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

bool ExclusiveFile::ReadAll(std::string& bytes, std::int64_t most) {
    return m_fd >= 0 && ReadRest(m_fd, bytes, most);
}

bool ExclusiveFile::Write(const void* data, std::size_t size) {
    return m_fd >= 0 && WriteWhole(m_fd, data, size);
}

bool ExclusiveFile::Seek(std::int64_t offset) {
    // lseek returns -1 on failure, which never equals a valid offset, so a negative offset fails.
    return m_fd >= 0 && ::lseek(m_fd, offset, SEEK_SET) == offset;
}

std::int64_t ExclusiveFile::Position() const {
    return m_fd >= 0 ? ::lseek(m_fd, 0, SEEK_CUR) : -1;
}

std::int64_t ExclusiveFile::Length() const {
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return -1;
    return st.st_size;
}

bool ExclusiveFile::Identity(FileIdentity& identity) const {
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return false;
    identity = FileIdentity::Of(st);
    return true;
}

bool ExclusiveFile::Sync() {
    return m_fd >= 0 && ::fsync(m_fd) == 0;
}

bool ExclusiveFile::SetPermissions(unsigned permissions) {
    return m_fd >= 0 && ::fchmod(m_fd, static_cast<mode_t>(permissions)) == 0;
}

void ExclusiveFile::StartWriteBack(std::int64_t offset, std::int64_t length) {
    // Any error is ignored: the call is only a hint.
    if (m_fd >= 0)
        ::sync_file_range(m_fd, offset, length, SYNC_FILE_RANGE_WRITE);
}

} // namespace platform

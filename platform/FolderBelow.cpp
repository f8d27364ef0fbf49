/*
 * Opens what lies below a base folder one level at a time with openat, so each step is taken from
 * a descriptor already checked rather than by a path. OpenFolderOf splits a path into its folder
 * and name and hands the folder to OpenFolderBelow. The descriptor it gives goes to
 * OpenRegularFileAt or OpenDeviceAt, which share OpenKindAt. DescriptorPath and DescriptorOfPath
 * turn a descriptor into a /proc/self/fd path and back, and FolderHandle closes a descriptor when
 * it goes.
 */
#include "platform/FolderBelow.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Closes fd keeping errno as it was.
void CloseKeepingError(int fd) {
    // Keeping errno lets a caller close the old folder after a failed openat and still report why
    // it failed.
    const int error = errno;
    ::close(fd);
    errno = error;
}

} // namespace

int OpenFolderBelow(const std::string& base, const std::string& relative) {
    // An empty base stands for the working folder.
    int folder = ::open(base.empty() ? "." : base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::size_t start = 0;
    while (folder >= 0 && start < relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        const std::string level = relative.substr(start, end - start);
        start = end + 1;
        // Empty levels from doubled or trailing slashes are skipped, as is ".", so "a//b/" opens
        // a, then b.
        if (level.empty() || level == ".")
            continue;
        const int next = ::openat(folder, level.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            // A link gives ENOTDIR with O_DIRECTORY on some kernels: told apart here.
            struct stat info {};
            if (errno == ENOTDIR && ::fstatat(folder, level.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISLNK(info.st_mode))
                errno = ELOOP;
        }
        // The parent is closed either way; on failure folder becomes -1, the loop ends, and errno
        // is openat's (or ELOOP).
        CloseKeepingError(folder);
        folder = next;
    }
    return folder;
}

int OpenFolderOf(const std::string& path, const std::string& base, std::string& name) {
    const std::size_t slash = path.rfind('/');
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    // Example: path "/d/a/b/f" with base "/d/" gives folder "/d/a/b/", relative "a/b/" and name
    // "f". A base without a trailing slash, or a path outside it, opens the whole folder as named.
    if (!base.empty() && base.back() == '/' && folder.size() >= base.size() && folder.starts_with(base))
        return OpenFolderBelow(base, folder.substr(base.size()));
    return OpenFolderBelow(folder, "");
}

namespace {

// Opens name in the folder without following a link and without waiting, and keeps it only when
// its kind is the one asked for (the test on st_mode); O_NONBLOCK is then cleared unless asked for.
int OpenKindAt(int folder, const std::string& name, int flags, unsigned permissions, bool (*kind)(mode_t)) {
    // Something else is not even opened (opening a device may do something by itself).
    struct stat seen {};
    // A FIFO or device seen in place is refused before it is opened; a link is left to O_NOFOLLOW,
    // which gives ELOOP.
    if (::fstatat(folder, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISLNK(seen.st_mode) &&
        !kind(seen.st_mode)) {
        errno = kNotARegularFile;
        return -1;
    }
    const int fd = ::openat(folder, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, permissions);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        CloseKeepingError(fd);
        return -1;
    }
    // Checking the open descriptor also covers an entry that was replaced between fstatat and
    // openat.
    if (!kind(info.st_mode)) {
        ::close(fd);
        errno = kNotARegularFile;
        return -1;
    }
    if ((flags & O_NONBLOCK) == 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool IsRegular(mode_t mode) {
    return S_ISREG(mode);
}

bool IsCharacterDevice(mode_t mode) {
    return S_ISCHR(mode);
}

} // namespace

int OpenRegularFileAt(int folder, const std::string& name, int flags, unsigned permissions) {
    return OpenKindAt(folder, name, flags, permissions, &IsRegular);
}

int OpenDeviceAt(int folder, const std::string& name) {
    return OpenKindAt(folder, name, O_WRONLY, 0, &IsCharacterDevice);
}

namespace {
constexpr std::string_view kDescriptorFolder = "/proc/self/fd/";
} // namespace

std::string DescriptorPath(int fd, const std::string& name) {
    std::string path = std::string(kDescriptorFolder) + std::to_string(fd);
    return name.empty() ? path : path + "/" + name;
}

int DescriptorOfPath(const std::string& path) {
    if (!path.starts_with(kDescriptorFolder))
        return -1;
    const std::size_t start = kDescriptorFolder.size();
    const std::size_t end = path.find('/', start);
    const std::string digits = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // At most nine digits keeps stoi within int; "/proc/self/fd/12/x" gives 12.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoi(digits);
}

FolderHandle::~FolderHandle() {
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace platform

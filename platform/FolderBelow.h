#pragma once
// Opening what lies below a folder without following links. The folder itself is opened as it is
// named (whoever chose that path chose its links too); every level below it is opened one at a
// time, never through a symbolic link and never as anything but a folder, so an entry that someone
// else may replace in a shared folder cannot send a reader or a writer elsewhere. Files are opened
// as regular files only: a link, a FIFO, a device or a socket is refused at once instead of being
// followed or waited for.

#include <cerrno>
#include <string>

namespace platform {

// The errno of OpenRegularFileAt for an entry that is no regular file (a FIFO, a device, a socket,
// a folder).
constexpr int kNotARegularFile = EINVAL;

// Opens base + relative as a folder (O_DIRECTORY, close-on-exec): base as named, then each level of
// relative ("a/b", "" for base itself) without following a link. The descriptor, or -1 with errno:
// ELOOP for a level that is a link, ENOTDIR for one that is no folder.
int OpenFolderBelow(const std::string& base, const std::string& relative);

// Opens the folder that holds path, as OpenFolderBelow(base, the levels between base and the file)
// when path lies below base (base ending in '/'), else the folder as named. name receives the
// file's own name. The descriptor, or -1 with errno.
int OpenFolderOf(const std::string& path, const std::string& base, std::string& name);

// Opens name in the folder (a descriptor) with the open flags given (O_CREAT, O_APPEND, ... ; the
// access mode), only as a regular file: never through a link (ELOOP), never waiting for a FIFO or a
// device (what is seen to be something else is not opened at all; the rest is opened non-blocking,
// which is cleared once fstat shows a regular file; anything else is closed and gives
// kNotARegularFile). The descriptor (close-on-exec), or -1 with errno.
int OpenRegularFileAt(int folder, const std::string& name, int flags, unsigned permissions = 0600);

// The same for a character device (such as /dev/null), opened for writing only: anything else,
// a link too, is refused (kNotARegularFile, ELOOP) and nothing is waited for.
int OpenDeviceAt(int folder, const std::string& name);

// The path that reaches name in the folder (or the file) fd is open on, through the descriptor
// itself ("/proc/self/fd/N/name"): whatever replaces a level of the folder's own path, it names an
// entry of that very folder. For a program we start (platform/ChildProcess.h keeps the descriptor
// open for it under the same number); in our own code the *at calls do the same.
std::string DescriptorPath(int fd, const std::string& name = {});

// The descriptor a path of DescriptorPath's form goes through; -1 for any other path.
int DescriptorOfPath(const std::string& path);

// A descriptor (a folder's, or a file's kept for a while) closed when it goes.
class FolderHandle {
public:
    explicit FolderHandle(int fd) : m_fd(fd) {}
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    int Fd() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

} // namespace platform

#include "platform/AtomicFile.h"

#include "platform/ExclusiveFile.h"
#include "platform/FitFileName.h"
#include "platform/FolderBelow.h"
#include "platform/NewEntryModes.h"
#include "platform/PathTurnLock.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Syncs the file written aside under name, when it is still the one this process made there: a
// regular file of this process's user with no other name. Whoever else may write in the folder can
// put something else at that name meanwhile (a FIFO, which is then not waited for; a link; a file of
// its own): that is refused (EINVAL), never put in place as the file written.
bool SyncFile(int folder, const std::string& name) {
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool written =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_uid == ::geteuid();
    const bool synced = written && ::fsync(fd) == 0;
    const int error = written ? errno : EINVAL;
    const bool closed = ::close(fd) == 0;
    errno = error;
    return closed && synced;
}

// Whether name in the folder is a regular file of this process's user, without another name, with
// exactly these permissions and bytes: replacing it would change nothing.
bool HoldsAlready(int folder, const std::string& name, const std::string& bytes, unsigned permissions) {
    const int fd = OpenRegularFileAt(folder, name, O_RDONLY);
    if (fd < 0)
        return false;
    struct stat info {};
    bool same = ::fstat(fd, &info) == 0 && info.st_nlink == 1 && info.st_uid == ::geteuid() &&
                (info.st_mode & 07777) == permissions && info.st_size == static_cast<off_t>(bytes.size());
    char buffer[65536];
    std::size_t compared = 0;
    while (same) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            same = got == 0 && compared == bytes.size();
            break;
        }
        const auto count = static_cast<std::size_t>(got);
        same = count <= bytes.size() - compared && bytes.compare(compared, count, buffer, count) == 0;
        compared += count;
    }
    ::close(fd);
    return same;
}

// A number nobody else can foresee: a name made of it cannot have been taken before.
unsigned long long RandomNumber() {
    unsigned long long number = 0;
    if (::getrandom(&number, sizeof number, 0) == static_cast<ssize_t>(sizeof number))
        return number;
    // Without the system's random source (never on a kernel this runs on): the clock and a count.
    static std::atomic<unsigned long long> counter{0};
    return static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) *
               1000003u +
           ++counter;
}

std::string LastPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string AsideName(const std::string& path) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%llu", static_cast<long>(::getpid()), RandomNumber());
    std::filesystem::path temp(path);
    // Appended in place: a literal put before a temporary string makes the compiler see an
    // overlapping copy (-Wrestrict) where there is none.
    std::string name = ".";
    name += FitFileName(temp.filename().string(), suffix, kMaxFileNameBytes - 1);
    temp.replace_filename(name);
    return temp.string();
}

bool CreateUnderAsideName(const std::string& path, std::string& temporary,
                          const std::function<bool(const std::string&)>& create) {
    for (int attempt = 0; attempt < kAsideNameAttempts; ++attempt) {
        temporary = LastPart(AsideName(path));
        if (create(temporary))
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

int CreateAsideFile(int folder, const std::string& path, std::string& temporary, unsigned permissions) {
    if (LastPart(path).empty()) {
        errno = EISDIR;
        return -1;
    }
    int fd = -1;
    if (!CreateUnderAsideName(path, temporary, [&](const std::string& name) {
            fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          permissions);
            return fd >= 0;
        }))
        return -1;
    // Exactly the permissions asked for, whatever the umask.
    if (::fchmod(fd, permissions) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlinkat(folder, temporary.c_str(), 0);
        errno = error;
        return -1;
    }
    return fd;
}

bool PutAsideFileInPlace(const std::string& temporary, const std::string& path) {
    const FolderHandle folder(OpenFolderBelow(std::filesystem::path(path).parent_path().string(), ""));
    if (folder.IsOpen())
        return PutAsideFileInPlace(folder.Fd(), LastPart(temporary), LastPart(path));
    const int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    return false;
}

bool PutAsideFileInPlace(int folder, const std::string& temporary, const std::string& name) {
    if (SyncFile(folder, temporary) && MoveIntoPlaceAt(folder, temporary, folder, name, true))
        return true;
    const int error = errno;
    ::unlinkat(folder, temporary.c_str(), 0);
    errno = error;
    return false;
}

bool ReplaceFile(const std::string& path, const std::string& bytes) {
    return ReplaceFile(path, bytes, NewEntryModesBeside(path).file);
}

bool ReplaceFile(const std::string& path, const std::string& bytes, unsigned permissions) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const FolderHandle folder(OpenFolderBelow(parent.string(), ""));
    return folder.IsOpen() && ReplaceFileIn(folder.Fd(), path, bytes, permissions);
}

bool ReplaceFileIn(int folder, const std::string& path, const std::string& bytes, unsigned permissions) {
    PathTurnLock turn(path);
    const std::string name = LastPart(path);
    if (name.empty()) {
        errno = EISDIR;
        return false;
    }
    if (HoldsAlready(folder, name, bytes, permissions))
        return true;
    // Created here, never taken over from anyone.
    std::string temporary;
    ExclusiveFile file;
    if (!CreateUnderAsideName(path, temporary, [&](const std::string& aside) {
            return file.OpenIn(folder, aside, ExclusiveFile::Mode::CreateNew, permissions);
        }))
        return false;
    bool ok = true;
    // Exactly the permissions asked for, whatever the umask.
    ok = file.SetPermissions(permissions) && file.Write(bytes) && file.Sync();
    ok = file.CloseChecked() && ok;
    if (ok && ::renameat(folder, temporary.c_str(), folder, name.c_str()) == 0) {
        ::fsync(folder);
        return true;
    }
    const int error = errno;
    ::unlinkat(folder, temporary.c_str(), 0);
    errno = error;
    return false;
}

bool MoveIntoPlaceAt(int fromFolder, const std::string& temporary, int toFolder, const std::string& name,
                     bool replace) {
    if (replace) {
        if (::renameat(fromFolder, temporary.c_str(), toFolder, name.c_str()) != 0)
            return false;
    } else if (::renameat2(fromFolder, temporary.c_str(), toFolder, name.c_str(), RENAME_NOREPLACE) != 0) {
        // File systems without the flag: a hard link is made only where no name is, too.
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        if (::linkat(fromFolder, temporary.c_str(), toFolder, name.c_str(), 0) != 0)
            return false;
        ::unlinkat(fromFolder, temporary.c_str(), 0);
    }
    ::fsync(toFolder);
    return true;
}

bool CreateFolder(const std::string& path) {
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return CreateFolder(path, NewEntryModesBeside(folder).folder);
}

bool CreateFolder(const std::string& path, unsigned permissions) {
    if (::mkdir(path.c_str(), 0700) == 0) {
        // Made here a moment ago: the bits asked for, which the umask may have cut (never through a
        // link put in its place since).
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const bool set = fd >= 0 && ::fchmod(fd, permissions) == 0;
        if (fd >= 0)
            ::close(fd);
        return set;
    }
    struct stat st {};
    return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolderPath(const std::string& path) {
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        CreateFolder(path.substr(0, at));
    return CreateFolder(path);
}

} // namespace platform

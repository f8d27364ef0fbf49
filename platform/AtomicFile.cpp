#include "platform/AtomicFile.h"

#include "platform/ExclusiveFile.h"
#include "platform/PathTurnLock.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Makes a finished rename survive a power cut; a folder that cannot be synced changes nothing.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string TemporaryNameFor(const std::filesystem::path& target) {
    static std::atomic<unsigned long> counter{0};
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%lu", static_cast<long>(::getpid()), ++counter);
    std::filesystem::path temp = target;
    temp.replace_filename("." + target.filename().string() + suffix);
    return temp.string();
}

} // namespace

bool ReplaceFile(const std::string& path, const std::string& bytes, unsigned permissions) {
    std::filesystem::path target(path);
    if (target.filename().empty())
        return false;
    PathTurnLock turn(path);
    std::string temp = TemporaryNameFor(target);
    // Created here, never taken over from anyone, with exactly the permissions asked for.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, permissions) == 0;
    ::close(fd);
    ExclusiveFile file;
    ok = ok && file.Open(temp, ExclusiveFile::Mode::ReadWrite) && file.Write(bytes) && file.Sync();
    ok = file.CloseChecked() && ok;
    if (!ok || !MoveIntoPlace(temp, path, true)) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool MoveIntoPlace(const std::string& temporary, const std::string& path, bool replace) {
    if (replace) {
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            return false;
    } else if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
        // File systems without the flag: a hard link is made only where no name is, too.
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        if (::link(temporary.c_str(), path.c_str()) != 0)
            return false;
        ::unlink(temporary.c_str());
    }
    SyncFolder(std::filesystem::path(path).parent_path());
    return true;
}

bool CreateFolder(const std::string& path, unsigned permissions) {
    if (::mkdir(path.c_str(), permissions) == 0)
        return true;
    struct stat st {};
    return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolderPath(const std::string& path) {
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        ::mkdir(path.substr(0, at).c_str(), 0700);
    return CreateFolder(path);
}

} // namespace platform

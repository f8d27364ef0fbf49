#include "legacy/RewriteInCurrentFormat.h"

#include "model/DataFileFrame.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Copies the file to path + ".bak", which must not exist yet; a copy that fails is removed.
bool KeepBackupCopy(const std::string& path) {
    std::string bytes;
    if (!ReadDataFileBytes(path, bytes))
        return false;
    const std::string backup = path + ".bak";
    const int fd = ::open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) == 0 && written)
        return true;
    ::unlink(backup.c_str());
    return false;
}

} // namespace

bool RewriteInCurrentFormat(const std::string& path, bool read, const std::function<int()>& save,
                            IfMissing ifMissing) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return !ec && ifMissing == IfMissing::kCreate && save() == 1;
    std::uint32_t signature = 0;
    if (!read || !ReadDataFileSignature(path, signature) || signature == kDataFileSignature)
        return false;
    return KeepBackupCopy(path) && save() == 1;
}

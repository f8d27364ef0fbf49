#include "mysql/SslFileCopies.h"

#include "platform/FolderBelow.h"
#include "platform/ReadRest.h"
#include "platform/TrustedPath.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// A memory file of this process holding bytes, sealed so that it keeps them; -1 with errno.
int SealedMemoryFile(const std::string& bytes) {
    const int fd = ::memfd_create("dorvane-ssl", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return -1;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            errno = error;
            return -1;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

std::string Reason(int error) {
    if (error == platform::kNotARegularFile)
        return "it is not a regular file";
    if (error == EFBIG)
        return "it holds more than " + std::to_string(kMostSslFileBytes) + " bytes";
    return std::strerror(error);
}

} // namespace

SslFileCopies::~SslFileCopies() {
    for (Copy* copy : {&m_key, &m_cert, &m_ca})
        if (copy->fd >= 0)
            ::close(copy->fd);
}

bool SslFileCopies::Take(const SSSLOptions& options, std::string& problem) {
    const std::pair<const std::string&, Copy&> files[] = {
        {options.KEY_FILE, m_key}, {options.CERT_FILE, m_cert}, {options.CA_FILE, m_ca}};
    for (const auto& [named, copy] : files) {
        if (named.empty())
            continue;
        if (std::string reason = TakeFile(named, copy); !reason.empty()) {
            problem = "the SSL file " + named + " cannot be used: " + reason;
            return false;
        }
    }
    return true;
}

std::string SslFileCopies::TakeFile(const std::string& named, Copy& copy) {
    std::string refusedLink;
    const platform::FolderHandle file(platform::OpenTrustedFile(named, refusedLink));
    if (!refusedLink.empty())
        return "it lies behind the link " + refusedLink + ", which another account owns or may replace";
    if (!file.IsOpen())
        return Reason(errno);
    std::string bytes;
    if (!platform::ReadRest(file.Fd(), bytes, kMostSslFileBytes))
        return Reason(errno);
    copy.fd = SealedMemoryFile(bytes);
    if (copy.fd < 0)
        return Reason(errno);
    copy.path = platform::DescriptorPath(copy.fd);
    return {};
}

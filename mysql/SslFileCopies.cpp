/*
 * Copies the SSL files named in the options to places the client library can open without touching
 * the named files again. Take passes the key, certificate and authority files to TakeFile, which
 * reads each one with ReadFile into a sealed memory file. It then passes the authority folder to
 * TakeFolder, which lists it, reads every entry that is not a folder in the same way, and writes
 * it into a new private temporary folder. The library gets paths built from the descriptors, so
 * those descriptors and m_caFolder have to stay open while the library may use them.
 */
#include "mysql/SslFileCopies.h"

#include "platform/FolderBelow.h"
#include "platform/ReadRest.h"
#include "platform/TrustedPath.h"
#include "platform/WholeWrite.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// A memory file of this process holding bytes, sealed so that it keeps them; -1 with errno.
int SealedMemoryFile(const std::string& bytes) {
    // MFD_ALLOW_SEALING is needed for the F_ADD_SEALS call below. MFD_CLOEXEC keeps the descriptor
    // out of programs this process starts.
    const int fd = ::memfd_create("dorvane-ssl", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return -1;
    if (!platform::WriteWhole(fd, bytes.data(), bytes.size())) {
        // errno is saved before close, which may change it, so the caller reports the error of the
        // write.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    // After these seals the size and bytes can no longer change, and F_SEAL_SEAL stops any seal
    // from being removed.
    if (::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// A new private file name in the folder holding bytes; false with errno.
bool WriteNewFileAt(int folder, const std::string& name, const std::string& bytes) {
    // O_EXCL and O_NOFOLLOW make the open fail on a name that already exists or is a link; 0600
    // gives access to the owner alone.
    const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (!platform::WriteWhole(fd, bytes.data(), bytes.size())) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    return ::close(fd) == 0;
}

// The names in the folder (a descriptor), but "." and ".."; false with errno.
bool ListFolderEntries(int folder, std::vector<std::string>& names) {
    // A second descriptor of the folder is opened for fdopendir, because closedir closes the
    // descriptor it is given and the caller's must stay open.
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        const int error = errno;
        if (listed >= 0)
            ::close(listed);
        errno = error;
        return false;
    }
    // errno is cleared so that the end of the listing, where readdir returns null and leaves errno
    // alone, can be told from a failure.
    errno = 0;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
        // A folder with more entries than any folder of certificates is refused by its count (its
        // subfolders too: a list cut short would leave certificates out without a word).
        if (names.size() > static_cast<std::size_t>(kMostSslFolderFiles) * 2) {
            ::closedir(entries);
            // This bound is twice kMostSslFolderFiles (20000 names) because subfolders count here;
            // TakeFolder applies the exact limit to files.
            errno = EMFILE;
            return false;
        }
    }
    const int error = errno;
    ::closedir(entries);
    errno = error;
    return error == 0;
}

std::string Reason(int error) {
    if (error == platform::kNotARegularFile)
        return "it is not a regular file";
    if (error == EFBIG)
        return "it holds more than " + std::to_string(kMostSslFileBytes) + " bytes";
    if (error == EMFILE)
        return "it holds more than " + std::to_string(kMostSslFolderFiles) + " files";
    return std::strerror(error);
}

// Reads the named file as the class comment says, at most `most` bytes, into bytes; "" or the
// problem.
std::string ReadFile(const std::string& named, std::int64_t most, std::string& bytes) {
    std::string refusedLink;
    // A non-empty refusedLink means the walk stopped at a link and did not open the file; the
    // problem names that link.
    const platform::FolderHandle file(platform::OpenTrustedFile(named, refusedLink));
    if (!refusedLink.empty())
        return "it lies behind the link " + refusedLink + ", which another account owns or may replace";
    // The text of the problem comes from errno through Reason; reading more than most bytes fails,
    // so the size limit holds.
    if (!file.IsOpen() || !platform::ReadRest(file.Fd(), bytes, most))
        return Reason(errno);
    return {};
}

} // namespace

SslFileCopies::~SslFileCopies() {
    // Only the three memory files are closed here; m_caFolder goes with its unique_ptr.
    for (Copy* copy : {&m_key, &m_cert, &m_ca})
        if (copy->fd >= 0)
            ::close(copy->fd);
}

bool SslFileCopies::Take(const SSSLOptions& options, std::string& problem) {
    // Files are taken in the order key, certificate, CA, so the problem names the first one that
    // fails. A file not named keeps fd -1, and its accessor then returns nullptr.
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
    if (!options.CA_PATH.empty()) {
        std::string failed;
        if (std::string reason = TakeFolder(options.CA_PATH, failed); !reason.empty()) {
            problem =
                "the SSL file " + (failed.empty() ? options.CA_PATH : failed) + " cannot be used: " + reason;
            return false;
        }
    }
    return true;
}

std::string SslFileCopies::TakeFolder(const std::string& named, std::string& failed) {
    std::string refusedLink;
    const platform::FolderHandle folder(platform::OpenTrustedFolder(named, refusedLink));
    if (!refusedLink.empty())
        return "it lies behind the link " + refusedLink + ", which another account owns or may replace";
    if (!folder.IsOpen())
        return Reason(errno);
    std::vector<std::string> names;
    if (!ListFolderEntries(folder.Fd(), names))
        return Reason(errno);
    // The copies stay in a local until every file is written and move into m_caFolder only on
    // success, so a failure leaves m_caFolder as it was.
    auto copies = std::make_unique<platform::TemporaryFolder>();
    if (!copies->Create({""}, "dorvane-ssl-"))
        return "no private folder for its copies can be made: " + Reason(errno);
    // The trailing slash makes failed read as folder/name.
    const std::string base = named.ends_with('/') ? named : named + "/";
    // One budget serves the whole folder. Example: a first file of 10 MiB leaves 6 MiB, so a
    // second file of 7 MiB fails, and failed is cleared so the folder takes the blame.
    std::int64_t bytesLeft = kMostSslFileBytes;
    int files = 0;
    for (const std::string& name : names) {
        struct stat entry {};
        // The library looks at no subfolder.
        if (::fstatat(folder.Fd(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(entry.st_mode))
            continue;
        failed = base + name;
        // Only entries that are not folders count, so the 10001st file refuses the folder.
        if (++files > kMostSslFolderFiles) {
            failed.clear();
            return Reason(EMFILE);
        }
        std::string bytes;
        if (std::string reason = ReadFile(failed, bytesLeft, bytes); !reason.empty()) {
            // What is too much is the folder's files together.
            if (reason == Reason(EFBIG))
                failed.clear();
            return reason;
        }
        bytesLeft -= static_cast<std::int64_t>(bytes.size());
        // The copy keeps the entry's name because the library opens the files in the folder by
        // name.
        if (!WriteNewFileAt(copies->Fd(), name, bytes))
            return "its copy cannot be written: " + Reason(errno);
    }
    failed.clear();
    m_caFolder = std::move(copies);
    m_caPath = platform::DescriptorPath(m_caFolder->Fd());
    return {};
}

std::string SslFileCopies::TakeFile(const std::string& named, Copy& copy) {
    std::string bytes;
    if (std::string reason = ReadFile(named, kMostSslFileBytes, bytes); !reason.empty())
        return reason;
    // When sealing fails the fd stays -1, so the file still reads as not taken.
    copy.fd = SealedMemoryFile(bytes);
    if (copy.fd < 0)
        return Reason(errno);
    copy.path = platform::DescriptorPath(copy.fd);
    return {};
}

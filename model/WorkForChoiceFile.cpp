/*
 * Stores the account's work-for choice as a 4-byte little-endian integer in allusers.dat inside
 * its configuration folder. The reader opens the folder as a descriptor through the platform
 * helpers, then opens the file relative to it. It accepts the file only when it is owned by the
 * effective user, not writable by group or others, and exactly 4 bytes long; any failure reads as
 * 0. The writer opens the folder the same way, encodes the value and replaces the file whole with
 * mode 0600.
 */
#include "model/WorkForChoiceFile.h"

#include "platform/AtomicFile.h"
#include "platform/FolderBelow.h"
#include "platform/TrustedPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kChoiceFileName = "allusers.dat";
constexpr off_t kChoiceSize = 4;

// Whether the entry (its stat data) belongs to this process's user.
bool IsOurs(const struct stat& info) {
    return info.st_uid == ::geteuid();
}

} // namespace

std::string WorkForChoiceFileIn(const std::string& configFolder) {
    return configFolder + kChoiceFileName;
}

std::int32_t ReadWorkForChoice(const std::string& configFolder) {
    std::string refusedLink;
    const platform::FolderHandle folder(
        platform::KeptWhenOwnFolder(platform::OpenTrustedFolder(configFolder, refusedLink)));
    if (!folder.IsOpen())
        return 0;
    const platform::FolderHandle file(platform::OpenRegularFileAt(folder.Fd(), kChoiceFileName, O_RDONLY));
    struct stat info {};
    // 022 masks the group and other write bits: mode 0644 passes, while 0664 gives 0.
    if (!file.IsOpen() || ::fstat(file.Fd(), &info) != 0 || !IsOurs(info) || (info.st_mode & 022) != 0 ||
        info.st_size != kChoiceSize)
        return 0;
    unsigned char bytes[4];
    std::size_t read = 0;
    // read may return fewer bytes than asked, so it loops. A zero or error return before 4 bytes
    // gives 0.
    while (read < sizeof bytes) {
        const ssize_t got = ::read(file.Fd(), bytes + read, sizeof bytes - read);
        if (got <= 0)
            return 0;
        read += static_cast<std::size_t>(got);
    }
    // Byte 0 is the lowest, so bytes 01 00 00 00 give 1. Converting back to int32 keeps the bit
    // pattern, so negative values come back as written.
    return static_cast<std::int32_t>(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                     std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24);
}

bool WriteWorkForChoice(const std::string& configFolder, std::int32_t workForUser) {
    std::string refusedLink, movable;
    const platform::FolderHandle folder(
        platform::KeptWhenOwnFolder(platform::OpenUnmovableFolder(configFolder, refusedLink, movable)));
    if (!folder.IsOpen())
        return false;
    const auto value = static_cast<std::uint32_t>(workForUser);
    // Uses the same little-endian order as the reader: 1 becomes the bytes 1, 0, 0, 0.
    const std::string bytes{char(value & 0xFF), char(value >> 8 & 0xFF), char(value >> 16 & 0xFF),
                            char(value >> 24 & 0xFF)};
    return platform::ReplaceFileIn(folder.Fd(), WorkForChoiceFileIn(configFolder), bytes, 0600);
}

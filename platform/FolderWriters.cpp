#include "platform/FolderWriters.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The entries of a POSIX access list as the kernel keeps it in its extended attribute.
constexpr std::uint32_t kListVersion = 2;
constexpr std::uint16_t kUserObject = 0x01, kUser = 0x02, kGroupObject = 0x04, kGroup = 0x08, kMask = 0x10,
                        kOther = 0x20;
constexpr std::uint16_t kWrite = 0x02;

struct ListEntry {
    std::uint16_t tag;
    std::uint16_t permissions;
};

// The attribute's value of the folder; false when it has none. Unknown when it cannot be read.
bool ReadList(int folder, const char* name, std::string& value, bool& unknown) {
    unknown = false;
    // An O_PATH descriptor has no attributes to read: the folder is opened again from it.
    const int readable = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int fd = readable >= 0 ? readable : folder;
    for (int tries = 0; tries < 4; ++tries) {
        const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size < 0) {
            unknown = errno != ENODATA && errno != ENOTSUP;
            break;
        }
        value.resize(static_cast<std::size_t>(size));
        const ssize_t read = ::fgetxattr(fd, name, value.data(), value.size());
        if (read >= 0) {
            value.resize(static_cast<std::size_t>(read));
            break;
        }
        unknown = errno != ERANGE; // grew meanwhile: asked again
    }
    if (readable >= 0)
        ::close(readable);
    return !value.empty() || unknown;
}

} // namespace

void AddAccessListWriters(const void* value, std::size_t size, bool defaultList, FolderWriters& writers) {
    const auto* bytes = static_cast<const unsigned char*>(value);
    std::uint32_t version = 0;
    if (size < sizeof version || (size - sizeof version) % 8 != 0) {
        writers.namedMayWrite = true;
        return;
    }
    std::memcpy(&version, bytes, sizeof version);
    if (version != kListVersion) {
        writers.namedMayWrite = true;
        return;
    }
    bool maskWrites = true, groupWrites = false, othersWrite = false, namedWrite = false;
    for (std::size_t at = sizeof version; at < size; at += 8) {
        ListEntry entry{};
        std::memcpy(&entry.tag, bytes + at, sizeof entry.tag);
        std::memcpy(&entry.permissions, bytes + at + 2, sizeof entry.permissions);
        const bool writes = (entry.permissions & kWrite) != 0;
        switch (entry.tag) {
        case kUserObject:
            break;
        case kUser:
        case kGroup:
            namedWrite = namedWrite || writes;
            break;
        case kGroupObject:
            groupWrites = writes;
            break;
        case kMask:
            maskWrites = writes;
            break;
        case kOther:
            othersWrite = writes;
            break;
        default:
            namedWrite = true; // an entry of a kind not known here
            break;
        }
    }
    if (defaultList) {
        // What is made in the folder takes these entries (within the modes it is made with).
        writers.groupMayWrite = writers.groupMayWrite || groupWrites;
        writers.othersMayWrite = writers.othersMayWrite || othersWrite;
        writers.namedMayWrite = writers.namedMayWrite || namedWrite;
        return;
    }
    writers.groupMayWrite = groupWrites && maskWrites;
    writers.othersMayWrite = othersWrite;
    writers.namedMayWrite = writers.namedMayWrite || (namedWrite && maskWrites);
}

bool OnlyTheOwnerIsIn(gid_t group, uid_t owner) {
    std::vector<char> buffer(16384);
    struct group entry {};
    struct group* found = nullptr;
    if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    struct passwd ownerEntry {};
    struct passwd* ownerFound = nullptr;
    std::vector<char> ownerBuffer(16384);
    if (::getpwuid_r(owner, &ownerEntry, ownerBuffer.data(), ownerBuffer.size(), &ownerFound) != 0 ||
        !ownerFound)
        return false;
    for (char** member = found->gr_mem; *member; ++member)
        if (std::strcmp(*member, ownerFound->pw_name) != 0)
            return false;
    // Every account whose own group it is belongs to it too. The accounts are read one by one (the
    // system's list has no other way); an error while reading counts as another member.
    bool alone = true;
    ::setpwent();
    for (;;) {
        struct passwd account {};
        struct passwd* next = nullptr;
        std::vector<char> accountBuffer(16384);
        const int error = ::getpwent_r(&account, accountBuffer.data(), accountBuffer.size(), &next);
        if (error == ENOENT || (error == 0 && !next))
            break;
        if (error != 0) {
            alone = false;
            break;
        }
        if (account.pw_gid == group && account.pw_uid != owner) {
            alone = false;
            break;
        }
    }
    ::endpwent();
    return alone;
}

bool ReadFolderWriters(int folder, FolderWriters& writers) {
    struct stat info {};
    if (::fstat(folder, &info) != 0)
        return false;
    writers = {};
    writers.owner = info.st_uid;
    writers.group = info.st_gid;
    writers.groupMayWrite = (info.st_mode & S_IWGRP) != 0;
    writers.othersMayWrite = (info.st_mode & S_IWOTH) != 0;
    for (const bool defaultList : {false, true}) {
        std::string value;
        bool unknown = false;
        if (!ReadList(folder, defaultList ? "system.posix_acl_default" : "system.posix_acl_access", value,
                      unknown))
            continue;
        if (unknown)
            writers.namedMayWrite = true;
        else
            AddAccessListWriters(value.data(), value.size(), defaultList, writers);
    }
    // A user's own group (the group of the user's name that only the user is in, which a umask of
    // 002 leaves able to write what the user makes) lets no other account write.
    if (writers.groupMayWrite && OnlyTheOwnerIsIn(writers.group, writers.owner))
        writers.groupMayWrite = false;
    return true;
}

} // namespace platform

#include "platform/FolderWriters.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <mutex>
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

// The attribute's value of the entry; false when it has none. Unknown when it cannot be read.
bool ReadList(int entry, const char* name, std::string& value, bool& unknown) {
    unknown = false;
    // An O_PATH descriptor has no attributes to read: a folder is opened again from it, any other
    // entry, and a folder this account may only pass through, is looked at through the descriptor's
    // own name, which opens nothing (no FIFO waits).
    const int readable = ::openat(entry, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::string byName = "/proc/self/fd/" + std::to_string(entry);
    const auto get = [&](void* into, std::size_t size) {
        return readable >= 0 ? ::fgetxattr(readable, name, into, size)
                             : ::getxattr(byName.c_str(), name, into, size);
    };
    for (int tries = 0; tries < 4; ++tries) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0) {
            unknown = errno != ENODATA && errno != ENOTSUP;
            break;
        }
        value.resize(static_cast<std::size_t>(size));
        const ssize_t read = get(value.data(), value.size());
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

// The user entry of uid; false when the system does not know it.
bool UserEntry(uid_t uid, struct passwd& entry, std::vector<char>& buffer) {
    struct passwd* found = nullptr;
    return ::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found;
}

// True when an entry did not fit the buffer (ERANGE) and the buffer was made larger for it, up to
// 16 MiB (a group that names every account of a large system).
bool GrownFor(int error, std::vector<char>& buffer) {
    constexpr std::size_t kLargest = std::size_t{16} << 20;
    if (error != ERANGE || buffer.size() >= kLargest)
        return false;
    buffer.resize(buffer.size() * 2);
    return true;
}

// True when every account whose own group is group is the owner; an error while reading the
// accounts counts as another one.
bool OnlyTheOwnerHasItAsOwnGroup(gid_t group, uid_t owner) {
    bool alone = true;
    std::vector<char> buffer(16384);
    ::setpwent();
    for (;;) {
        struct passwd account {};
        struct passwd* next = nullptr;
        const int error = ::getpwent_r(&account, buffer.data(), buffer.size(), &next);
        if (error == ENOENT || (error == 0 && !next))
            break;
        if (GrownFor(error, buffer))
            continue; // the same entry again, in a larger buffer
        if (error != 0 || (account.pw_gid == group && account.pw_uid != owner)) {
            alone = false;
            break;
        }
    }
    ::endpwent();
    return alone;
}

// True when every entry of the group database with that gid (a system may list one gid on several
// lines, each adding members) has the owner's name and names no member but the owner, and there is
// one; an error while reading counts as another entry.
bool EveryEntryOfTheGroupIsTheOwners(gid_t group, const char* ownerName) {
    bool seen = false, alone = true;
    std::vector<char> buffer(65536);
    ::setgrent();
    for (;;) {
        struct group entry {};
        struct group* next = nullptr;
        const int error = ::getgrent_r(&entry, buffer.data(), buffer.size(), &next);
        if (error == ENOENT || (error == 0 && !next))
            break;
        if (GrownFor(error, buffer))
            continue;
        if (error != 0) {
            alone = false;
            break;
        }
        if (entry.gr_gid != group)
            continue;
        seen = true;
        if (std::strcmp(entry.gr_name, ownerName) != 0) {
            alone = false;
            break;
        }
        for (char** member = entry.gr_mem; *member; ++member)
            if (std::strcmp(*member, ownerName) != 0)
                alone = false;
        if (!alone)
            break;
    }
    ::endgrent();
    return seen && alone;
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
    // Only the form a system gives a user's own group is taken: the owner's own group, of the
    // owner's name. Every line of the group database with that gid is read, as are the accounts, but
    // what cannot be listed stays out of reach (a source that answers a gid asked for but lists no
    // entries, a group password in gshadow that lets whoever knows it take the group): a group of
    // another name or another account's could be joined that way, the owner's own seldom is.
    struct passwd ownerEntry {};
    std::vector<char> ownerBuffer(16384);
    if (!UserEntry(owner, ownerEntry, ownerBuffer) || ownerEntry.pw_gid != group)
        return false;
    const std::string ownerName = ownerEntry.pw_name;
    // The listing of each database is one stream for the whole process: two threads listing at once
    // would each skip what the other read.
    static std::mutex listing;
    const std::lock_guard<std::mutex> one(listing);
    return EveryEntryOfTheGroupIsTheOwners(group, ownerName.c_str()) &&
           OnlyTheOwnerHasItAsOwnGroup(group, owner);
}

bool ReadEntryWriters(int entry, FolderWriters& writers) {
    struct stat info {};
    if (::fstat(entry, &info) != 0)
        return false;
    writers = {};
    writers.owner = info.st_uid;
    writers.group = info.st_gid;
    if (S_ISLNK(info.st_mode))
        return true; // a link's modes are never used: it counts by its owner
    writers.groupMayWrite = (info.st_mode & S_IWGRP) != 0;
    writers.othersMayWrite = (info.st_mode & S_IWOTH) != 0;
    // Only a folder has a default list (what is made in it takes its entries).
    for (const bool defaultList : {false, true}) {
        std::string value;
        bool unknown = false;
        if ((defaultList && !S_ISDIR(info.st_mode)) ||
            !ReadList(entry, defaultList ? "system.posix_acl_default" : "system.posix_acl_access", value,
                      unknown))
            continue;
        if (unknown)
            writers.namedMayWrite = true;
        else
            AddAccessListWriters(value.data(), value.size(), defaultList, writers);
    }
    return true;
}

bool ReadFolderWriters(int folder, FolderWriters& writers) {
    if (!ReadEntryWriters(folder, writers))
        return false;
    // A user's own group (the group of the user's name that only the user is in, which a umask of
    // 002 leaves able to write what the user makes) lets no other account write.
    if (writers.groupMayWrite && OnlyTheOwnerIsIn(writers.group, writers.owner))
        writers.groupMayWrite = false;
    return true;
}

} // namespace platform

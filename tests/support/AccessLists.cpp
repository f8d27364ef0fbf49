/*
 * Builds the bytes of a POSIX access list by hand and stores them on a folder with setxattr. The
 * value is a version word followed by one fixed-size record per entry, in the order owner, named
 * user, owning group, mask, others.
 */
#include "support/AccessLists.h"

#include <cstdint>
#include <sys/xattr.h>

namespace testsupport {

bool LetAccountWrite(const std::string& folder, uid_t uid, bool defaultList) {
    struct Entry {
        std::uint16_t tag, permissions;
        std::uint32_t id;
    };
    constexpr std::uint32_t kVersion = 2, kNoId = 0xffffffff;
    // The owner, the named user, the owning group, the mask and everyone else.
    const Entry entries[] = {{0x01, 7, kNoId},
                             {0x02, 7, static_cast<std::uint32_t>(uid)},
                             {0x04, 0, kNoId},
                             {0x10, 7, kNoId},
                             {0x20, 0, kNoId}};
    // Each field is appended on its own, in the machine's byte order, so the struct's padding
    // never gets into the value. The mask of 7 keeps the named user's rwx in force.
    std::string value(reinterpret_cast<const char*>(&kVersion), sizeof kVersion);
    for (const Entry& entry : entries) {
        value.append(reinterpret_cast<const char*>(&entry.tag), sizeof entry.tag);
        value.append(reinterpret_cast<const char*>(&entry.permissions), sizeof entry.permissions);
        value.append(reinterpret_cast<const char*>(&entry.id), sizeof entry.id);
    }
    // Any failure of setxattr gives false, such as a file system without access lists.
    return ::setxattr(folder.c_str(), defaultList ? "system.posix_acl_default" : "system.posix_acl_access",
                      value.data(), value.size(), 0) == 0;
}

} // namespace testsupport

/*
 * Looks up the service's account by its fixed name in the system's user and group databases, and
 * puts accounts into the words messages use. The reentrant lookups fill a 4096-byte buffer on the
 * stack, and any lookup that fails, whatever the reason, reads as no such user or group.
 */
#include "platform/ServiceAccount.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace platform {

std::optional<Account> ServiceAccountOfSystem() {
    const passwd* service = ::getpwnam(kServiceAccountName);
    if (!service)
        return std::nullopt;
    // Both numbers are copied out of the library's record before the group lookup runs.
    const uid_t uid = service->pw_uid;
    const gid_t ownGroup = service->pw_gid;
    const group* named = ::getgrnam(kServiceAccountName);
    return Account{uid, named ? named->gr_gid : ownGroup};
}

bool IsServiceAccount(uid_t uid) {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    return ::getpwnam_r(kServiceAccountName, &entry, buffer, sizeof buffer, &found) == 0 && found &&
           found->pw_uid == uid;
}

std::string AccountWords(const Account& account) {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    const bool named = ::getpwuid_r(account.uid, &entry, buffer, sizeof buffer, &found) == 0 && found;
    return (named ? std::string(found->pw_name) + " " : std::string()) + "(uid " +
           std::to_string(account.uid) + ", gid " + std::to_string(account.gid) + ")";
}

std::string ProcessAccountWords() {
    return AccountWords({::geteuid(), ::getegid()});
}

bool ServiceGroupExists() {
    group entry{};
    group* found = nullptr;
    char buffer[4096];
    return ::getgrnam_r(kServiceAccountName, &entry, buffer, sizeof buffer, &found) == 0 && found;
}

} // namespace platform

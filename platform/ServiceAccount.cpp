#include "platform/ServiceAccount.h"

#include <grp.h>
#include <pwd.h>

namespace platform {

std::optional<Account> ServiceAccountOfSystem() {
    const passwd* service = ::getpwnam(kServiceAccountName);
    if (!service)
        return std::nullopt;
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

bool ServiceGroupExists() {
    group entry{};
    group* found = nullptr;
    char buffer[4096];
    return ::getgrnam_r(kServiceAccountName, &entry, buffer, sizeof buffer, &found) == 0 && found;
}

} // namespace platform

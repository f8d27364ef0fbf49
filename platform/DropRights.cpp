#include "platform/DropRights.h"

#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace platform {

Account NobodyAccount() {
    Account nobody{65534, 65534};
    if (const passwd* user = ::getpwnam("nobody")) {
        nobody.uid = user->pw_uid;
        nobody.gid = user->pw_gid;
    }
    return nobody;
}

bool DropRightsTo(const Account& account) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(account.gid, account.gid, account.gid) != 0 ||
        ::setresuid(account.uid, account.uid, account.uid) != 0)
        return false;
    if (::setuid(0) == 0 || ::geteuid() != account.uid || ::getegid() != account.gid) {
        errno = EPERM;
        return false;
    }
    return true;
}

} // namespace platform

#include "platform/DropRights.h"

#include "platform/ServiceAccount.h"

#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr uid_t kNobody = 65534;

std::string Numbers(const Account& account) {
    return "uid " + std::to_string(account.uid) + ", gid " + std::to_string(account.gid);
}

} // namespace

RunnerAccount AccountForRoot(gid_t folderGroup) {
    RunnerAccount taken;
    if (const passwd* service = ::getpwnam(kServiceAccountName)) {
        const group* named = ::getgrnam(kServiceAccountName);
        taken.account = {service->pw_uid, named ? named->gr_gid : service->pw_gid};
        taken.serviceAccount = true;
        taken.description = std::string(kServiceAccountName) + " (" + Numbers(taken.account) + ")";
        return taken;
    }
    Account nobody{kNobody, kNobody};
    if (const passwd* user = ::getpwnam("nobody"))
        nobody = {user->pw_uid, user->pw_gid};
    taken.account = {nobody.uid, folderGroup != 0 ? folderGroup : nobody.gid};
    taken.description = "nobody (uid " + std::to_string(taken.account.uid) +
                        ") with the group of the data folder (gid " + std::to_string(taken.account.gid) + ")";
    return taken;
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

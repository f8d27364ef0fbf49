/*
 * Decides which account root's service runs a data folder's tasks as, and switches the process to
 * that account. LendingFor holds the rule on who may write the folder; AccountForRoot turns its
 * verdict into an account with a description, or into a refusal sentence; IsAccountsOwnFolder
 * applies the same rule to one given account. EntryNotTheAccountsWords then looks through what the
 * folder holds, with FirstEntryNotOwnedAlone, for an entry that spoils the verdict. DropRightsTo
 * is the last step, taken once an account has been chosen.
 */
#include "platform/DropRights.h"

#include "platform/EntryNotOwnedAlone.h"
#include "platform/ServiceAccount.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr uid_t kNobody = 65534;

// Nobody's user and group come from the user database, or both fall back to kNobody when it has no
// "nobody" entry.
Account Nobody() {
    if (const passwd* user = ::getpwnam("nobody"))
        return {user->pw_uid, user->pw_gid};
    return {kNobody, kNobody};
}

// When the database has no entry, the number itself stands in for the name, as "gid 40002".
std::string GroupName(gid_t gid) {
    const group* named = ::getgrgid(gid);
    return named ? std::string(named->gr_name) : "gid " + std::to_string(gid);
}

std::string UserName(uid_t uid) {
    const passwd* user = ::getpwuid(uid);
    return user ? std::string(user->pw_name) : "uid " + std::to_string(uid);
}

// Who besides the owner may write the folder, in words: "its group ann", "every account", ...
std::string OtherWriters(const FolderWriters& writers) {
    std::string words;
    // Parts are joined with ", ", so a folder whose group and every account may write reads "its
    // group team, every account".
    const auto add = [&words](const std::string& part) { words += (words.empty() ? "" : ", ") + part; };
    if (writers.groupMayWrite)
        add("its group " + GroupName(writers.group));
    if (writers.othersMayWrite)
        add("every account");
    if (writers.namedMayWrite)
        add("the accounts its access lists name");
    return words;
}

} // namespace

// Worked cases: owner 0, group the service's gid, group-writable only: ServiceAccount; owner 1000
// writing alone: FolderOwner; owner 0 writing alone with another group: Refused, since no task
// runs as root.
Lending LendingFor(const FolderWriters& writers, bool allUsersFolder, const std::optional<Account>& service) {
    if (allUsersFolder)
        return Lending::ServiceAccount;
    const bool othersBesidesGroup = writers.othersMayWrite || writers.namedMayWrite;
    // The group may write here because that group is the service's own.
    if (service && (writers.owner == 0 || writers.owner == service->uid) && writers.group == service->gid &&
        !othersBesidesGroup)
        return Lending::ServiceAccount;
    if (!writers.OwnerAlone() || writers.owner == 0)
        return Lending::Refused;
    // A folder that only the service's user may write is lent as the service account, so its tasks
    // also get the service's group.
    return service && writers.owner == service->uid ? Lending::ServiceAccount : Lending::FolderOwner;
}

RunnerAccount AccountForRoot(const std::string& path, const FolderWriters& writers, bool allUsersFolder) {
    RunnerAccount taken;
    // Looked up once, so the verdict and the account taken both rest on the same answer.
    const std::optional<Account> service = ServiceAccountOfSystem();
    switch (LendingFor(writers, allUsersFolder, service)) {
    case Lending::ServiceAccount:
        taken.serviceAccount = true;
        if (service) {
            taken.account = *service;
            taken.description = AccountWords(taken.account);
            return taken;
        }
        // Reached only for the folder of all users when the system has no service account, because
        // every other ServiceAccount verdict needs a service. The folder's group is kept unless it
        // is root's, gid 0.
        taken.account = {Nobody().uid, writers.group != 0 ? writers.group : Nobody().gid};
        taken.description = "nobody (uid " + std::to_string(taken.account.uid) + ") with " +
                            (writers.group != 0 ? std::string("the group of the data folder")
                                                : "the group " + GroupName(taken.account.gid)) +
                            " (gid " + std::to_string(taken.account.gid) + ")";
        return taken;
    case Lending::FolderOwner: {
        const passwd* user = ::getpwuid(writers.owner);
        // The group is the owner's primary group from its user entry.
        taken.account = {writers.owner, user ? user->pw_gid : Nobody().gid};
        taken.description = AccountWords(taken.account);
        return taken;
    }
    case Lending::Refused:
        break;
    }
    taken.refusal =
        "root's service runs the tasks of a data folder as the one account that alone may write it, or "
        "as " +
        std::string(kServiceAccountName) + " those of the folder of all users and of a folder of root or " +
        kServiceAccountName + " and the group " + kServiceAccountName + " that no other account may write; " +
        path +
        (writers.OwnerAlone() ? std::string(" may be written by root alone, and no task runs as root")
                              : " " + FolderWritersWords(writers)) +
        ", so no task of it runs";
    return taken;
}

std::string FolderWritersWords(const FolderWriters& writers) {
    const std::string others = OtherWriters(writers);
    return "belongs to " + UserName(writers.owner) +
           (others.empty() ? "" : " and may be written by " + others);
}

// allUsersFolder is false, so the ServiceAccount verdict always comes with a service.
bool IsAccountsOwnFolder(const FolderWriters& writers, uid_t account, const std::optional<Account>& service) {
    switch (LendingFor(writers, false, service)) {
    case Lending::ServiceAccount:
        return service && account == service->uid;
    case Lending::FolderOwner:
        return account == writers.owner;
    case Lending::Refused:
        break;
    }
    return false;
}

std::string EntryNotTheAccountsWords(int folder, const std::string& path, const FolderWriters& writers,
                                     uid_t account, const std::optional<Account>& service) {
    // The service's account on a folder of the service's group is not judged by its entries.
    if (service && account == service->uid && writers.group == service->gid)
        return "";
    const EntryNotOwnedAlone failed = FirstEntryNotOwnedAlone(folder, account);
    if (failed.path.empty())
        return "";
    // A path of "." stands for the folder itself, which could not be read. path already ends in
    // '/', so an entry's path joins straight on.
    const std::string entry = path + (failed.path == "." ? std::string() : failed.path);
    if (failed.tooDeep)
        return entry + " lies " + std::to_string(kDeepestLevel) + " levels deep, where nothing is looked at";
    if (failed.error != 0)
        return entry + " cannot be looked at: " + std::strerror(failed.error);
    return entry + " " + FolderWritersWords(failed.writers);
}

bool DropRightsTo(const Account& account) {
    // The supplementary groups and the group are set first, because once setresuid gives up root
    // neither can be changed any more.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(account.gid, account.gid, account.gid) != 0 ||
        ::setresuid(account.uid, account.uid, account.uid) != 0)
        return false;
    // If setuid(0) succeeds, root could still be taken back. errno is set by hand because the
    // calls before it succeeded.
    if (::setuid(0) == 0 || ::geteuid() != account.uid || ::getegid() != account.gid) {
        errno = EPERM;
        return false;
    }
    return true;
}

} // namespace platform

#pragma once
// Giving up root's rights for good: a runner started as root (dvnsvc) never runs a task as root.
// Before it loads a task it takes the service account (ServiceAccount.h), whatever the data
// folder's modes, owners or access lists say, and every thread of the process goes on as it.

#include <string>
#include <sys/types.h>

namespace platform {

struct Account {
    uid_t uid = 0;
    gid_t gid = 0;
};

// The account a runner started as root takes.
struct RunnerAccount {
    Account account;
    // "dvnsvc (uid 998, gid 998)", or, without the service account on the system, "nobody (uid
    // 65534) with the group of the data folder (gid 40002)".
    std::string description;
    bool serviceAccount = false; // the system has the service account
};

// The user and group named kServiceAccountName when the system has that user; else "nobody" (65534
// when the system does not name it) with folderGroup, or nobody's own group when folderGroup is
// root's.
RunnerAccount AccountForRoot(gid_t folderGroup);

// Drops every supplementary group and takes the account's group and user as real, effective and
// saved ids, so root's rights cannot be taken back. False (errno set) when any step fails or root's
// user can still be taken afterwards.
bool DropRightsTo(const Account& account);

} // namespace platform

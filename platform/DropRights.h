#pragma once
// Giving up root's rights for good: a runner started as root (dvnsvc) never runs a task as root.
// Before it loads a task it takes an account that the data folder decides (AccountForRoot), and
// every thread of the process goes on as it.

#include "platform/FolderWriters.h"
#include "platform/ServiceAccount.h"

#include <optional>
#include <string>
#include <sys/types.h>

namespace platform {

// Which account root's service lends to the tasks of a data folder: the tasks run with its rights,
// so it is the account of those who may write the folder (and with it the task list).
enum class Lending {
    ServiceAccount, // the folder of all users, or one of root or the service's account and the
                    // service's group that no other account may write
    FolderOwner,    // one account alone may write the folder: its own, as its user unit would run
    Refused,        // any other folder: others may write it (its group, every account, an access
                    // list), or root alone may
};

// The rule on the folder's writers; service is the service's account (its user, and its group)
// when the system has it.
Lending LendingFor(const FolderWriters& writers, bool allUsersFolder, const std::optional<Account>& service);

// The account a runner started as root takes for a data folder.
struct RunnerAccount {
    Account account;
    // "dvnsvc (uid 998, gid 998)", "ann (uid 1000, gid 1000)", or, for the folder of all users
    // without the service account on the system, "nobody (uid 65534) with the group of the data
    // folder (gid 40002)" ("with the group nogroup (gid 65534)" when that group is root's).
    std::string description;
    bool serviceAccount = false; // the service's account (or nobody in its place) was taken
    // Why no account is lent (Lending::Refused), as a sentence; empty when one is.
    std::string refusal;
};

// The account for the data folder path (for the words), whose writers are those given: the
// service's account (on a system without it, for the folder of all users, "nobody" with the
// folder's group, or nobody's own group when that is root's), the folder's owner with the group of
// its user entry (nobody's group when it has none), or a refusal that says who may write it.
RunnerAccount AccountForRoot(const std::string& path, const FolderWriters& writers, bool allUsersFolder);

// Who may write a folder with these writers, in words: "belongs to ann and may be written by every
// account", "belongs to root and may be written by its group dvnsvc", "belongs to ann".
std::string FolderWritersWords(const FolderWriters& writers);

// Whether the tasks of a folder with these writers (not the folder of all users) are the account's own
// to run, as root's service lends them (AccountForRoot): the service's account on a folder of root
// or itself and its group that no other account may write, or the owner (not root) of a folder its
// owner alone may write. A folder other accounts may write is nobody's own: those who may write its
// task list would have the runner run their tasks with its rights.
// service as for LendingFor.
bool IsAccountsOwnFolder(const FolderWriters& writers, uid_t account, const std::optional<Account>& service);

// Why a folder IsAccountsOwnFolder (or root's service lends account) is not the account's own after
// all, by what it holds (EntryNotOwnedAlone.h): the first entry of another owner or that another
// account may write, in words ("/srv/d/tasks_pro.tsk belongs to ann", "/srv/d/Logs/ belongs to
// bob and may be written by its group team", "/srv/d/x cannot be looked at: ..."); "" when every
// entry is the account's alone. folder is the folder's descriptor, path its path (ending in '/'),
// writers its own. The service's account on a folder of the service's group holds what the
// group shares by design, and is not judged by it. service as for LendingFor.
std::string EntryNotTheAccountsWords(int folder, const std::string& path, const FolderWriters& writers,
                                     uid_t account, const std::optional<Account>& service);

// Drops every supplementary group and takes the account's group and user as real, effective and
// saved ids, so root's rights cannot be taken back. False (errno set) when any step fails or root's
// user can still be taken afterwards.
bool DropRightsTo(const Account& account);

} // namespace platform

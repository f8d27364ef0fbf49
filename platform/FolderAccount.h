#pragma once
// Which account a runner that runs as root takes for a folder it works in. Root never lends its
// rights to the accounts that may write the folder: when any account but root may write the folder
// or anything in it (it or an entry below it is owned by another account, or writable by a group
// other than root's or by everyone), whatever the folder holds (tasks, links) may come from them,
// so the runner goes on with their rights rather than root's: the folder's group and an
// unprivileged user, the folder's owner when that is not root, else "nobody".

#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// An entry's stat data (lstat: a link as itself).
struct EntryOwner {
    std::string path;
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t mode = 0; // st_mode
};

struct Account {
    uid_t uid = 0;
    gid_t gid = 0;
};

struct FolderAccount {
    bool drop = false;        // false: the runner keeps the rights it has
    Account account;          // the account to take when drop is set
    std::string writablePath; // the first entry another account may write, when drop is set
};

// The rule on the runner's effective uid and the entries (the folder itself first, then everything
// below it). A runner that is not root keeps its rights, and so does root for a folder that no other
// account may write. A group of gid 0 (root's own group) counts as root's; the mode of a link means
// nothing (only its owner counts). The folder's group 0 becomes nobody's group.
FolderAccount AccountForFolder(uid_t runner, const std::vector<EntryOwner>& entries, const Account& nobody);

// The folder and every entry below it, the folder first; links are listed and never followed. Empty
// when the folder cannot be looked at.
std::vector<EntryOwner> ReadFolderOwners(const std::string& folder);

} // namespace platform

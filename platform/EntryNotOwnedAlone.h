#pragma once
// What a data folder holds, judged as the folder is: an account's task lists, logs and histories are
// its own only when no other account may write them, whatever the folder's own modes say now (a
// file left from when the folder was shared, a file a group may write, an access list naming
// another account).

#include "platform/FolderWriters.h"

#include <string>
#include <sys/types.h>

namespace platform {

// The first entry the folder holds that fails.
struct EntryNotOwnedAlone {
    // Its path inside the folder ("tasks_pro.tsk", "Logs/a.log"); empty when every entry is the
    // account's alone.
    std::string path;
    // Who may write it (owner another account, or others besides the owner).
    FolderWriters writers;
    // Not 0 when it could not be looked at (errno).
    int error = 0;
    // A folder kDeepestLevel levels below: what it holds is not looked at.
    bool tooDeep = false;
};

// How deep the walk goes: a folder that many levels below the folder (or deeper) fails.
inline constexpr int kDeepestLevel = 32;

// The first entry the folder (a descriptor, O_PATH will do) holds, at any depth, that is not
// account's alone: one of another owner, or one that another account may write by its group (unless
// OnlyTheOwnerIsIn), by the bits for every account or by an entry of its access list or, for a
// folder, of its default list. No link is followed (a link of the account's counts as its own: its
// modes are never used and the program follows none) and nothing but a folder is opened, so a FIFO
// or a device is only looked at. The folders are read one entry at a time with one descriptor per
// level.
EntryNotOwnedAlone FirstEntryNotOwnedAlone(int folder, uid_t account);

} // namespace platform

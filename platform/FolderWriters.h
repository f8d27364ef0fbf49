#pragma once
// Who may write a folder: its owner, and besides the owner its group, every account, or the users
// and groups its access lists name. Root's service judges a data folder by it before it lends an
// account to the tasks the folder holds (DropRights.h).

#include <cstddef>
#include <sys/types.h>

namespace platform {

struct FolderWriters {
    uid_t owner = 0;
    gid_t group = 0;
    // The owning group may write it (its mode bits, or with an access list its group entry within
    // the mask), and an account besides the owner may be in it.
    bool groupMayWrite = false;
    // Every account may write it.
    bool othersMayWrite = false;
    // A user or group that an access list names may write it, or may write what is made in it (the
    // folder's default list); also when a list cannot be read.
    bool namedMayWrite = false;

    // No account but the owner may write the folder.
    bool OwnerAlone() const { return !groupMayWrite && !othersMayWrite && !namedMayWrite; }
    // An account other than root and account may write the folder: it belongs to another account, or
    // an account besides its owner may write it; root's own group (gid 0) counts as root.
    bool OthersMayWrite(uid_t account) const {
        return (owner != 0 && owner != account) || othersMayWrite || namedMayWrite ||
               (groupMayWrite && group != 0);
    }
};

// True when no account but owner is in the group: it is the owner's own group and has the owner's
// name, no line of the group database with its gid has another name or names a member but the
// owner, and no account but the owner has it as its own group. False for a group or an owner the
// system does not know.
bool OnlyTheOwnerIsIn(gid_t group, uid_t owner);

// The writers of any entry (a descriptor, O_PATH will do; a link counts by its owner alone, its
// modes are never used) as its modes and access lists say, the default list for a folder only; the
// owning group counts as a writer whoever is in it. False (errno set) when it cannot be looked at.
bool ReadEntryWriters(int entry, FolderWriters& writers);

// The writers of the folder (a descriptor, O_PATH will do); the owning group counts as a writer only
// when another account may be in it (OnlyTheOwnerIsIn). False (errno set) when it cannot be
// looked at.
bool ReadFolderWriters(int folder, FolderWriters& writers);

// The writers an access list's bytes (the value of "system.posix_acl_access" or of
// "system.posix_acl_default") add to those of the folder's mode: writers.groupMayWrite and
// writers.othersMayWrite as the list sets them (an access list replaces the mode's group bits by
// its group entry within its mask; a default list only adds), writers.namedMayWrite when a named
// entry may write. A list that cannot be read counts as naming writers.
void AddAccessListWriters(const void* value, std::size_t size, bool defaultList, FolderWriters& writers);

} // namespace platform

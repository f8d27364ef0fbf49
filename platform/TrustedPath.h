#pragma once
// Reaching what a path names when another account must not be able to send the runner elsewhere.
// A path is walked one level at a time from "/" (or the current folder), each level opened from the
// one above without following a link. A level that is a link is followed, by walking its target the
// same way, only when no other account can have put it there or can replace it: the link belongs to
// root or to the runner (this process's effective user), and the folder that holds it is one no other
// account may write (MayFollowLink). So a link an administrator made ("/backups" pointing at another
// disk) keeps working, and a link a member put into a folder of theirs is refused, with its path,
// instead of being followed. What the walk ends on is a descriptor: whatever replaces a level of the
// path afterwards, the runner goes on in the folder it opened.

#include <string>
#include <sys/stat.h>

namespace platform {

// Whether an account other than root and the runner may write the folder (a descriptor), as its
// writers say (FolderWriters.h: its modes, its access list and its default list, also when they
// cannot be read): it belongs to another account, everyone may write it, a group other than root's
// and its owner's own may, or an access list names another writer.
bool OthersMayWriteFolder(int folder);

// The folder (a descriptor) when it belongs to the runner and no other account may write it
// (OthersMayWriteFolder): the account's own. Otherwise the descriptor is closed and -1 returned (-1
// stays -1).
int KeptWhenOwnFolder(int folder);

// Whether the runner may follow the link (its lstat data) that lies in the folder (a descriptor).
bool MayFollowLink(int folder, const struct stat& link);

// Opens the folder path names (O_DIRECTORY, close-on-exec) by the walk above; with create, missing
// levels are made on the way, each with the folder mode of the folder above it (NewEntryModes.h).
// The descriptor is opened for reading, or, when the runner may not read the folder, only for
// reaching what lies in it. -1 with errno otherwise: ELOOP with refusedLink set to the path of a
// link that may not be followed (as walked), or the error of the level that failed.
int OpenTrustedFolder(const std::string& path, std::string& refusedLink, bool create = false);

// Opens the folder path names as OpenTrustedFolder does (missing levels made, but none the walk
// would refuse once made: nothing is left in a folder another account may write), and further refuses
// a path another account could change after it was walked: every name on the way, also on the way
// of a link's target, is looked up in a folder no other account may write (OthersMayWriteFolder),
// or in a sticky folder of root's or the runner's where the entry itself is root's or the runner's
// (as "/tmp/mine"). What is opened by that path later reaches the same folder. -1 with errno
// otherwise: EPERM with movable set to the path (as walked) of the first level another account
// could move or replace, or as OpenTrustedFolder.
int OpenUnmovableFolder(const std::string& path, std::string& refusedLink, std::string& movable);

// Opens the folder that holds the entry path names, walked as above, and sets name to the entry's
// name in it. The entry itself is not looked at: a link there is the caller's to replace or refuse.
// A path that ends in '/' names no entry (EISDIR).
int OpenTrustedFolderOf(const std::string& path, std::string& name, std::string& refusedLink);

// Opens the file path names for reading, walked as above, as a regular file only
// (OpenRegularFileAt: never a FIFO or a device, never waiting for one). The file itself may be a link
// that may be followed; one that may not, also one put in place of the file during the walk, is
// refused as above (refusedLink is then path, or the link on the way).
int OpenTrustedFile(const std::string& path, std::string& refusedLink);

} // namespace platform

#pragma once
// Replacing a file as a whole. The new content goes into a temporary file in the same folder, is
// flushed to the disk, and is then renamed over the old file, so the path names either the complete
// old file or the complete new one at every moment: a crash, a full disk or a failing write leaves
// the old file as it was (and at most a stray temporary file beside it).

#include <string>

namespace platform {

// Writes bytes to path as described above; the file gets the given permissions. Takes the path's
// turn (PathTurnLock), so two replacements of one file in this process follow each other. False
// (and the old file untouched) when any step fails.
bool ReplaceFile(const std::string& path, const std::string& bytes, unsigned permissions = 0600);

// Gives a finished file its final name in one step and syncs the folder. With replace, whatever
// has that name (a file, a link: never followed) is replaced; without, the move fails with errno
// EEXIST when anything has it, also when it appears at the last moment. Both names must lie on one
// file system. False (errno set, the file still under its temporary name) when the move fails.
bool MoveIntoPlace(const std::string& temporary, const std::string& path, bool replace);

// Creates one folder level with the given permissions; true when it exists afterwards.
bool CreateFolder(const std::string& path, unsigned permissions = 0700);
// Creates the folder and every missing folder above it, each private to the user (0700); folders
// that exist are left as they are. True when the folder exists afterwards; else errno tells why.
bool CreateFolderPath(const std::string& path);

} // namespace platform

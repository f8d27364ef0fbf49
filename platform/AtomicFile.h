#pragma once
// Replacing a file as a whole. The new content goes into a temporary file in the same folder, is
// flushed to the disk, and is then renamed over the old file, so the path names either the complete
// old file or the complete new one at every moment: a crash, a full disk or a failing write leaves
// the old file as it was (and at most a stray temporary file beside it).

#include <functional>
#include <string>

namespace platform {

// Writes bytes to path as described above; the file gets the given permissions, or without them
// the file mode of its folder (NewEntryModes.h). Takes the path's turn (PathTurnLock), so two
// replacements of one file in this process follow each other. A file that holds these bytes already
// (a regular file of this process's user, with these permissions and no other name) is left as it
// is, unwritten. False (and the old file untouched) when any step fails.
bool ReplaceFile(const std::string& path, const std::string& bytes);
bool ReplaceFile(const std::string& path, const std::string& bytes, unsigned permissions);
// The same in a folder the caller opened (platform/FolderBelow.h): the file, the temporary one and
// the rename all stay in that folder, whatever replaces a folder level of path meanwhile, and a
// path that names a link or anything but a regular file is replaced, never followed or read. path
// names the file for the turn; its last part is the name in the folder.
bool ReplaceFileIn(int folder, const std::string& path, const std::string& bytes, unsigned permissions);

// Gives a finished file its final name in one step and syncs the folder: from the name temporary in
// one folder to name in another (descriptors, which may be one), so neither the move nor the claim
// goes anywhere but into the folders opened. With replace, whatever has that name (a file, a link:
// never followed) is replaced; without, the move fails with errno EEXIST when anything has it, also
// when it appears at the last moment. Both folders must lie on one file system. False (errno set,
// the file still under its temporary name) when the move fails.
bool MoveIntoPlaceAt(int fromFolder, const std::string& temporary, int toFolder, const std::string& name,
                     bool replace);

// Files written aside. An output (an export file, a compressed file, an archive) is made new under
// a private name in the folder of its final path and given that path only once it is whole, so a
// stopped or failed write leaves the previous file as it was.

// A private temporary name in the folder of path (".NAME.tmp-PID-N"), N a random number: nobody
// who may write the folder can foresee it and put something there first to make a save fail.
std::string AsideName(const std::string& path);

// How often a new file is tried under a fresh AsideName when something has the name already.
inline constexpr int kAsideNameAttempts = 8;

// Creates a new file under an AsideName of path: create(name) makes it (never over anything that
// exists, errno EEXIST then); another name is tried while a name is taken, up to kAsideNameAttempts.
// True, with temporary the name create took; false (errno set) when no name could be taken.
bool CreateUnderAsideName(const std::string& path, std::string& temporary,
                          const std::function<bool(const std::string&)>& create);

// Creates a new file under the name of AsideName(path) in the folder (a descriptor of the folder
// of path): never one that exists, never through a link, with exactly the given permissions.
// Returns the open descriptor and sets temporary to its name in the folder, or -1 (errno set).
int CreateAsideFile(int folder, const std::string& path, std::string& temporary, unsigned permissions = 0600);

// Puts a file written aside in place once it is whole: syncs it, renames it over path (whatever
// has that name, a link too, is replaced, never followed) and syncs the folder. False (errno set)
// when any step fails; the temporary file is then removed and path is untouched. The first form
// takes paths in one folder, the second names in a folder (a descriptor).
bool PutAsideFileInPlace(const std::string& temporary, const std::string& path);
bool PutAsideFileInPlace(int folder, const std::string& temporary, const std::string& name);

// Creates one folder level with exactly the given permissions (whatever the umask), or without them
// the folder mode of the folder above (NewEntryModes.h); an existing folder is left as it is. True
// when it exists afterwards.
bool CreateFolder(const std::string& path);
bool CreateFolder(const std::string& path, unsigned permissions);
// Creates the folder and every missing folder above it, each with the folder mode of the folder
// above it; folders that exist are left as they are. True when the folder exists afterwards; else
// errno tells why.
bool CreateFolderPath(const std::string& path);

} // namespace platform

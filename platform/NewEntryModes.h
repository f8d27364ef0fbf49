#pragma once
// The permissions of the files and folders the program makes, decided by the folder they are made
// in. A folder with the setgid bit that its group may write is shared by that group (so an
// administrator prepares the data folder of all users): what is made in it is the group's too,
// files 0660 and folders 2770, so that every member goes on reading and writing them. Anywhere else
// it is private to the user: files 0600, folders 0700.

#include <string>

namespace platform {

struct NewEntryModes {
    unsigned file;
    unsigned folder;
};

// The rule on the folder's mode (st_mode of a folder).
NewEntryModes NewEntryModesFor(unsigned folderMode);

// The rule on the folder at path; private when it is not a folder that can be looked at.
NewEntryModes NewEntryModesIn(const std::string& folder);

// The rule on the folder that holds path.
NewEntryModes NewEntryModesBeside(const std::string& path);

// Gives a file that this process's user owns the file mode of its folder, unless it has it already;
// for files opened in place (appended to, locked) rather than replaced. The open descriptor and
// the file's path; false when the mode cannot be set.
bool GiveFolderFileMode(int fd, const std::string& path);

} // namespace platform

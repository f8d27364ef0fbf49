#pragma once
// Removing a folder with everything in it through descriptors alone. Every level is opened from the
// one above without following a link and emptied through its own descriptor, so a link, or a folder
// someone puts in place of a level meanwhile, sends the removal nowhere: a link is removed as a
// link, never followed.

#include <string>

namespace platform {

// Removes everything in the folder (a descriptor opened for reading); the folder itself stays.
// False when something could not be removed.
bool EmptyFolderAt(int folder);

// Empties the folder (a descriptor of it) and removes its name from the parent (a descriptor),
// but only while that name still stands for this very folder: a name that now stands for
// something else is left alone. False when something stays.
bool RemoveFolderAt(int parent, const std::string& name, int folder);

} // namespace platform

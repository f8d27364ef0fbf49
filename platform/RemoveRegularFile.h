#pragma once
// Deletes a file only when it is a regular file: a path that names a device, a folder or a
// symbolic link is left alone (a backup file setting may name a device such as /dev/null).

#include <string>

// True when a regular file was deleted.
bool RemoveRegularFile(const std::string& path);

// The same for name in a folder (a descriptor): only the entry of that folder is looked at and
// deleted, whatever a path to the folder names meanwhile.
bool RemoveRegularFileAt(int folder, const std::string& name);

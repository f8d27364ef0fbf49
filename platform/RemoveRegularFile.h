#pragma once
// Deletes a file only when it is a regular file: a name that stands for a device, a folder or a
// symbolic link is left alone (a backup file setting may name a device such as /dev/null).

#include <string>

// Deletes name in a folder (a descriptor) when it is a regular file: only the entry of that folder
// is looked at and deleted, whatever a path to the folder names meanwhile. True when it was deleted.
bool RemoveRegularFileAt(int folder, const std::string& name);

#pragma once
// Taking a data file over from another place without ever overwriting one.

#include <string>

// Copies `from` to `to` when `from` is a regular file and `to` does not exist, with the file mode
// of the folder of `to` (platform/NewEntryModes.h); true when copied.
bool CopyFileIfMissing(const std::string& from, const std::string& to);

#pragma once
// The files written aside (AtomicFile.h: ".NAME.tmp-PID-N") that a killed process left in a folder:
// an export cut by kill -9 leaves its whole partial file there for good. Such a file is abandoned
// when its process is gone and nobody holds its lock (a file being written is held under flock by
// its writer); only regular files of this user are ever removed, never through a link, and the
// folder is reached as platform/TrustedPath.h says.

#include <string>

namespace platform {

// Removes the abandoned files written aside in the folder; the count removed.
int RemoveAbandonedAsideFiles(const std::string& folder);

} // namespace platform

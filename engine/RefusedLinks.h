#pragma once
// A path a run is to read, write or delete is reached as platform/TrustedPath.h says: a link on the
// way that another account owns, or that lies in a folder another account may write, is never
// followed. The run looks at its paths before it connects, and is refused, with the one line that
// names the link, when one of them goes through such a link.

#include <string>
#include <sys/stat.h>

// The line that refuses the run.
std::string RefusedLinkLine(const std::string& link);

// The link on the way to the folder that holds the entry path names (a file the run writes: the
// entry itself is replaced, never followed); "" when there is none.
std::string RefusedLinkOnTheWayTo(const std::string& path);

// The link on the way to the file path names, the file itself included (a file the run reads);
// "" when there is none.
std::string RefusedLinkToFile(const std::string& path);

// Opens the folder path names as platform/TrustedPath.h OpenUnmovableFolder does (missing levels
// made); when a level on the way could be moved or replaced by another account, or a link on the way
// is refused, problem says so in words and nothing is opened. -1 with errno otherwise.
int OpenUnmovableFolderOrProblem(const std::string& folder, std::string& problem);

// Why the folder path names may not be reached by that path (platform/TrustedPath.h
// OpenUnmovableFolder, missing levels made): a level on the way that another account could move or
// replace, a link refused on the way, or the error of opening it; "" when it may, and then reached
// (when given) holds the folder's attributes.
std::string MovableLevelProblem(const std::string& folder, struct stat* reached = nullptr);

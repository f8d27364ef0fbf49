#pragma once
// A path a run is to read, write or delete is reached as platform/TrustedPath.h says: a link on the
// way that another account owns, or that lies in a folder another account may write, is never
// followed. The run looks at its paths before it connects, and is refused, with the one line that
// names the link, when one of them goes through such a link.

#include <string>

// The line that refuses the run.
std::string RefusedLinkLine(const std::string& link);

// The link on the way to the folder that holds the entry path names (a file the run writes: the
// entry itself is replaced, never followed); "" when there is none.
std::string RefusedLinkOnTheWayTo(const std::string& path);

// The link on the way to the file path names, the file itself included (a file the run reads);
// "" when there is none.
std::string RefusedLinkToFile(const std::string& path);

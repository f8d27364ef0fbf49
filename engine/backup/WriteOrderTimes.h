#pragma once
// Times that keep the order in which a run wrote its files once they are packed into one archive,
// which lists its files by name: a restore of the archive reads them back in that order
// (engine/restore/UnpackedSqlFile.h).

#include <string>
#include <vector>

// Gives each file of the folder open as `folder` (by its name, in the order the run wrote them) a
// modification time later than the one before it: a file whose time is not is moved 1 microsecond
// past it (the archive formats keep times to a tenth of a microsecond). A link is never followed;
// false when a time could not be read or set.
bool KeepWriteOrderInTimes(int folder, const std::vector<std::string>& names);

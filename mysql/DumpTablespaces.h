#pragma once
// The logfile groups and tablespaces of a server (INFORMATION_SCHEMA.FILES) in a dump.

#include "mysql/SDumpSettings.h"

#include <string>
#include <vector>

// DumpTablespaces for the tablespaces that partitions of the databases use, and the logfile
// groups of their data files.
bool DumpTablespacesOfDatabases(const SDumpSettings& dump, const std::vector<std::string>& databases);

// Every logfile group as CREATE LOGFILE GROUP for its first undo file (with the UNDO_BUFFER_SIZE of
// its EXTRA column) and ALTER LOGFILE GROUP for each further one, then every tablespace as
// CREATE TABLESPACE for its first data file and ALTER TABLESPACE for each further one, each group
// under a "--" comment with its name. condition, when not empty, is appended to the tablespace
// query and restricts the logfile groups to those of the tablespaces it selects. A logfile group
// whose EXTRA column holds no UNDO_BUFFER_SIZE ends the logfile groups there. Names are written
// between back-quotes, file names as string literals. One flush at the end, stopping at the
// first refused statement. True when both queries succeeded and the sink reported success; false
// otherwise (nothing written when a query failed).
bool DumpTablespaces(const SDumpSettings& dump, const std::string& condition);

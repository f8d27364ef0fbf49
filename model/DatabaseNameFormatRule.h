#pragma once
// The rule that keeps the databases of a backup to SQL files apart: where each database gets files
// of its own (one file per database, one file per table) and the run may hold several databases,
// the file name format must name the database, else every database's file after the first one
// would have the name of the first's.

#include "model/SBackupDatabases.h"
#include "model/SBackupOptions.h"

#include <cstdint>
#include <string>

// Whether a run of these settings may back up more than one database: more than one is chosen, or
// the databases created after the task are taken in as well.
bool MayHoldSeveralDatabases(const SBackupDatabases& databases, const SBackupOptions& options);

// Whether the format (as typed; an empty one stands for the mode's default, which names the
// database) leaves files of different databases the same name: the mode is one file per database
// or per table, there may be several databases, and the format holds no %DATABASE%.
bool FormatLeavesOutTheDatabase(const std::string& format, std::uint8_t fileMode, bool severalDatabases);

#pragma once
// The file name format of a backup to SQL files that names none.

#include <cstdint>
#include <string>

// The file name format a file mode uses when none is given: every file of a run gets its own name
// (FilePerDatabase names the database, FilePerTable the database and the table).
std::string DefaultBackupFileNameFormat(std::uint8_t fileMode);

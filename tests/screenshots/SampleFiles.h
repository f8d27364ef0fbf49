#pragma once
// Backup files of the sample shop database, as the restore pages list them.

#include "model/SFileInfo.h"

#include <cstdint>

namespace screenshots {

// A file below /srv/backups/shop/ written on the day of March 2024 at 02:15:04.
SFileInfo SampleBackupFile(const char* name, std::uint8_t type, std::uint64_t size, int day);

} // namespace screenshots

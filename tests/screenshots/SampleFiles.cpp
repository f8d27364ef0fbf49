/*
 * Builds sample backup file records for the restore pages, each dated in March 2024 at 02:15:04.
 */
#include "SampleFiles.h"

#include <string>

namespace screenshots {

SFileInfo SampleBackupFile(const char* name, std::uint8_t type, std::uint64_t size, int day) {
    SFileInfo file;
    file.FILE_NAME = name;
    file.FILE_PATH = std::string("/srv/backups/shop/") + name;
    file.FILE_TYPE = type;
    file.FILE_SIZE = size;
    file.YEAR = 2024;
    file.MONTH = 3;
    file.DAY = day;
    file.HOUR = 2;
    file.MINUTE = 15;
    file.SECOND = 4;
    // (day + 4) % 7 + 1 always lies in 1..7; day 4 gives 2 and day 6 gives 4.
    file.DAY_OF_WEEK = (day + 4) % 7 + 1;
    return file;
}

} // namespace screenshots

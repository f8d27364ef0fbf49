/*
 * Decides whether a backup's file name format would give files of several databases the same name:
 * a count of the chosen databases, or the taking in of newly created ones, feeds the check of the
 * file mode and the format.
 */
#include "model/DatabaseNameFormatRule.h"

#include "model/TaskCodes.h"

#include <algorithm>

bool MayHoldSeveralDatabases(const SBackupDatabases& databases, const SBackupOptions& options) {
    const auto& list = databases.ARRAY_DATABASES_INFO;
    const auto chosen = std::count_if(list.begin(), list.end(), [](const SDatabaseInfo& database) {
        return database.SELECTED != Selected::NotChosen;
    });
    // Taking in newly created databases counts as several, even when only one is chosen.
    return chosen > 1 || options.NEWLY_CREATED_DATABASES == 1;
}

bool FormatLeavesOutTheDatabase(const std::string& format, std::uint8_t fileMode, bool severalDatabases) {
    const bool fileOfItsOwn = fileMode == FileMode::FilePerDatabase || fileMode == FileMode::FilePerTable;
    // A format of only whitespace stands for the default, which names the database.
    const bool blank = format.find_first_not_of(" \t\r\n") == std::string::npos;
    return fileOfItsOwn && severalDatabases && !blank && format.find("%DATABASE%") == std::string::npos;
}

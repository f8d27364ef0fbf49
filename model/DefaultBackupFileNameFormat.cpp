#include "model/DefaultBackupFileNameFormat.h"

#include "model/TaskCodes.h"

// Returns the default name format for a file mode; any mode other than the two named gets one
// naming neither database nor table.
std::string DefaultBackupFileNameFormat(std::uint8_t fileMode) {
    switch (fileMode) {
    case FileMode::FilePerDatabase:
        return "%HOST%_%DATABASE%_%DATE%_%TIME%";
    case FileMode::FilePerTable:
        return "%HOST%_%DATABASE%_%TABLE%_%DATE%_%TIME%";
    default:
        return "%HOST%_%DATE%_%TIME%";
    }
}

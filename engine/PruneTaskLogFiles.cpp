#include "engine/PruneTaskLogFiles.h"

#include "model/DataFileNames.h"
#include "model/DataFolder.h"
#include "model/Globals.h"

#include <cstdint>

namespace {

// Only a regular file inside "Logs" is deleted; a failed deletion is ignored.
void DeleteLogFile(const std::string& name) {
    if (const std::string path = DataFilePath(kLogsSubFolder, name); !path.empty())
        RemoveDataFile(path);
}

} // namespace

bool TaskLogFilesArePruned() {
    const SSystemOptions options = GetSystemOptions();
    return options.LOG_SIZE != 0 && options.LOG_MAX_SIZE > 0;
}

int PruneTaskLogFiles(std::vector<STaskLogListItem>* logList) {
    const SSystemOptions options = GetSystemOptions();
    if (!logList || options.LOG_SIZE == 0 || options.LOG_MAX_SIZE <= 0)
        return 1; // not pruned (TaskLogFilesArePruned)

    const std::uint64_t limit = static_cast<std::uint64_t>(options.LOG_MAX_SIZE) * 1024;
    CreateDataSubFolder(kLogsSubFolder);

    // From the newest file back: from the one at which the sizes reach the limit, everything older goes.
    std::uint64_t total = 0;
    std::size_t expired = logList->size();
    while (expired > 0) {
        total += (*logList)[expired - 1].FILE_SIZE;
        if (total >= limit)
            break;
        --expired;
    }
    for (std::size_t i = 0; i < expired; ++i)
        DeleteLogFile((*logList)[i].FILE_NAME);
    logList->erase(logList->begin(), logList->begin() + static_cast<std::ptrdiff_t>(expired));
    return 1;
}

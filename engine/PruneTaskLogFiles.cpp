#include "engine/RunSupport.h"

#include "model/Globals.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace {

// The bare name of a list entry: never a path out of the "Logs" folder.
std::string BareFileName(const std::string& name) {
    const std::string bare = std::filesystem::path(name).filename().string();
    return bare == "." || bare == ".." ? std::string() : bare;
}

void DeleteLogFile(const std::filesystem::path& folder, const std::string& name) {
    const std::string bare = BareFileName(name);
    if (bare.empty())
        return;
    std::error_code error;
    const std::filesystem::path path = folder / bare;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)))
        std::filesystem::remove(path, error); // a file that cannot be deleted still leaves the list
}

} // namespace

int PruneTaskLogFiles(std::vector<STaskLogListItem>* logList) {
    const SSystemOptions options = GetSystemOptions();
    if (!logList || options.LOG_SIZE == 0 || options.LOG_MAX_SIZE <= 0)
        return 1;

    const std::uint64_t limit = static_cast<std::uint64_t>(options.LOG_MAX_SIZE) * 1024;
    const std::filesystem::path folder = std::filesystem::path(g_strDataFolder) / "Logs";
    std::error_code error;
    if (std::filesystem::create_directories(folder, error))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);

    // From the newest file back: from the one at which the sizes reach the limit, everything older goes.
    std::uint64_t total = 0;
    std::size_t keep = logList->size();
    while (keep > 0) {
        total += (*logList)[keep - 1].FILE_SIZE;
        if (total >= limit)
            break;
        --keep;
    }
    if (keep == 0)
        return 1;
    for (std::size_t i = 0; i < keep; ++i)
        DeleteLogFile(folder, (*logList)[i].FILE_NAME);
    logList->erase(logList->begin(), logList->begin() + static_cast<std::ptrdiff_t>(keep));
    return 1;
}

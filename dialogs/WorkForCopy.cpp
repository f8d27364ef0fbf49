#include "dialogs/WorkForCopy.h"

#include "model/AppFolders.h"

#include <filesystem>

namespace fs = std::filesystem;

std::vector<std::string> CopyMissingDataFiles(const std::string& fromDataFolder,
                                              const std::string& toDataFolder) {
    std::vector<std::string> copied;
    std::error_code error;
    for (const char* sub : {"Data", "Logs", "History"}) {
        fs::create_directories(fs::path(toDataFolder) / sub, error);
        fs::permissions(fs::path(toDataFolder) / sub, fs::perms::owner_all, error);
    }
    for (const std::string& name : DataFolderFiles()) {
        const fs::path from = fs::path(fromDataFolder) / name, to = fs::path(toDataFolder) / name;
        if (!fs::is_regular_file(from, error) || fs::exists(fs::symlink_status(to, error)))
            continue;
        if (!fs::copy_file(from, to, fs::copy_options::skip_existing, error) || error)
            continue;
        fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, error);
        copied.push_back(name);
    }
    return copied;
}

#include "dialogs/WorkForCopy.h"

#include "model/AppFolders.h"
#include "model/CopyFileIfMissing.h"
#include "model/KeptDataFiles.h"
#include "platform/AtomicFile.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace {

std::optional<std::string> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return in.bad() ? std::nullopt : std::optional<std::string>(bytes.str());
}

} // namespace

std::vector<std::string> CopyMissingDataFiles(const std::string& fromDataFolder,
                                              const std::string& toDataFolder) {
    std::vector<std::string> copied;
    platform::CreateFolderPath(toDataFolder);
    for (const char* sub : {"Data", "Logs", "History"})
        platform::CreateFolder(toDataFolder + sub);
    for (const std::string& name : DataFolderFiles())
        if (CopyFileIfMissing(fromDataFolder + name, toDataFolder + name))
            copied.push_back(name);
    return copied;
}

bool ReplaceDataFileKeepingCopy(const std::string& fromDataFolder, const std::string& toDataFolder,
                                const std::string& name) {
    const std::optional<std::string> ours = ReadBytes(fromDataFolder + name);
    const std::optional<std::string> there = ReadBytes(toDataFolder + name);
    return ours && there && KeepCopyBeside(toDataFolder + name, *there) &&
           platform::ReplaceFile(toDataFolder + name, *ours);
}

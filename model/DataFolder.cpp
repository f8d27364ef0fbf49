#include "model/DataFolder.h"

#include "model/Globals.h"
#include "platform/AtomicFile.h"
#include "platform/FitFileName.h"

std::string BareFileName(const std::string& name) {
    std::size_t separator = name.find_last_of("/\\");
    std::string bare = separator == std::string::npos ? name : name.substr(separator + 1);
    if (bare == "." || bare == "..")
        return {};
    return platform::FitWholeFileName(bare);
}

std::string DataFilePath(const std::string& subFolder, const std::string& name) {
    std::string bare = BareFileName(name);
    if (bare.empty())
        return {};
    return g_strDataFolder + subFolder + "/" + bare;
}

bool CreateDataSubFolder(const std::string& subFolder) {
    return platform::CreateFolder(g_strDataFolder + subFolder);
}

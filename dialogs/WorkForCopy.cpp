#include "dialogs/WorkForCopy.h"

#include "model/AppFolders.h"
#include "model/CopyFileIfMissing.h"
#include "platform/AtomicFile.h"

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

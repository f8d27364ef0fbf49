#include "app/StartupDataFiles.h"

#include "engine/TaskListFile.h"
#include "legacy/LoadDataFiles.h"
#include "model/DataFileKinds.h"
#include "model/Globals.h"
#include "model/ServerListFile.h"
#include "model/SystemOptionsFile.h"

#include <cstdint>
#include <fstream>

unsigned FileSignature(const std::string& path, unsigned missing) {
    std::ifstream in(path, std::ios::binary);
    unsigned char bytes[4];
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes))
        return in.gcount() > 0 || in.is_open() ? 0 : missing;
    return unsigned(bytes[0]) | unsigned(bytes[1]) << 8 | unsigned(bytes[2]) << 16 | unsigned(bytes[3]) << 24;
}

void LoadStartupDataFiles() {
    LoadSystemOptions();
    if (g_SystemOptions.BACKUP_FOLDER.empty())
        g_SystemOptions.BACKUP_FOLDER = g_strDataFolder + "Data/";
    if (FileSignature(SystemOptionsFilePath(), 0) != kDataFileSignature)
        SaveSystemOptions();

    LoadServerList();
    if (FileSignature(ServerListFilePath(), kDataFileSignature) != kDataFileSignature)
        SaveServerList();

    const std::string taskList = g_strDataFolder + "tasks_pro.tsk";
    std::uint32_t signature = 0;
    LoadTaskList(taskList, signature);
    if (signature != 0 && signature != kDataFileSignature)
        SaveTaskList(taskList);
}

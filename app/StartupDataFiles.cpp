#include "app/StartupDataFiles.h"

#include "engine/CTaskServer.h"
#include "engine/TaskServerTaskList.h"
#include "legacy/LoadDataFiles.h"
#include "legacy/RewriteInCurrentFormat.h"
#include "model/Globals.h"
#include "model/ServerListFile.h"

#include <cstdint>

void LoadStartupDataFiles() {
    const bool optionsRead = LoadSystemOptions() == 1;
    if (g_SystemOptions.BACKUP_FOLDER.empty())
        g_SystemOptions.BACKUP_FOLDER = g_strDataFolder + "Data/";
    ConvertSystemOptionsFile(optionsRead);

    RewriteInCurrentFormat(ServerListFilePath(), LoadServerList() == 1, SaveServerList);

    const std::string taskList = g_strDataFolder + "tasks_pro.tsk";
    std::uint32_t signature = 0;
    const bool tasksRead = LoadTaskList(taskList, signature) == 1 && g_TaskServer.GetTaskCount() > 0;
    RewriteInCurrentFormat(taskList, tasksRead, [&] { return SaveTaskList(taskList); });
}

#pragma once
// The global task server as tests leave and find it: stopped and empty.

#include "engine/CTaskServer.h"

#include <string>
#include <vector>

namespace testsupport {

inline void ClearTaskServer() {
    if (g_TaskServer.m_bRunning)
        g_TaskServer.StopAll();
    g_TaskServer.RemoveAllTasks();
}

inline std::vector<std::string> TaskServerNames() {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < g_TaskServer.GetTaskCount(); ++i)
        names.push_back(g_TaskServer.GetTask(i)->GetTaskName());
    return names;
}

} // namespace testsupport

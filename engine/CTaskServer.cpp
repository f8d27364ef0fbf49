#include "engine/CTaskServer.h"

#include "platform/Clock.h"

#include <string>

CTaskServer g_TaskServer;

CTaskServer::~CTaskServer() {
    RemoveAllTasks();
}

std::int32_t CTaskServer::GetTaskCount() const {
    platform::CriticalSectionLock lock(m_Lock);
    return static_cast<std::int32_t>(m_Tasks.size());
}

CTaskItem* CTaskServer::GetTask(std::int32_t index) {
    platform::CriticalSectionLock lock(m_Lock);
    if (index < 0 || index >= static_cast<std::int32_t>(m_Tasks.size()))
        return &m_EmptyTask;
    return m_Tasks[static_cast<std::size_t>(index)]->pTask.get();
}

namespace {

// "%d%d%d%d%d%d%d" of the local year, month, day, hour, minute, second and the task count.
std::string NewTaskId(std::int32_t taskCount) {
    const platform::DateTime now = platform::Clock::Now();
    std::string id;
    for (int part : {now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second()})
        id += std::to_string(part);
    return id + std::to_string(taskCount);
}

} // namespace

std::int32_t CTaskServer::AddTask(CTaskItem& task) {
    platform::CriticalSectionLock lock(m_Lock);
    const auto index = static_cast<std::int32_t>(m_Tasks.size());
    task.SetTaskId(NewTaskId(index));
    auto entry = std::make_unique<STaskThread>();
    entry->pTask = std::make_unique<CTaskItem>(task);
    entry->pTask->RUN_NOW = 0;
    entry->pServer = this;
    m_Tasks.push_back(std::move(entry));
    return index;
}

std::int32_t CTaskServer::RemoveAllTasks() {
    platform::CriticalSectionLock lock(m_Lock);
    m_Tasks.clear();
    return 0;
}

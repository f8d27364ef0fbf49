/*
 * Answers questions about the tasks of g_TaskServer, and sets the statuses shown for tasks that do
 * not run here. Every loop walks indexes 0 to GetTaskCount() - 1 and uses the pointer GetTask
 * returns directly.
 */
#include "app/TaskListState.h"

#include "engine/CTaskServer.h"
#include "model/TaskCodes.h"

#include <functional>

namespace {

// Stops at the first task that passes; with no tasks the answer is false.
bool AnyTask(const std::function<bool(const CTaskItem&)>& test) {
    for (std::int32_t i = 0; i < g_TaskServer.GetTaskCount(); ++i)
        if (test(*g_TaskServer.GetTask(i)))
            return true;
    return false;
}

} // namespace

bool HasScheduledTask() {
    return AnyTask(
        [](const CTaskItem& task) { return task.GetAutoRunOptions().RUN_TYPE != RunType::Manual; });
}

bool HasRunningTask() {
    return AnyTask([](const CTaskItem& task) { return task.GetTaskStatus() == TaskStatus::Running; });
}

void ApplyShownTaskStatuses() {
    // Without the service view, the result matches the shared-list case: every task Stopped.
    if (!ShownAsTheServiceRunsThem()) {
        ApplySharedTaskListStatuses();
        return;
    }
    for (std::int32_t i = 0; i < g_TaskServer.GetTaskCount(); ++i) {
        CTaskItem* task = g_TaskServer.GetTask(i);
        // Each earlier status is overwritten and derived from the run type alone: scheduled tasks
        // get RunByService, Manual ones Stopped.
        task->SetTaskStatus(task->GetAutoRunOptions().RUN_TYPE != RunType::Manual ? TaskStatus::RunByService
                                                                                  : TaskStatus::Stopped);
    }
}

void ApplySharedTaskListStatuses() {
    for (std::int32_t i = 0; i < g_TaskServer.GetTaskCount(); ++i)
        g_TaskServer.GetTask(i)->SetTaskStatus(TaskStatus::Stopped);
}

#pragma once
// The task server: holds the program's tasks in index order from 0, each an owned CTaskItem with
// the record of its worker thread. The item pointers it gives out stay valid until the task is
// removed; the list itself is guarded by the server's own lock.

#include "engine/STaskThread.h"
#include "model/CTaskItem.h"
#include "platform/CriticalSection.h"

#include <cstdint>
#include <memory>
#include <vector>

class CTaskServer {
public:
    CTaskServer() = default;
    CTaskServer(const CTaskServer&) = delete;
    CTaskServer& operator=(const CTaskServer&) = delete;
    virtual ~CTaskServer();

    std::int32_t GetTaskCount() const;
    // The live item of the task at index; the server's own empty item for an index out of range.
    CTaskItem* GetTask(std::int32_t index);
    // Gives the task a new TASK_ID (written into the caller's item as well), appends an owned copy
    // with RUN_NOW 0 and no thread, and returns its index. Starts no thread.
    std::int32_t AddTask(CTaskItem& task);
    // Removes every task without stopping any thread.
    std::int32_t RemoveAllTasks();

    // Non-zero while the task server runs.
    std::int32_t m_bRunning = 0;

private:
    mutable platform::CriticalSection m_Lock;
    std::vector<std::unique_ptr<STaskThread>> m_Tasks;
    CTaskItem m_EmptyTask;
};

extern CTaskServer g_TaskServer;

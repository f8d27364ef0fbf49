#pragma once
// One task of the task server: its owned item and the record of its worker thread. A task that has
// no thread holds identifier 0 and a null handle.

#include "model/CTaskItem.h"

#include <cstdint>
#include <memory>

class CTaskServer;
class CTaskWorker;

struct STaskThread {
    std::shared_ptr<CTaskItem> pTask;     // shared with a stop that writes its log lines
    std::uint32_t dwThreadId = 0;         // target of the quit message
    std::shared_ptr<CTaskWorker> hThread; // the worker thread
    CTaskServer* pServer = nullptr;
};

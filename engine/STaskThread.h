#pragma once
// One task of the task server: its owned item and the record of its worker thread. A task that has
// no thread holds identifier 0 and handle 0.

#include "model/CTaskItem.h"

#include <cstdint>
#include <memory>

class CTaskServer;

struct STaskThread {
    std::unique_ptr<CTaskItem> pTask;
    std::uint64_t nThreadId = 0;
    std::uintptr_t hThread = 0;
    CTaskServer* pServer = nullptr;
};

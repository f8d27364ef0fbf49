#pragma once
// Runs a task of a task server on its worker thread and waits until the routine has ended by itself.
// A routine that ends at once (an empty export list, say) may be gone before StartTaskThread
// returns, so whether it ran shows in what it logged, which the callers check.

#include "engine/CTaskServer.h"
#include "support/TaskTestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>

inline void RunTaskToEnd(CTaskServer& server, std::int32_t index, std::chrono::seconds timeout) {
    server.StartTaskThread(index);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !server.HasTaskThread(index); }, timeout));
}

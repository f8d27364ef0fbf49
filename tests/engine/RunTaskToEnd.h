#pragma once
// Runs a task of a task server on its worker thread and waits until the routine has ended by itself.

#include "engine/CTaskServer.h"
#include "support/TaskTestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>

inline void RunTaskToEnd(CTaskServer& server, std::int32_t index, std::chrono::seconds timeout) {
    server.StartTaskThread(index);
    ASSERT_TRUE(server.HasTaskThread(index));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !server.HasTaskThread(index); }, timeout));
}

// Hands the task server the table of all thread routines before the first test, as each program
// does at its start. Linked as an object library into the test programs that start tasks.

#include "engine/CTaskServer.h"
#include "engine/routines/AllTaskRoutines.h"

#include <gtest/gtest.h>

namespace {

class TaskRoutinesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { g_TaskServer.SetRoutines(AllTaskRoutines()); }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new TaskRoutinesEnvironment);

} // namespace

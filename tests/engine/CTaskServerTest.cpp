/*
 * Exercises how CTaskServer keeps tasks. AddTask stores its own copy of the caller's item, with
 * the run flags reset, and gives it an id made of the clock's parts written without leading zeros,
 * followed by a counter. The counter keeps growing across RemoveTask and RemoveAllTasks, and an id
 * the digits would spell a second time is skipped. Indexes out of range reach one shared empty
 * item. ShouldContinue decides from the status and the run type.
 */
#include "engine/CTaskServer.h"
#include "model/TaskCodes.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

using platform::Clock;
using platform::DateTime;

TEST(CTaskServer, AddTaskGivesIdsFromTheClockAndTheTaskCount) {
    // 2024-03-05 07:08:09 is written as "202435789", and the first task's number 0 follows, giving
    // "2024357890".
    Clock::Override clock([] { return DateTime::FromParts(2024, 3, 5, 7, 8, 9); });
    CTaskServer server;
    CTaskItem task;
    task.TASK_NAME = "first";
    task.RUN_NOW = 1;
    task.TASK_PERCENTAGE = 50;
    // AddTask returns the new index and writes the id back into the caller's item, leaving that
    // item's RUN_NOW as it was.
    EXPECT_EQ(server.AddTask(task), 0);
    EXPECT_EQ(task.TASK_ID, "2024357890");
    EXPECT_EQ(task.RUN_NOW, 1);

    CTaskItem second;
    second.TASK_NAME = "second";
    EXPECT_EQ(server.AddTask(second), 1);
    EXPECT_EQ(second.TASK_ID, "2024357891");

    ASSERT_EQ(server.GetTaskCount(), 2);
    CTaskItem* stored = server.GetTask(0);
    EXPECT_NE(stored, &task);
    EXPECT_EQ(stored->TASK_ID, "2024357890");
    EXPECT_EQ(stored->TASK_NAME, "first");
    // The stored copy starts idle, with RUN_NOW cleared and TASK_PERCENTAGE at -1, whatever the
    // caller had set.
    EXPECT_EQ(stored->RUN_NOW, 0);
    EXPECT_EQ(stored->TASK_PERCENTAGE, -1);
    EXPECT_EQ(server.GetTask(1)->TASK_NAME, "second");

    // The stored copy is the server's own: later changes to the caller's item do not reach it.
    task.TASK_NAME = "changed";
    EXPECT_EQ(server.GetTask(0)->TASK_NAME, "first");
}

TEST(CTaskServer, IdsUseNumbersWithoutLeadingZeros) {
    Clock::Override clock([] { return DateTime::FromParts(2025, 12, 31, 23, 59, 58); });
    CTaskServer server;
    for (int i = 0; i < 10; ++i) {
        CTaskItem task;
        server.AddTask(task);
    }
    CTaskItem task;
    EXPECT_EQ(server.AddTask(task), 10);
    // The eleventh task's number is written in full after the digits 20251231235958, giving
    // "…5810" rather than a single digit.
    EXPECT_EQ(task.TASK_ID, "2025123123595810");
}

// A task removed and another added within the same second: the new one's id is not the removed
// one's, nor any other given before, so that a task found again by its id is the same task.
TEST(CTaskServer, AnIdIsNeverGivenTwiceInARun) {
    Clock::Override clock([] { return DateTime::FromParts(2024, 3, 5, 7, 8, 9); });
    CTaskServer server;
    for (int i = 0; i < 3; ++i) {
        CTaskItem task;
        server.AddTask(task);
    }
    // Two tasks remain after the removal, so the new one sits at index 2, but its number is 3, the
    // next one not yet used.
    server.RemoveTask(1);
    CTaskItem added;
    EXPECT_EQ(server.AddTask(added), 2);
    EXPECT_EQ(added.TASK_ID, "2024357893");
    server.RemoveAllTasks();
    CTaskItem again;
    EXPECT_EQ(server.AddTask(again), 0);
    // RemoveAllTasks empties the list but keeps the counter: the index is 0 again while the number
    // is 4.
    EXPECT_EQ(again.TASK_ID, "2024357894");
}

// The parts of an id stand side by side without a separator: 1:11:12 with the number 3 and 11:01:01
// with the number 23 read alike. The later task is given another id, the first one still being there.
TEST(CTaskServer, AnIdThatTheTimeAndNumberSpellAgainIsNotGivenTwice) {
    DateTime now = DateTime::FromParts(2024, 3, 5, 1, 11, 12);
    Clock::Override clock([&now] { return now; });
    CTaskServer server;
    std::vector<std::string> ids;
    for (int i = 0; i < 4; ++i) {
        CTaskItem task;
        server.AddTask(task);
        ids.push_back(task.TASK_ID);
    }
    // 2024, 3, 5, 1, 11, 12 and then 3 spell "202435111123".
    ASSERT_EQ(ids.back(), "202435111123");
    // At 11:01:01 the task numbered 23 would spell "202435111123" again, so the server must give
    // it another id.
    now = DateTime::FromParts(2024, 3, 5, 11, 1, 1);
    for (int i = 4; i < 24; ++i) {
        CTaskItem task;
        server.AddTask(task);
        ids.push_back(task.TASK_ID);
    }
    for (std::size_t i = 0; i < ids.size(); ++i)
        for (std::size_t j = i + 1; j < ids.size(); ++j)
            EXPECT_NE(ids[i], ids[j]) << i << " and " << j;
    // FindTask still finds the earlier holder of that id at index 3.
    EXPECT_EQ(server.FindTask(ids[3]), 3);
}

TEST(CTaskServer, BadIndexGivesTheServersOwnEmptyTask) {
    CTaskServer server;
    CTaskItem task;
    task.TASK_NAME = "only";
    server.AddTask(task);
    // Index -1 and one past the end both give the same non-null pointer, an empty item that is not
    // any stored task.
    CTaskItem* below = server.GetTask(-1);
    CTaskItem* beyond = server.GetTask(1);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below, beyond);
    EXPECT_EQ(below->TASK_NAME, "");
    EXPECT_NE(server.GetTask(0), below);
}

TEST(CTaskServer, RemoveAllTasksEmptiesTheServer) {
    CTaskServer server;
    CTaskItem task;
    server.AddTask(task);
    server.AddTask(task);
    server.RemoveAllTasks();
    EXPECT_EQ(server.GetTaskCount(), 0);
    // With no tasks, index 0 is also out of range and gives the shared empty item.
    EXPECT_EQ(server.GetTask(0), server.GetTask(-1));
    EXPECT_EQ(server.m_bRunning, 0);
    EXPECT_EQ(server.AddTask(task), 0);
}

TEST(CTaskServer, GlobalServerStartsEmptyAndStopped) {
    EXPECT_EQ(g_TaskServer.GetTaskCount(), 0);
    EXPECT_EQ(g_TaskServer.m_bRunning, 0);
}

TEST(CTaskServer, CopiesUpdatesAndFindsByIndexAndId) {
    CTaskServer server;
    CTaskItem task;
    task.TASK_NAME = "a";
    server.AddTask(task);
    task.TASK_NAME = "b";
    server.AddTask(task);

    EXPECT_EQ(server.GetTaskCopy(1).TASK_NAME, "b");
    // For an index out of range, GetTaskCopy and GetTask both give an item with type
    // TaskType::None and an empty name.
    for (std::int32_t bad : {-1, 2}) {
        CTaskItem copy = server.GetTaskCopy(bad);
        EXPECT_EQ(copy.TASK_TYPE, TaskType::None);
        EXPECT_EQ(copy.TASK_NAME, "");
        EXPECT_EQ(server.GetTask(bad)->TASK_TYPE, TaskType::None);
    }

    CTaskItem edited = server.GetTaskCopy(0);
    edited.TASK_NAME = "a2";
    edited.m_PendingLog.resize(2);
    // UpdateTask replaces the whole stored item, pending log included. The out-of-range index 5
    // changes nothing.
    server.UpdateTask(0, edited);
    server.UpdateTask(5, edited);
    EXPECT_EQ(server.GetTask(0)->TASK_NAME, "a2");
    EXPECT_EQ(server.GetTask(0)->m_PendingLog.size(), 2u);
    EXPECT_EQ(server.GetTask(1)->TASK_NAME, "b");

    EXPECT_EQ(server.FindTask(server.GetTask(1)->TASK_ID), 1);
    EXPECT_EQ(server.FindTask("no such id"), -1);

    // With two tasks, -1 and 2 are out of range and ignored. Removing 0 moves "b" down to index 0.
    server.RemoveTask(-1);
    server.RemoveTask(2);
    EXPECT_EQ(server.GetTaskCount(), 2);
    server.RemoveTask(0);
    ASSERT_EQ(server.GetTaskCount(), 1);
    EXPECT_EQ(server.GetTask(0)->TASK_NAME, "b");
}

TEST(CTaskServer, ShouldContinueWhileNotStoppedAndScheduled) {
    CTaskServer server;
    CTaskItem task;
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {
        {TaskStatus::Waiting, RunType::Minutes},        {TaskStatus::Running, RunType::EveryDay},
        {TaskStatus::RunByService, RunType::EveryWeek}, {TaskStatus::Stopped, RunType::Minutes},
        {TaskStatus::Waiting, RunType::Manual},         {TaskStatus::Running, RunType::Manual}};
    for (const auto& [status, runType] : cases) {
        task.TASK_STATUS = status;
        task.AUTO_RUN_OPTIONS.RUN_TYPE = runType;
        // Only a stopped status or a manual run type ends the task. The cases pair each status
        // with a scheduled type, and both waiting and running with Manual.
        EXPECT_EQ(server.ShouldContinue(task), status != TaskStatus::Stopped && runType != RunType::Manual)
            << int(status) << " " << int(runType);
    }
}

// The service's stop saves the task list before it writes the stopped runs' log lines: each of
// those reads its task's log list first, and however long those reads take, the list is saved.

#include "service/ServiceRunner.h"

#include "engine/CTaskServer.h"
#include "engine/TaskServerTaskList.h"
#include "model/AllTaskLogLines.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"
#include "platform/Latch.h"
#include "support/TaskTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <sys/stat.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

ino_t InodeOf(const std::string& path) {
    struct stat entry {};
    return ::stat(path.c_str(), &entry) == 0 ? entry.st_ino : 0;
}

} // namespace

TEST(ServiceStopOrder, TheTaskListIsSavedWhileAStoppedRunsLogListIsStillBeingRead) {
    testsupport::TaskTestEnvironment environment;
    const std::string taskList = environment.DataFolder() + "tasks_pro.tsk";
    CTaskItem task;
    task.TASK_NAME = "cut short";
    task.TASK_TYPE = TaskType::ExecuteScript;
    task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::Manual;
    task.LOG_LIST_FILE = "cut short.log.list";
    g_TaskServer.AddTask(task);
    ASSERT_EQ(SaveTaskList(taskList), 1);
    g_TaskServer.RemoveAllTasks();

    // Holding the lists' lock stands for a log list that takes long to read: the stop's write of
    // the pending lines waits for it.
    std::atomic<bool> savedMeanwhile{false};
    std::thread slowRead;
    platform::Latch holding; // outlives the thread that sets it
    const int result = RunTaskService(environment.DataFolder(), testsupport::kInProcessRunner, [&] {
        CTaskItem* const shown = g_TaskServer.GetTask(0);
        shown->AddLog(LogType::Warning, "a line the stop writes");
        SAutoRunOptions schedule = shown->GetAutoRunOptions();
        schedule.RUN_SPEND_MINUTES = 7; // a change the stop's save writes
        shown->SetAutoRunOptions(schedule);
        const ino_t before = InodeOf(taskList);
        slowRead = std::thread([&, before] {
            const auto lists = LockTaskFileLists();
            holding.Set();
            savedMeanwhile = testsupport::WaitUntil([&] { return InodeOf(taskList) != before; }, 60s);
        });
        holding.Wait(1h);
    });
    slowRead.join();

    EXPECT_EQ(result, kServiceStopped);
    EXPECT_TRUE(savedMeanwhile) << "the task list was saved only after the log list was read";
    std::uint32_t signature = 0;
    ASSERT_EQ(LoadTaskList(taskList, signature), 1);
    ASSERT_EQ(g_TaskServer.GetTaskCount(), 1);
    EXPECT_EQ(g_TaskServer.GetTaskCopy(0).AUTO_RUN_OPTIONS.RUN_SPEND_MINUTES, 7);
    const std::vector<std::string> lines =
        testsupport::LogTexts(AllTaskLogLines(g_TaskServer.GetTaskCopy(0)));
    g_TaskServer.RemoveAllTasks();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "a line the stop writes"), lines.end())
        << "the line reached a log file the log list names";
}

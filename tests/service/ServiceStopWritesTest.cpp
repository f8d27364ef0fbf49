// The service's stop writes the task list only when its tasks changed: an unchanged list, however
// large, costs the stop neither a read nor a write, and one that reads as no task (a newer or
// damaged layout of elements this program does not know) is not removed by a stop that changed
// nothing.

#include "service/ServiceRunner.h"

#include "engine/CTaskServer.h"
#include "engine/TaskServerTaskList.h"
#include "model/DataFileFrame.h"
#include "model/TaskCodes.h"
#include "support/TaskTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

struct SFileState {
    bool there = false;
    ino_t inode = 0;
    std::string bytes;
    bool operator==(const SFileState&) const = default;
};

SFileState StateOf(const std::string& path) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0)
        return {};
    return {true, entry.st_ino, testsupport::ReadWholeFile(path)};
}

void WriteOneTask(const std::string& taskList) {
    CTaskItem task;
    task.TASK_NAME = "kept as it is";
    task.TASK_TYPE = TaskType::ExecuteScript;
    task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::Manual;
    g_TaskServer.AddTask(task);
    ASSERT_EQ(SaveTaskList(taskList), 1);
    g_TaskServer.RemoveAllTasks();
}

// A task list of a layout to come: the frame and the root, and only elements this program does
// not know.
void WriteOnlyUnknownElements(const std::string& taskList) {
    pugi::xml_document document;
    pugi::xml_node root = StartDataDocument(document, kTaskListFile);
    root.append_child("TASK_GROUP").append_child("TASK_NAME").text().set("of a newer layout");
    ASSERT_TRUE(WriteDataDocument(taskList, document, kTaskListFile));
}

} // namespace

TEST(ServiceStopWrites, AnUnchangedTaskListIsNeitherWrittenNorRemoved) {
    const std::pair<const char*, std::function<void(const std::string&)>> lists[] = {
        {"one task", WriteOneTask}, {"only unknown elements", WriteOnlyUnknownElements}};
    for (const auto& [what, write] : lists) {
        SCOPED_TRACE(what);
        testsupport::TaskTestEnvironment environment;
        const std::string taskList = environment.DataFolder() + "tasks_pro.tsk";
        write(taskList);
        // A second name of the file: a save that replaced the list would leave the name another file.
        std::filesystem::create_hard_link(taskList, environment.DataFolder() + "tasks of a member.tsk");
        const SFileState before = StateOf(taskList);
        ASSERT_TRUE(before.there);
        const int result = RunTaskService(environment.DataFolder(), testsupport::kInProcessRunner, [] {});
        EXPECT_EQ(result, kServiceStopped);
        EXPECT_TRUE(StateOf(taskList) == before) << "the stop wrote or removed the task list";
        g_TaskServer.RemoveAllTasks();
    }
}

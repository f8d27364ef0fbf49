// dvnsvc starts as the desktop program does (engine/RunnerStart.h): with the folder held, it
// rewrites the data files of an older layout at once, each original kept as ".bak", and an empty
// default backup folder becomes the data folder's "Data/".

#include "service/ServiceRunner.h"

#include "engine/CTaskServer.h"
#include "model/Globals.h"
#include "model/TaskCodes.h"
#include "platform/RunnerLock.h"
#include "support/LegacyFileWriter.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using testsupport::ReadWholeFile;

TEST(ServiceStart, ConvertsOlderFilesAndSetsTheDefaultBackupFolderBeforeTheTasksRun) {
    testsupport::TaskTestEnvironment environment;
    const std::string data = environment.DataFolder();
    CTaskItem task;
    task.TASK_NAME = "older";
    task.TASK_TYPE = TaskType::ExecuteScript;
    task.CREATE_TIME = {2019, 6, 1, 8, 30, 0, 7};
    const std::string olderTasks =
        legacytest::TaskListFile(legacytest::LayoutSignature(7), {legacytest::TaskRecord(7, task)});
    testsupport::WriteWholeFile(data + "tasks_pro.tsk", olderTasks);
    SSystemOptions options;
    options.BACKUP_FOLDER.clear();
    const std::string olderOptions = legacytest::OptionsFile(options);
    testsupport::WriteWholeFile(data + "opt_pro.dll", olderOptions);
    const std::string frameStart("\xC7\xFE\xBD\xFA", 4);

    bool looked = false;
    const int result = RunTaskService(data, testsupport::kInProcessRunner, [&] {
        looked = true;
        EXPECT_EQ(platform::RunnerLock::CurrentHolder(data).name, "dvnsvc");
        EXPECT_EQ(g_TaskServer.GetTaskCount(), 1);
        EXPECT_EQ(GetSystemOptions().BACKUP_FOLDER, data + "Data/");
        for (const auto& [name, older] :
             {std::pair{"tasks_pro.tsk", olderTasks}, {"opt_pro.dll", olderOptions}}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(ReadWholeFile(data + name).substr(0, 4), frameStart) << "rewritten at the start";
            EXPECT_EQ(ReadWholeFile(data + name + ".bak"), older);
        }
    });
    EXPECT_EQ(result, kServiceStopped);
    EXPECT_TRUE(looked);
}

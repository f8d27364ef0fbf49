/*
 * Builds backup and restore task records that point at test servers, and runs one task on a task
 * server until its thread ends. The builders only fill records; RunOnce renames the task's files,
 * adds the task, starts it and waits for it, then returns the server's copy of the task.
 */
#include "OwnBackupTasks.h"

#include "model/TaskCodes.h"
#include "support/ServerRecord.h"
#include "support/TaskTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace std::chrono_literals;

namespace owntasks {

CTaskItem BackupTask(const std::string& name, const testsupport::TestServer& source,
                     const std::vector<SDatabaseInfo>& databases, const std::string& folder) {
    CTaskItem task;
    task.TASK_NAME = name;
    task.TASK_TYPE = TaskType::BackupToSqlFiles;
    // Both file names come from the task name alone, so two tasks with the same name would share
    // them unless RunOnce names them apart.
    task.LOG_LIST_FILE = name + ".log.list";
    task.BACKUP_HISTORY_FILE = name + ".his";
    task.SOURCE_MYSQL_SERVER = testsupport::ServerRecordFor(source);
    task.BACKUP_DATABASES.ARRAY_DATABASES_INFO = databases;
    task.BACKUP_OPTIONS.DIRECTORY = folder;
    return task;
}

CTaskItem RestoreTask(const std::string& name, const testsupport::TestServer& destination) {
    CTaskItem task;
    task.TASK_NAME = name;
    task.TASK_TYPE = TaskType::RestoreFromFiles;
    task.LOG_LIST_FILE = name + ".log.list";
    task.DEST_MYSQL_SERVER = testsupport::ServerRecordFor(destination);
    return task;
}

void AddRestoreFile(CTaskItem& restore, const std::string& path, std::uint8_t type) {
    SFileInfo file;
    file.FILE_TYPE = type;
    file.FILE_PATH = path;
    // The listed file name is the last part of the path.
    file.FILE_NAME = std::filesystem::path(path).filename().string();
    restore.RESTORE_FILES.ARRAY_RESTORE_FILES.push_back(file);
}

CTaskItem RunOnce(CTaskServer& server, CTaskItem task) {
    // Renaming uses the task count before AddTask, so it depends on how many tasks the server
    // already holds.
    testsupport::NameTaskFilesApart(task, server.GetTaskCount());
    const std::int32_t index = server.AddTask(task);
    server.GetTask(index)->SetRunNow(1);
    server.StartTaskThread(index);
    // The wait is an EXPECT, not an ASSERT, so a task that runs past 300 s still returns its copy,
    // taken while it may be running.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !server.HasTaskThread(index); }, 300s));
    return server.GetTaskCopy(index);
}

} // namespace owntasks

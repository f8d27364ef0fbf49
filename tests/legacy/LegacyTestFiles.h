#pragma once
// What the legacy tests share: the reader of each task-list layout, a data folder of their own,
// and small tasks to put into files.

#include "engine/CTaskServer.h"
#include "legacy/LegacyReaders.h"
#include "model/Globals.h"
#include "support/DataFiles.h"
#include "support/DataFolderTest.h"
#include "support/LegacyFileWriter.h"
#include "support/TempFolder.h"
#include "support/routines/TaskServerReset.h"

#include <gtest/gtest.h>

namespace legacytest {

using TaskListReader = int (*)(const std::string&, std::vector<CTaskItem>&);

// ReadTaskListV1 ... ReadTaskListV7 by layout number.
inline TaskListReader ReaderOf(int layout) {
    constexpr TaskListReader readers[] = {ReadTaskListV1, ReadTaskListV2, ReadTaskListV3, ReadTaskListV4,
                                          ReadTaskListV5, ReadTaskListV6, ReadTaskListV7};
    return readers[layout - 1];
}

// A task with a name, a creation time and one entry in most lists, for the frame and damage tests.
inline CTaskItem SmallTask(const std::string& name) {
    CTaskItem t;
    t.TASK_ID = "id-" + name;
    t.TASK_NAME = name;
    t.CREATE_TIME = {2019, 6, 1, 8, 30, 0, 7};
    t.LOG_LIST_FILE = name + ".log";
    t.EXPORT_TABLES = {1, {STableInfo{Selected::Whole, TableType::Table, "sales", "orders"}}};
    t.BACKUP_DATABASES = {1,
                          {SDatabaseInfo{Selected::SomeTables,
                                         "shop",
                                         {STableInfo{Selected::Whole, TableType::Table, "shop", "items"}}}}};
    t.SQL_SCRIPT_ARRAY = {1, {"SELECT 1;"}};
    SBackupHistoryInfo run;
    run.SUB_DIRECTORY = "20190601";
    run.SUM_BACKUP_FILES = 1;
    run.BACKUP_FILES = {"shop.sql"};
    t.m_History = {1, {run}};
    t.RESTORE_FILES.SUM_FILES = 1;
    t.RESTORE_FILES.ARRAY_RESTORE_FILES = {
        SFileInfo{RestoreFileType::Sql, "a.sql", "/b/a.sql", 12, 2019, 6, 1, 8, 30, 0, 7}};
    return t;
}

// A temporary data folder and an empty task list to read into.
class LegacyFilesTest : public testsupport::DataFolderTest {
protected:
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = m_dir.File(name);
        testsupport::WriteWholeFile(path, bytes);
        return path;
    }
};

// The same, with the task server stopped and empty before and after each test.
class TaskServerFilesTest : public LegacyFilesTest {
protected:
    void SetUp() override { ClearServer(); }
    void TearDown() override { ClearServer(); }
    static void ClearServer() { testsupport::ClearTaskServer(); }
    static std::vector<std::string> ServerTaskNames() { return testsupport::TaskServerNames(); }
};

} // namespace legacytest

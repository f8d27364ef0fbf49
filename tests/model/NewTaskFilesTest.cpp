// The log-list and history file names Finish gives a new task.

#include "model/NewTaskFiles.h"

#include "support/DataFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The weekday is fixed at 1. The expected names use only the date and time fields.
STaskTime At(int year, int month, int day, int hour, int minute, int second) {
    return {year, month, day, hour, minute, second, 1};
}

// Every task is created at 2024-03-05 07:08:09, so every expected base ends in _20240305070809.
CTaskItem Named(const char* name, const char* logList = "", const char* history = "") {
    CTaskItem task;
    task.TASK_NAME = name;
    task.LOG_LIST_FILE = logList;
    task.BACKUP_HISTORY_FILE = history;
    task.CREATE_TIME = At(2024, 3, 5, 7, 8, 9);
    return task;
}

TEST(NewTaskFiles, TheNamesAreBareAndUniqueAmongTheTasks) {
    struct Case {
        const char* name;
        std::vector<CTaskItem> others;
        const char* base;
    } cases[] = {
        {"a/b:c?", {}, "abc_20240305070809"},
        {" \t?*|", {}, "Default_20240305070809"},
        {"../../etc/x", {}, "etcx_20240305070809"}, // no leading dots: never a hidden file
        {"Dots.and; Täst", {}, "Dots.and; Täst_20240305070809"},
        {"Sales", {Named("other", "Sales_20240305070809.log.list")}, "Sales_20240305070809_2"},
        {"Sales",
         {Named("one", "", "Sales_20240305070809.his"), Named("two", "Sales_20240305070809_2.log.list")},
         "Sales_20240305070809_3"},
        {"Sales", {Named("other", "Sales_20240305070809.his")}, "Sales_20240305070809"},
    };
    // Separators and other unsafe characters are removed, and a blank name becomes Default. A base
    // already used by another task's file gets the suffix _2, then _3. Only an exact file name
    // counts: in the last row the other task's log list is named Sales_20240305070809.his, which
    // neither new name equals, so the plain base stays free.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTaskItem task = Named(c.name);
        // Both names come from one base, with .log.list for the log list and .his for the history.
        NameNewTaskFiles(task, c.others);
        EXPECT_EQ(task.LOG_LIST_FILE, std::string(c.base) + ".log.list");
        EXPECT_EQ(task.BACKUP_HISTORY_FILE, std::string(c.base) + ".his");
    }
}

class NewTaskFilesInAFolder : public testsupport::DataFolderTest {};

TEST_F(NewTaskFilesInAFolder, AFileOrALinkLeftInTheFolderTakesTheBaseAsATaskDoes) {
    std::filesystem::create_directories(m_dir.Path() / "Logs");
    std::filesystem::create_directories(m_dir.Path() / "History");
    // A leftover regular file takes the plain base. A symlink whose target is missing still takes
    // _2.
    std::ofstream(m_dir.Path() / "History" / "Sales_20240305070809.his") << "left";
    std::filesystem::create_symlink(m_dir.Path() / "nowhere",
                                    m_dir.Path() / "Logs" / "Sales_20240305070809_2.log.list");
    CTaskItem task = Named("Sales");
    // There are no other tasks here, so only the folder's entries push the base to _3.
    NameNewTaskFiles(task, {});
    EXPECT_EQ(task.LOG_LIST_FILE, "Sales_20240305070809_3.log.list");
    EXPECT_EQ(task.BACKUP_HISTORY_FILE, "Sales_20240305070809_3.his");
}

} // namespace

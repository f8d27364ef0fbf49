// One task of a task list of the sixth layout, by position, into the caller's task.

#include "LegacyTestFiles.h"
#include "model/DataFileKinds.h"
#include "model/TaskCodes.h"
#include "model/TaskElements.h"

using namespace legacytest;
using testsupport::ElementsText;

namespace {

// Gives the run-state fields values other than their defaults, so the checks can show that the
// loader resets them instead of taking them from the file.
std::string Record(const std::string& name) {
    CTaskItem t = SmallTask(name);
    t.RUN_NOW = 1;
    t.TASK_STATUS = TaskStatus::Running;
    t.STARTUP_TIME = {2019, 6, 2, 1, 2, 3, 1};
    t.NEXT_RUN_TIME = {2019, 6, 3, 1, 2, 3, 2};
    return TaskRecord(6, t);
}

// Overwrites the last four bytes of a record; the cases show that damage here stops the loader
// from reaching any later record.
std::string WithBadTrailingSignature(std::string record) {
    record.replace(record.size() - 4, 4, "XXXX");
    return record;
}

// Overwrites the first four bytes of a record; the cases show that damage here does not affect an
// earlier record that has already been found.
std::string WithBadLeadingSignature(std::string record) {
    record.replace(0, 4, "XXXX");
    return record;
}

} // namespace

// Only the sixth layout is read: the seventh layout and the current frame both fail with the task
// left unchanged, even when a record exists at that index.
TEST_F(LegacyFilesTest, LoadTaskFromFileByPosition) {
    const std::uint32_t v6 = LayoutSignature(6);
    // The cut in "record after it cut short" keeps the first 8 bytes, all of record a and 40 bytes
    // of record b, so a is whole and b is not.
    const std::string three = TaskListFile(v6, {Record("a"), Record("b"), Record("c")});
    struct Case {
        const char* what;
        std::string bytes;
        std::int32_t index;
        const char* name; // nullptr: false, task unchanged
    } cases[] = {
        {"first of three", three, 0, "a"},
        {"last of three", three, 2, "c"},
        {"past the last", TaskListFile(v6, {Record("a"), Record("b")}), 2, nullptr},
        {"negative index", three, -1, nullptr},
        {"record before it damaged", TaskListFile(v6, {WithBadTrailingSignature(Record("a")), Record("b")}),
         1, nullptr},
        {"record after it damaged", TaskListFile(v6, {Record("a"), WithBadLeadingSignature(Record("b"))}), 0,
         "a"},
        {"record after it cut short",
         TaskListFile(v6, {Record("a"), Record("b")}).substr(0, 8 + Record("a").size() + 40), 0, "a"},
        {"no task", TaskListFile(v6, {}), 0, nullptr},
        {"latest layout", TaskListFile(LayoutSignature(7), {TaskRecord(7, SmallTask("a"))}), 0, nullptr},
        {"current frame",
         testsupport::DataFileBytes("<?xml version=\"1.0\"?><VANTOREL_DVN_TASK_LIST/>", kTaskListKey), 0,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("tasks.tsk", c.bytes);
        // Presets the caller's task, so a failed load can be seen to leave it as it was.
        CTaskItem task;
        task.TASK_NAME = "unchanged";
        task.TASK_PERCENTAGE = 30;
        // The return is true exactly for the cases that name a task.
        EXPECT_EQ(LoadTaskFromFile(path, c.index, task), c.name != nullptr);
        if (!c.name) {
            EXPECT_EQ(task.TASK_NAME, "unchanged");
            continue;
        }
        EXPECT_EQ(task.TASK_NAME, c.name);
        EXPECT_EQ(task.TASK_ID, std::string("id-") + c.name) << "the identifier stored in the file";
        // The running state set in Record does not survive: RUN_NOW becomes 0, the status becomes
        // Stopped and both times become zero.
        EXPECT_EQ(task.RUN_NOW, 0);
        EXPECT_EQ(task.TASK_STATUS, TaskStatus::Stopped);
        EXPECT_EQ(ElementsText(task.STARTUP_TIME), ElementsText(STaskTime{}));
        EXPECT_EQ(ElementsText(task.NEXT_RUN_TIME), ElementsText(STaskTime{}));
        // The loader appends ".list" to the stored log name, so "a.log" becomes "a.log.list".
        EXPECT_EQ(task.LOG_LIST_FILE, std::string(c.name) + ".log.list");
        ASSERT_EQ(task.m_History.ARRAY_BACKUP_HISTORY.size(), 1u);
        EXPECT_EQ(task.m_History.ARRAY_BACKUP_HISTORY[0].BACKUP_FILES, std::vector<std::string>{"shop.sql"});
    }
    // An empty path and a missing file both return false.
    CTaskItem task;
    EXPECT_FALSE(LoadTaskFromFile("", 0, task));
    EXPECT_FALSE(LoadTaskFromFile(m_dir.File("missing.tsk"), 0, task));
}

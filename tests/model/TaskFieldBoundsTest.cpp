// A task list holds in each text of a task at most what the field holds (a name or a folder, a
// comment, a statement), and in all at most what a stop writes back at once: a list at those bounds
// is saved and read back whole, a text one byte over its bound makes the whole list one that cannot
// be read, and a save never writes a list its reader would refuse.

#include "model/TaskFieldBounds.h"
#include "model/DataFileFrame.h"
#include "model/DataFileKinds.h"
#include "model/TaskElements.h"
#include "model/TaskListFileFormat.h"
#include "support/DataFiles.h"
#include "support/DataFolderTest.h"
#include "support/SampleTask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

class TaskFieldBounds : public testsupport::DataFolderTest {
protected:
    std::string Path() const { return m_dir.File("tasks_pro.tsk"); }
};

std::string Text(std::int64_t bytes, char c = 'x') {
    return std::string(static_cast<std::size_t>(bytes), c);
}

// Writes the tasks as the file's writer does, whatever its bounds say.
void WriteUnchecked(const std::string& path, const std::vector<CTaskItem>& tasks) {
    DataFileKind unbounded = kTaskListFile;
    unbounded.mostBytes = kMostDataFileBytes;
    ASSERT_TRUE(
        SaveDataFile(path, unbounded, [&](ElementWriter& writer) { writer.Items("TASK_ITEM", tasks); }));
}

} // namespace

TEST_F(TaskFieldBounds, AListAtItsBoundsIsSavedAndReadBackWhole) {
    std::vector<CTaskItem> tasks;
    CTaskItem widest = testsupport::SampleTask("widest");
    widest.TASK_NAME = Text(kMostTaskFieldBytes, 'n');
    widest.TASK_DESCRIPTION = Text(kMostTaskDescriptionBytes / 5, '&'); // escaped, five bytes each
    widest.BACKUP_OPTIONS.DIRECTORY = "/" + Text(kMostTaskFieldBytes - 1, 'd');
    widest.SOURCE_MYSQL_SERVER.PASSWORD = Text(kMostTaskFieldBytes / 4, '<');
    widest.BACKUP_DATABASES.ARRAY_DATABASES_INFO[0].DATABASE = Text(kMostTaskFieldBytes, 'b');
    tasks.push_back(widest);
    // Statements at their bound, as many as the list's size takes.
    for (int i = 0; (i + 2) * kMostTaskStatementBytes <= kMostTaskListBytes; ++i) {
        CTaskItem script = testsupport::SampleTask("script " + std::to_string(i));
        script.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT = {Text(kMostTaskStatementBytes, 's'), "DO 1"};
        script.SQL_SCRIPT_ARRAY.SUM_SQL_SCRIPT = 2;
        tasks.push_back(script);
    }
    ASSERT_GE(tasks.size(), 3u);
    ASSERT_EQ(TaskTextOverBound(tasks), "");
    EXPECT_FALSE(TaskListOverBound(tasks));
    ASSERT_TRUE(WriteTaskListItems(Path(), tasks));
    EXPECT_LE(static_cast<std::int64_t>(std::filesystem::file_size(Path())), kMostTaskListBytes);

    std::vector<CTaskItem> read;
    ASSERT_TRUE(ReadTaskListFile(Path(), read));
    ASSERT_EQ(read.size(), tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TaskItemText(read[i]), TaskItemText(tasks[i]));
    }
}

TEST_F(TaskFieldBounds, ATextOverItsFieldsBoundMakesTheListUnreadableAndIsNeverSaved) {
    struct Case {
        const char* element;
        const char* bound; // in the line of service.log that names it
        std::function<void(CTaskItem&)> widen;
    };
    const Case cases[] = {
        {"TASK_NAME", "4096", [](CTaskItem& t) { t.TASK_NAME = Text(kMostTaskFieldBytes + 1); }},
        {"TASK_NAME", "4096", [](CTaskItem& t) { t.TASK_NAME = Text(kMostTaskFieldBytes / 5 + 1, '&'); }},
        // Over the bound of a statement, the longest text of any field, too.
        {"TASK_NAME", "4096", [](CTaskItem& t) { t.TASK_NAME = Text(kMostTaskStatementBytes + 1); }},
        {"DIRECTORY", "4096",
         [](CTaskItem& t) { t.BACKUP_OPTIONS.DIRECTORY = Text(kMostTaskFieldBytes + 1); }},
        {"EXPORT_DIRECTORY", "4096",
         [](CTaskItem& t) { t.EXPORT_OPTIONS.EXPORT_DIRECTORY = Text(kMostTaskFieldBytes + 1); }},
        {"SERVER", "4096", [](CTaskItem& t) { t.DEST_MYSQL_SERVER.SERVER = Text(kMostTaskFieldBytes + 1); }},
        {"TABLE_NAME", "4096",
         [](CTaskItem& t) {
             t.BACKUP_DATABASES.ARRAY_DATABASES_INFO[0].TABLES[0].TABLE_NAME = Text(kMostTaskFieldBytes + 1);
         }},
        {"FILE_PATH", "4096",
         [](CTaskItem& t) {
             t.RESTORE_FILES.ARRAY_RESTORE_FILES[0].FILE_PATH = Text(kMostTaskFieldBytes + 1);
         }},
        {"TASK_DESCRIPTION", "65536",
         [](CTaskItem& t) { t.TASK_DESCRIPTION = Text(kMostTaskDescriptionBytes + 1); }},
        {"SQL_STATEMENT", "16777216",
         [](CTaskItem& t) {
             t.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT.push_back(Text(kMostTaskStatementBytes + 1));
         }},
    };
    const std::vector<CTaskItem> old = {testsupport::SampleTask("kept")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        CTaskItem wide = testsupport::SampleTask("wide");
        ASSERT_FALSE(wide.BACKUP_DATABASES.ARRAY_DATABASES_INFO.empty());
        ASSERT_FALSE(wide.BACKUP_DATABASES.ARRAY_DATABASES_INFO[0].TABLES.empty());
        ASSERT_FALSE(wide.RESTORE_FILES.ARRAY_RESTORE_FILES.empty());
        c.widen(wide);
        const std::vector<CTaskItem> tasks = {testsupport::SampleTask("first"), wide};
        EXPECT_EQ(TaskTextOverBound(tasks), c.element);
        const CTaskItem cut = TaskCutToBounds(wide);
        EXPECT_EQ(TaskTextOverBound(cut), "") << "cut to fit";
        EXPECT_NE(
            TaskItemText(cut).find("\n-- [Dorvane cut this text here: it was longer than its field holds.]"),
            std::string::npos);

        ASSERT_TRUE(WriteTaskListItems(Path(), old));
        const std::string before = testsupport::ReadDataFileText(Path(), kTaskListFile.key);
        EXPECT_FALSE(WriteTaskListItems(Path(), tasks));
        EXPECT_EQ(testsupport::ReadDataFileText(Path(), kTaskListFile.key), before) << "the old file stays";

        WriteUnchecked(Path(), tasks);
        std::filesystem::remove(m_dir.File("service.log"));
        std::vector<CTaskItem> read = old;
        EXPECT_FALSE(ReadTaskListFile(Path(), read));
        EXPECT_EQ(read.size(), 1u) << "what was there stays";
        // One line, after its time.
        const std::string log = testsupport::ReadWholeFile(m_dir.File("service.log"));
        EXPECT_EQ(log.substr(std::min(log.find("\t\t") + 2, log.size())),
                  "Refused the data file " + Path() + ": a task's " + c.element + " writes more than " +
                      c.bound + " bytes.\r\n")
            << "the field and its own bound named";
    }
}

// However short each text, a list larger than a stop writes back at once is not read.
TEST_F(TaskFieldBounds, AListLargerThanItsBoundIsNotRead) {
    std::vector<CTaskItem> tasks;
    std::int64_t statements = 0;
    while (statements <= kMostTaskListBytes) {
        CTaskItem script = testsupport::SampleTask("script " + std::to_string(tasks.size()));
        script.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT = {Text(kMostTaskStatementBytes / 2, 's')};
        statements += kMostTaskStatementBytes / 2;
        tasks.push_back(script);
    }
    EXPECT_TRUE(TaskListOverBound(tasks));
    EXPECT_FALSE(WriteTaskListItems(Path(), tasks));
    EXPECT_FALSE(std::filesystem::exists(Path()));
    WriteUnchecked(Path(), tasks);
    std::vector<CTaskItem> read;
    EXPECT_FALSE(ReadTaskListFile(Path(), read));
    EXPECT_TRUE(read.empty());
}

// The test of a typed text: its bytes as the save writes them (escaped) against its field's bound.
TEST(TaskTextBound, ATypedTextIsOverWhenItsSavedBytesPassItsFieldsBound) {
    struct Case {
        const char* element;
        std::string text;
        bool over;
    };
    const Case cases[] = {
        {"TASK_NAME", Text(4096), false},         {"TASK_NAME", Text(4097), true},
        {"TASK_NAME", Text(819, '&'), false}, // 4095 bytes saved
        {"TASK_NAME", Text(820, '<'), false}, // 3280
        {"TASK_NAME", Text(821, '&'), true},  // 4105
        {"DIRECTORY", Text(4097), true},          {"SERVER", Text(4097), true},
        {"TASK_DESCRIPTION", Text(4097), false},  {"TASK_DESCRIPTION", Text(65536), false},
        {"TASK_DESCRIPTION", Text(65537), true},  {"SQL_STATEMENT", Text(65537), false},
        {"SQL_STATEMENT", Text(16 << 20), false}, {"SQL_STATEMENT", Text((16 << 20) + 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " of " + std::to_string(c.text.size()));
        EXPECT_EQ(TextOverBound(c.element, c.text), c.over);
    }
}

// A text cut to its bound keeps whole characters and says where it was cut; one within it stays.
TEST(TaskTextBound, ACutTextKeepsWholeCharactersAndSaysItWasCut) {
    CTaskItem task = testsupport::SampleTask("wide");
    std::string name;
    for (int i = 0; i < 2100; ++i)
        name += "\xC3\xA9"; // two bytes each: 4200
    task.TASK_NAME = name;
    task.TASK_DESCRIPTION = "kept as it is";
    const CTaskItem cut = TaskCutToBounds(task);
    const std::string line = "\n-- [Dorvane cut this text here: it was longer than its field holds.]";
    ASSERT_TRUE(cut.TASK_NAME.ends_with(line));
    const std::string kept = cut.TASK_NAME.substr(0, cut.TASK_NAME.size() - line.size());
    EXPECT_LE(static_cast<std::int64_t>(cut.TASK_NAME.size()), 4096);
    EXPECT_GE(kept.size(), 4096 - line.size() - 1);
    EXPECT_EQ(kept.size() % 2, 0u) << "no character cut in two";
    EXPECT_EQ(kept, name.substr(0, kept.size()));
    EXPECT_EQ(cut.TASK_DESCRIPTION, "kept as it is");
}

// One rule says whether a base of a task's file names is free, for a new task, a copy and a task
// that must leave a file another task names; one loop numbers the base until it is.

#include "model/TaskFileNames.h"

#include "support/DataFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A task that only names the two files, with an empty string meaning no name, so that a case can
// state which names other tasks hold.
CTaskItem Naming(const std::string& logList, const std::string& history) {
    CTaskItem task;
    task.TASK_NAME = "other";
    task.LOG_LIST_FILE = logList;
    task.BACKUP_HISTORY_FILE = history;
    return task;
}

// What Put makes at a path: nothing, a plain file, a folder, a link to the existing "target" file,
// or a link to a path that does not exist.
enum class Entry { None, File, Folder, Link, DanglingLink };

class TaskFileNames : public testsupport::DataFolderTest {
protected:
    // Both subfolders the names live in are made, along with the file that Entry::Link points at.
    void SetUp() override {
        fs::create_directories(m_dir.Path() / "Logs");
        fs::create_directories(m_dir.Path() / "History");
        std::ofstream(m_dir.Path() / "target") << "x";
    }

    void Put(Entry entry, const std::string& relative) {
        const fs::path path = m_dir.Path() / relative;
        switch (entry) {
        case Entry::None:
            break;
        case Entry::File:
            std::ofstream(path) << "x";
            break;
        case Entry::Folder:
            fs::create_directory(path);
            break;
        case Entry::Link:
            fs::create_symlink(m_dir.Path() / "target", path);
            break;
        case Entry::DanglingLink:
            fs::create_symlink(m_dir.Path() / "nowhere", path);
            break;
        }
    }
};

// The table shows that base "Sales" is taken when a task names Sales.log.list or Sales.his, even
// behind a backslash path. It is not taken when a task names them with their endings swapped, with
// a number, or in another case. A claimed name counts only as a full path in the folder matching
// its ending. Any entry at the right path counts, even a link that leads nowhere, but one in the
// other folder or in another case does not.
TEST_F(TaskFileNames, ABaseIsTakenByATaskAClaimedNameOrAnyEntryInTheFolder) {
    const std::string folder = m_dir.Folder();
    const struct Case {
        const char* what;
        std::vector<CTaskItem> tasks;
        std::set<std::string> claimed;
        Entry entry;
        const char* entryPath;
        bool taken;
    } cases[] = {
        {"nothing", {}, {}, Entry::None, "", false},
        {"a task's log list", {Naming("Sales.log.list", "")}, {}, Entry::None, "", true},
        {"a task's history", {Naming("", "Sales.his")}, {}, Entry::None, "", true},
        {"a task's log list with a path",
         {Naming("C:\\Data\\Logs\\Sales.log.list", "")},
         {},
         Entry::None,
         "",
         true},
        {"a task's log list named as a history",
         {Naming("Sales.his", "Sales.log.list")},
         {},
         Entry::None,
         "",
         false},
        {"a task's numbered base", {Naming("Sales_2.log.list", "Sales_2.his")}, {}, Entry::None, "", false},
        {"a task's name in another case",
         {Naming("sales.log.list", "SALES.his")},
         {},
         Entry::None,
         "",
         false},
        {"a claimed log list", {}, {folder + "Logs/Sales.log.list"}, Entry::None, "", true},
        {"a claimed history", {}, {folder + "History/Sales.his"}, Entry::None, "", true},
        {"a claimed name of another folder", {}, {folder + "Logs/Sales.his"}, Entry::None, "", false},
        {"a log list file", {}, {}, Entry::File, "Logs/Sales.log.list", true},
        {"a history file", {}, {}, Entry::File, "History/Sales.his", true},
        {"a folder", {}, {}, Entry::Folder, "History/Sales.his", true},
        {"a link", {}, {}, Entry::Link, "Logs/Sales.log.list", true},
        {"a link that leads nowhere", {}, {}, Entry::DanglingLink, "History/Sales.his", true},
        {"a file in the other folder", {}, {}, Entry::File, "History/Sales.log.list", false},
        {"a file in another case", {}, {}, Entry::File, "Logs/sales.log.list", false},
    };
    // Both folders are made again empty for each case, so an entry from an earlier case cannot
    // take the base.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* sub : {"Logs", "History"}) {
            fs::remove_all(m_dir.Path() / sub);
            fs::create_directory(m_dir.Path() / sub);
        }
        Put(c.entry, c.entryPath);
        EXPECT_EQ(TaskFileBaseTaken("Sales", c.tasks, c.claimed), c.taken);
    }
}

// The creation time gives the base Sales_20240305070809. The base without a number is taken by a
// link that leads nowhere, _2 by a task's history and _3 by a claimed history path, so the first
// free base is _4.
TEST_F(TaskFileNames, TheFreeBaseIsNumberedPastEveryTakenOne) {
    const STaskTime created{2024, 3, 5, 7, 8, 9, 1};
    const std::string first = "Sales_20240305070809";
    Put(Entry::DanglingLink, "Logs/" + first + ".log.list");
    const std::vector<CTaskItem> tasks{Naming("", first + "_2.his")};
    const std::set<std::string> claimed{m_dir.Folder() + "History/" + first + "_3.his"};
    const std::string base = FreeTaskFileBase(
        "Sales", created, [&](const std::string& tried) { return TaskFileBaseTaken(tried, tasks, claimed); });
    EXPECT_EQ(base, first + "_4");

    // One base sets both names, each with its own ending.
    CTaskItem task;
    SetTaskFileBase(task, base);
    EXPECT_EQ(task.LOG_LIST_FILE, first + "_4.log.list");
    EXPECT_EQ(task.BACKUP_HISTORY_FILE, first + "_4.his");
}

// The first function turns a number into a candidate: an empty string first, then "_2", "_3" and
// so on, never "_1". The second function says whether the candidate is used. The list of tried
// names shows that the search stops at the first free one.
TEST(TaskFileNumbers, TheNumberGoesWhereTheNameSaysAndCountsFromTwo) {
    const std::set<std::string> used{"a.list", "a_2.list", "a_3.list"};
    std::vector<std::string> tried;
    const std::string name =
        FirstFreeNumberedName([](const std::string& number) { return "a" + number + ".list"; },
                              [&](const std::string& candidate) {
                                  tried.push_back(candidate);
                                  return used.contains(candidate);
                              });
    EXPECT_EQ(name, "a_4.list");
    EXPECT_EQ(tried, (std::vector<std::string>{"a.list", "a_2.list", "a_3.list", "a_4.list"}));
}

} // namespace

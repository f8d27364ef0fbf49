// Two tasks of a list never read or write one history or log list file: the later one gets a file
// of its own.

#include "model/TaskCodes.h"
#include "model/TaskFileBaseName.h"
#include "model/TaskFileLists.h"
#include "model/TaskListFileFormat.h"
#include "support/DataFolderTest.h"
#include "support/SampleTask.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The three ways the second task comes to name the first task's file: the very same bare name,
// that name behind a full path with backslashes and another root, or its own name made a hard link
// to the first task's file.
enum class Sharing { SameName, SameNameInAnotherFolder, HardLink };

// Describes one kind of per-task file: its subfolder in the data folder, its name ending, the
// words the warning uses for it, and a pointer to the CTaskItem member holding its name, so one
// loop body reads and sets either member through .*.
struct SKind {
    const char* folder;
    const char* extension;
    const char* what;
    std::string CTaskItem::*name;
};

const SKind kHistory{"History", ".his", "backup history", &CTaskItem::BACKUP_HISTORY_FILE};
const SKind kLogList{"Logs", ".log.list", "log list", &CTaskItem::LOG_LIST_FILE};

// True when the task's file, read back, holds at least one entry; the kind is told apart by its
// member pointer, so any kind other than kHistory is read as a log list.
bool HoldsEntries(const CTaskItem& task, const SKind& kind) {
    return kind.name == kHistory.name ? !ReadTaskBackupHistory(task).ARRAY_BACKUP_HISTORY.empty()
                                      : !ReadTaskLogList(task).empty();
}

class SharedTaskFiles : public testsupport::DataFolderTest {
protected:
    std::string Path() const { return m_dir.File("tasks_pro.tsk"); }
};

} // namespace

TEST_F(SharedTaskFiles, OnlyTheFirstTaskReadsAFileTwoTasksNameTheLaterGetsOneOfItsOwn) {
    const struct {
        const SKind& kind;
        Sharing sharing;
    } cases[] = {
        {kHistory, Sharing::SameName}, {kHistory, Sharing::SameNameInAnotherFolder},
        {kHistory, Sharing::HardLink}, {kLogList, Sharing::SameName},
        {kLogList, Sharing::HardLink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind.what << " " << static_cast<int>(c.sharing));
        // Both subfolders are removed so that each case starts without the files an earlier case
        // left behind.
        std::filesystem::remove_all(m_dir.Path() / "History");
        std::filesystem::remove_all(m_dir.Path() / "Logs");
        std::vector<CTaskItem> tasks(2);
        tasks[0] = testsupport::SampleTask("first");
        tasks[1] = testsupport::SampleTask("second");
        // The first save gives each task its own file names, and the checks below expect the first
        // task's file to hold entries after it.
        ASSERT_TRUE(WriteTaskListFile(Path(), tasks));
        const std::string firstFile = tasks[0].*c.kind.name;
        const std::filesystem::path folder = m_dir.Path() / c.kind.folder;
        switch (c.sharing) {
        case Sharing::SameName:
            tasks[1].*c.kind.name = firstFile;
            break;
        case Sharing::SameNameInAnotherFolder:
            tasks[1].*c.kind.name = "C:\\Data\\" + std::string(c.kind.folder) + "\\" + firstFile;
            break;
        case Sharing::HardLink:
            // The second task's own file is removed first because create_hard_link fails when the
            // new path already exists; after this, two different names lead to one file.
            std::filesystem::remove(folder / (tasks[1].*c.kind.name));
            std::filesystem::create_hard_link(folder / firstFile, folder / (tasks[1].*c.kind.name));
            break;
        }
        ASSERT_TRUE(WriteTaskListItems(Path(), tasks));

        std::vector<CTaskItem> loaded;
        ASSERT_TRUE(ReadTaskListFile(Path(), loaded));
        ASSERT_EQ(loaded.size(), 2u);
        EXPECT_TRUE(HoldsEntries(loaded[0], c.kind));
        EXPECT_TRUE(loaded[0].m_PendingLog.empty());
        EXPECT_FALSE(HoldsEntries(loaded[1], c.kind)) << "the second task read the first one's file";
        // The name the second task must get instead, for example TaskFileBaseName("second", its
        // creation time) followed by ".his" for a history.
        const std::string ownName = TaskFileBaseName("second", tasks[1].CREATE_TIME) + c.kind.extension;
        EXPECT_EQ(loaded[1].*c.kind.name, ownName);
        // With a hard link, the warning names the second task's former name, "second" plus the
        // ending; otherwise it names the first task's file.
        const std::string sharedName =
            c.sharing == Sharing::HardLink ? "second" + std::string(c.kind.extension) : firstFile;
        ASSERT_EQ(loaded[1].m_PendingLog.size(), 1u);
        EXPECT_EQ(loaded[1].m_PendingLog[0].TYPE, LogType::Warning);
        EXPECT_EQ(loaded[1].m_PendingLog[0].INFORMATION,
                  std::string("The ") + c.kind.what + " file " + c.kind.folder + "/" + sharedName +
                      " is named by another task too! This task keeps its own in " + c.kind.folder + "/" +
                      ownName + ", starting empty.");

        // The list saved holds the new name, and the first task's file keeps its entries.
        ASSERT_TRUE(WriteTaskListFile(Path(), loaded));
        // A second save and read show that the new name is stored, the warning is not, and the
        // first task's file still holds its entries.
        std::vector<CTaskItem> reread;
        ASSERT_TRUE(ReadTaskListFile(Path(), reread));
        ASSERT_EQ(reread.size(), 2u);
        EXPECT_EQ(reread[1].*c.kind.name, ownName);
        EXPECT_TRUE(reread[1].m_PendingLog.empty());
        EXPECT_TRUE(HoldsEntries(reread[0], c.kind)) << "the first task's file was written over";
    }
}

#include "support/ui/app/ViewFixture.h"

#include "app/CQuarrowView.h"
#include "app/CRenameTaskDlg.h"
#include "app/CSelectTaskLogDlg.h"
#include "app/CTaskLogDlg.h"
#include "app/CommandIds.h"
#include "dialogs/CBackupsListDlg.h"
#include "engine/CTaskServer.h"
#include "engine/TaskServerTaskList.h"
#include "model/BackupHistoryFile.h"
#include "model/DataFileFrame.h"
#include "model/DataFileKinds.h"
#include "model/DataFolderUse.h"
#include "model/KeptDataFiles.h"
#include "model/TaskElements.h"
#include "model/TaskFieldBounds.h"
#include "model/TaskFileLists.h"
#include "model/TaskListFileFormat.h"
#include "model/TaskLogFiles.h"
#include "platform/Clock.h"
#include "platform/PathTurnLock.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/WorkWaitDialog.h"
#include "support/DataFiles.h"
#include "support/ReadOnlyFolder.h"
#include "support/TaskLogLines.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>
#include <utility>

using namespace apptest;
using namespace cmd;
using platform::ui::FindControl;
using platform::ui::IDCANCEL;
using platform::ui::IDNO;
using platform::ui::IDOK;
using platform::ui::IDYES;
using platform::ui::MessageIcon;
using testsupport::Answers;
using testsupport::LogTexts;

namespace {

class TaskCommands : public ViewFixture {
protected:
    CTaskItem& Task(int index) { return *g_TaskServer.GetTask(index); }
    std::vector<std::string> Pending(int index) { return LogTexts(Task(index).GetPendingLog()); }
    void Box(const std::string& text, int answer, MessageIcon icon) {
        Answers().ExpectMessageBox(QString::fromStdString(text), answer, icon);
    }
    // A task with two log files and a history file in the data folder.
    CTaskItem TaskWithFiles(const std::string& name, std::uint8_t runType = 0) {
        CTaskItem task = TaskOf(name, 1, runType);
        std::vector<STaskLogListItem> list(2);
        list[0].FILE_NAME = name + "-1.log";
        list[1].FILE_NAME = name + "-2.log";
        EXPECT_EQ(SaveTaskLogList(task.GetLogListFile(), list), 1);
        task.SetBackupHistoryFile(name + ".his");
        WriteFile(Logs() + name + "-1.log");
        WriteFile(Logs() + name + "-2.log");
        WriteFile(History() + name + ".his");
        return task;
    }
    // Plays Load From: the file chosen, the question answered, and the result box after Yes.
    void LoadFrom(const std::string& file, int answer, bool succeeds = true) {
        Answers().ExpectFilePicker(platform::ui::FilePickerKind::OpenFile, {QString::fromStdString(file)});
        Box("Do you want to LOAD a new task list from the task file?\n\nThe current task list will be "
            "replaced.",
            answer, MessageIcon::Question);
        if (answer == IDYES)
            Box(succeeds ? "Successfully loaded the task list from the file!"
                         : "Failed to load the task list from the file!",
                IDOK, succeeds ? MessageIcon::Information : MessageIcon::Stop);
        Click(ID_TASK_LOAD_FROM);
    }
    // Plays the rename dialog: types each name and clicks OK.
    void Rename(const std::vector<QString>& names) {
        Answers().ExpectDialog(QStringLiteral("CRenameTaskDlg"), IDCANCEL, [names](QDialog& dialog) {
            auto* edit = FindControl<QLineEdit>(&dialog, CRenameTaskDlg::kNameId);
            for (const QString& name : names) {
                edit->setText(name);
                QTest::mouseClick(FindControl<QPushButton>(&dialog, CRenameTaskDlg::kOkId), Qt::LeftButton);
            }
        });
    }

    // Clicks the command; while its read waits, a timer turns, and once the wait window shows, `act`
    // ends the wait. The turns of the timer while the wait window showed.
    int ClickWhileWaiting(int command, const std::function<void(platform::ui::WorkWaitDialog&)>& act) {
        int ticksWhileShown = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            auto* wait = View().window()->findChild<platform::ui::WorkWaitDialog*>();
            if (wait && wait->isVisible() && ++ticksWhileShown == 3)
                act(*wait);
        });
        tick.start(10);
        Click(command);
        tick.stop();
        return ticksWhileShown;
    }

    // A script task whose one statement is as long as a statement may be.
    static CTaskItem LargestScriptTask(const std::string& name) {
        CTaskItem task = ManualTask(name);
        task.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT = {
            std::string(static_cast<std::size_t>(kMostTaskStatementBytes), 's')};
        task.SQL_SCRIPT_ARRAY.SUM_SQL_SCRIPT = 1;
        return task;
    }

    platform::Clock::Override m_clock{[] { return platform::DateTime::FromParts(2031, 5, 6, 7, 8, 9); }};
};

// Holds the turn of a file on a thread of its own, as another user of the file in this process
// does, until released: a read of the file waits for it. A read on the window's thread would never
// let the test release it, so the turn also ends by itself after ten seconds.
class HeldTurn {
public:
    explicit HeldTurn(const std::string& path)
        : m_thread([this, path] {
              platform::PathTurnLock turn(path);
              m_held.set_value();
              m_released.wait_for(std::chrono::seconds(10));
          }) {
        m_isHeld.wait();
    }
    ~HeldTurn() {
        Release();
        m_thread.join();
    }
    HeldTurn(const HeldTurn&) = delete;
    HeldTurn& operator=(const HeldTurn&) = delete;

    void Release() {
        if (!std::exchange(m_done, true))
            m_release.set_value();
    }

private:
    std::promise<void> m_held;
    std::future<void> m_isHeld = m_held.get_future();
    std::promise<void> m_release;
    std::shared_future<void> m_released = m_release.get_future().share();
    bool m_done = false;
    std::thread m_thread; // last: it starts once the rest is made
};

} // namespace

TEST_F(TaskCommands, CopiesGetNamesAndFilesOfTheirOwnAndStartEmpty) {
    Open({TaskWithFiles("Daily", RunType::EveryDay), ManualTask("Other")});
    Task(0).AddLog(LogType::Information, "old line");
    Select({0});
    Box("Do you want to copy the selected task?", IDYES, MessageIcon::Question);
    Click(ID_TASK_COPY);
    ASSERT_EQ(RowCount(), 3);
    EXPECT_EQ(Cell(2, 0), "Daily_Copy");
    EXPECT_EQ(Cell(2, 1), "Stopped");
    EXPECT_EQ(View().SelectedTasks(), std::vector<int>({2}));
    EXPECT_EQ(Task(2).GetLogListFile(), "Daily_Copy_20310506070809.log.list");
    EXPECT_EQ(Task(2).GetBackupHistoryFile(), "Daily_Copy_20310506070809.his");
    EXPECT_TRUE(ReadTaskLogList(Task(2)).empty());
    EXPECT_TRUE(ReadTaskBackupHistory(Task(2)).ARRAY_BACKUP_HISTORY.empty());
    EXPECT_EQ(Pending(2), std::vector<std::string>({"Create task by Copy task Daily"}));
    EXPECT_FALSE(g_TaskServer.HasTaskThread(2));
    EXPECT_TRUE(Exists(TaskListPath()));

    // The copy of the copy; and a second copy of Daily in the same second gets other file names.
    Select({2, 0});
    Box("Do you want to copy the 2 selected tasks?", IDYES, MessageIcon::Question);
    Click(ID_TASK_COPY);
    ASSERT_EQ(RowCount(), 5);
    EXPECT_EQ(Cell(3, 0), "Daily_Copy");
    EXPECT_EQ(Task(3).GetLogListFile(), "Daily_Copy_20310506070809_2.log.list");
    EXPECT_EQ(Cell(4, 0), "Daily_Copy_Copy");
    EXPECT_EQ(Pending(4), std::vector<std::string>({"Create task by Copy task Daily_Copy"}));
    EXPECT_EQ(View().SelectedTasks(), std::vector<int>({3, 4}));

    // Deleting a copy leaves the original's log and history files.
    Select({2});
    Box("Do you want to delete the task (Daily_Copy) now?", IDYES, MessageIcon::Question);
    Click(ID_TASK_DELETE);
    EXPECT_TRUE(Exists(Logs() + "Daily-1.log"));
    EXPECT_TRUE(Exists(History() + "Daily.his"));
}

// A copy the task list would not hold is not made: a name that "_Copy" makes longer than its bound,
// or copies that make the list larger than it is read; the list saved before stays as it was.
TEST_F(TaskCommands, CopiesTheTaskListWouldNotHoldAreNotMade) {
    CTaskItem named = ManualTask(std::string(4092, 'n'));
    named.SetLogListFile("named.log.list");
    const CTaskItem large = LargestScriptTask("large");
    Open({named, large, large, large});
    ASSERT_NE(SaveTaskList(TaskListPath()), 0);
    const std::string saved = testsupport::ReadWholeFile(TaskListPath());
    const struct {
        std::vector<int> rows;
        std::string question;
        std::string why;
    } cases[] = {
        {{0},
         "Do you want to copy the selected task?",
         "In the task \"" + std::string(4092, 'n') +
             "_Copy\", the task name is longer than the 4096 bytes the task list keeps."},
        {{1, 2},
         "Do you want to copy the 2 selected tasks?",
         "The task list would be larger than 67108864 bytes, the most it holds. Please shorten the scripts "
         "or "
         "comments of its tasks, or delete the tasks you no longer need."},
    };
    for (const auto& c : cases) {
        Select(c.rows);
        Box(c.question, IDYES, MessageIcon::Question);
        Box("The tasks are not copied. " + c.why, IDOK, MessageIcon::Exclamation);
        Click(ID_TASK_COPY);
        EXPECT_EQ(RowCount(), 4);
        EXPECT_EQ(g_TaskServer.GetTaskCount(), 4);
        EXPECT_EQ(testsupport::ReadWholeFile(TaskListPath()), saved);
    }
}

TEST_F(TaskCommands, CopyAnsweredNoAddsNothing) {
    Open({ManualTask("a")});
    Select({0});
    Box("Do you want to copy the selected task?", IDNO, MessageIcon::Question);
    Click(ID_TASK_COPY);
    Tick();
    EXPECT_EQ(RowCount(), 1);
    EXPECT_FALSE(Exists(TaskListPath()));
}

TEST_F(TaskCommands, RenameRefusesEmptyAndTakenNamesAndSavesNothing) {
    Open({ManualTask("first"), ManualTask("second")});
    Select({0});
    Rename({QString(), QStringLiteral("second"), QStringLiteral("Second")});
    Box("Please enter task name.", IDOK, MessageIcon::Exclamation);
    Box("The task name already exists!\nPlease choose a different task name.", IDOK,
        MessageIcon::Exclamation);
    Click(ID_TASK_RENAME);
    EXPECT_EQ(Task(0).GetTaskName(), "Second");
    EXPECT_EQ(Cell(0, 0), "Second");
    EXPECT_EQ(Task(0).GetLogListFile(), "first.log.list");
    EXPECT_TRUE(Pending(0).empty());
    EXPECT_FALSE(Exists(TaskListPath()));

    // Its own name is accepted, a name of blanks is not; Cancel keeps the name.
    Rename({QStringLiteral("Second")});
    Click(ID_TASK_RENAME);
    EXPECT_EQ(Task(0).GetTaskName(), "Second");
    Rename({QStringLiteral("   "), QStringLiteral(" Second ")});
    Box("Please enter task name.", IDOK, MessageIcon::Exclamation);
    Click(ID_TASK_RENAME);
    EXPECT_EQ(Task(0).GetTaskName(), " Second ");
    Answers().ExpectDialog(QStringLiteral("CRenameTaskDlg"), IDCANCEL, [](QDialog& dialog) {
        FindControl<QLineEdit>(&dialog, CRenameTaskDlg::kNameId)->setText(QStringLiteral("never"));
    });
    Click(ID_TASK_RENAME);
    EXPECT_EQ(Task(0).GetTaskName(), " Second ");
}

// A name longer than the task list keeps is refused where it is typed, naming the field and the bound;
// one at the bound is taken.
TEST_F(TaskCommands, RenameRefusesANameOverItsBound) {
    Open({ManualTask("first")});
    Select({0});
    Rename({QString(4097, QLatin1Char('n')), QString(4096, QLatin1Char('n'))});
    Box("The task list keeps at most 4096 bytes in the task name (an \"&\" takes five, \"<\" and \">\" "
        "four), and this one is longer. Please shorten it.",
        IDOK, MessageIcon::Exclamation);
    Click(ID_TASK_RENAME);
    EXPECT_EQ(Task(0).GetTaskName(), std::string(4096, 'n'));
}

// A name within its bound can still make the task list larger than it is read: the rename says so and
// keeps the dialog open; a shorter name is taken.
TEST_F(TaskCommands, RenameRefusesANameThatMakesTheListTooLarge) {
    const CTaskItem large = LargestScriptTask("large");
    std::vector<CTaskItem> tasks = {ManualTask("first"), large, large, large, large};
    tasks.back().SetTaskName("last");
    // The last statement brings the list to 1,000 bytes short of its bound.
    const auto listBytes = [&] {
        return static_cast<std::int64_t>(DataFileBytes(kTaskListFile, [&](ElementWriter& writer) {
                                             writer.Items("TASK_ITEM", tasks);
                                         }).size());
    };
    tasks.back().SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT[0].resize(
        static_cast<std::size_t>(kMostTaskStatementBytes - (listBytes() - (kMostTaskListBytes - 1000))));
    ASSERT_EQ(listBytes(), kMostTaskListBytes - 1000);
    Open(tasks);
    Select({0});
    Rename({QString(2000, QLatin1Char('n')), QString(900, QLatin1Char('n'))});
    Box("The task list would be larger than 67108864 bytes, the most it holds. Please shorten the scripts or "
        "comments of its tasks, or delete the tasks you no longer need.",
        IDOK, MessageIcon::Exclamation);
    Click(ID_TASK_RENAME);
    EXPECT_EQ(Task(0).GetTaskName(), std::string(900, 'n'));
}

// A save refused for a bound says which task and which field hold too much.
TEST_F(TaskCommands, ASaveRefusedForABoundNamesTheTaskAndTheField) {
    CTaskItem wide = ManualTask("wide");
    wide.TASK_DESCRIPTION = std::string(65537, 'c');
    Open({wide, ManualTask("two")});
    Select({1});
    Box("Do you want to delete the task (two) now?", IDYES, MessageIcon::Question);
    Box("Failed to save the task list " + TaskListPath() +
            "! The file still holds the deleted tasks, and their logs and histories are kept. In the task "
            "\"wide\", the comment is longer than the 65536 bytes the task list keeps.",
        IDOK, MessageIcon::Stop);
    Click(ID_TASK_DELETE);
    EXPECT_FALSE(Exists(TaskListPath()));
}

// The rename refuses what Edit's OK refuses: a copy whose new destination database is named after
// the task (%TASKNAME%) landing on its source database under the new name. Another name is taken.
TEST_F(TaskCommands, RenameRefusesANameThatMakesTheCopyLandOnItsSource) {
    CTaskItem copy = TaskOf("copy", TaskType::BackupToDatabase, RunType::Manual);
    SMySQLServer server;
    server.SERVER = "db1";
    server.PORT = 3306;
    server.USERNAME = "backup";
    server.DATABASE = "shop";
    copy.SetSourceMySQLServer(server);
    server.DATABASE = "%TASKNAME%";
    copy.SetDestMySQLServer(server);
    SBackupOptions options = copy.GetBackupOptions();
    options.NEW_DEST_DATABASE = 1;
    options.DEST_DATABASE = "%TASKNAME%";
    copy.SetBackupOptions(options);
    Open({copy});
    Select({0});
    Rename({QStringLiteral("shop"), QStringLiteral("shop2")});
    Box("Please ensure that the destination database is different from the source database.", IDOK,
        MessageIcon::Exclamation);
    Click(ID_TASK_RENAME);
    EXPECT_EQ(Task(0).GetTaskName(), "shop2");
}

TEST_F(TaskCommands, DeleteStopsAWaitingTaskAndRemovesItsLogAndHistoryFiles) {
    Open({ManualTask("keep"), TaskWithFiles("gone", RunType::EveryDay)});
    g_TaskServer.StartTaskThread(1);
    ASSERT_TRUE(
        testsupport::WaitUntil([] { return g_TaskServer.GetTask(1)->GetTaskStatus() == TaskStatus::Waiting; },
                               std::chrono::seconds(30)));
    Select({1});
    Box("Do you want to delete the task (gone) now?", IDNO, MessageIcon::Question);
    Click(ID_TASK_DELETE);
    EXPECT_EQ(g_TaskServer.GetTaskCount(), 2);

    Box("Do you want to delete the task (gone) now?", IDYES, MessageIcon::Question);
    Click(ID_TASK_DELETE);
    ASSERT_EQ(g_TaskServer.GetTaskCount(), 1);
    EXPECT_EQ(RowCount(), 1);
    EXPECT_EQ(Cell(0, 0), "keep");
    EXPECT_FALSE(Exists(Logs() + "gone-1.log"));
    EXPECT_FALSE(Exists(Logs() + "gone-2.log"));
    EXPECT_FALSE(Exists(History() + "gone.his"));
    EXPECT_TRUE(Exists(Logs() + "gone.log.list"));
    EXPECT_TRUE(Exists(TaskListPath()));
}

TEST_F(TaskCommands, DeleteAllEmptiesTheListAndDeletesTheTaskListFile) {
    Open({TaskWithFiles("one"), TaskWithFiles("two", RunType::EveryDay)});
    ASSERT_EQ(SaveTaskList(TaskListPath()), 1);
    Box("Do you want to delete all tasks now?", IDCANCEL, MessageIcon::Question);
    Click(ID_TASK_DELETE_ALL);
    EXPECT_EQ(g_TaskServer.GetTaskCount(), 2);
    Box("Do you want to delete all tasks now?", IDYES, MessageIcon::Question);
    Click(ID_TASK_DELETE_ALL);
    EXPECT_EQ(g_TaskServer.GetTaskCount(), 0);
    EXPECT_EQ(RowCount(), 0);
    EXPECT_FALSE(Exists(TaskListPath()));
    for (const char* file : {"Logs/one-1.log", "Logs/two-2.log", "History/one.his"})
        EXPECT_FALSE(Exists(DataFolderPath() + file)) << file;
    EXPECT_FALSE(Enabled(ID_TASK_DELETE_ALL));
    EXPECT_FALSE(Enabled(ID_TASK_SAVE_AS));
}

// A removal whose list cannot be saved removes no file of the tasks: the data folder takes no
// write (its sub-folders do), the stop box says that the file still holds the tasks, and their logs
// and histories are there for the list that keeps them.
struct UnsavedRemovalCase {
    const char* name;
    int command;
    std::vector<int> selected;
    const char* question;
};

class UnsavedRemovalTable : public TaskCommands, public testing::WithParamInterface<UnsavedRemovalCase> {};

TEST_P(UnsavedRemovalTable, KeepsTheLogsAndHistoriesOfTheTasks) {
    const UnsavedRemovalCase& removal = GetParam();
    Open({TaskWithFiles("one"), TaskWithFiles("two", RunType::EveryDay)});
    ASSERT_EQ(SaveTaskList(TaskListPath()), 1);
    const testsupport::ReadOnlyFolder readOnly(DataFolderPath(), {"Logs", "History"});
    if (!readOnly.Mounted())
        GTEST_SKIP() << "a read-only mount needs root";
    if (!removal.selected.empty())
        Select(removal.selected);
    Box(removal.question, IDYES, MessageIcon::Question);
    Box("Failed to save the task list " + TaskListPath() +
            "! The file still holds the deleted tasks, and their logs and histories are kept.",
        IDOK, MessageIcon::Stop);
    Click(removal.command);
    for (const char* file : {"Logs/one-1.log", "Logs/one-2.log", "History/one.his", "Logs/two-1.log",
                             "Logs/two-2.log", "History/two.his"})
        EXPECT_TRUE(Exists(DataFolderPath() + file)) << file;
    std::vector<CTaskItem> tasks;
    ASSERT_TRUE(ReadTaskListFile(TaskListPath(), tasks));
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(ReadTaskLogList(tasks[1]).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UnsavedRemovalTable,
    testing::Values(
        UnsavedRemovalCase{"Delete", ID_TASK_DELETE, {1}, "Do you want to delete the task (two) now?"},
        UnsavedRemovalCase{"DeleteAll", ID_TASK_DELETE_ALL, {}, "Do you want to delete all tasks now?"}),
    [](const testing::TestParamInfo<UnsavedRemovalCase>& test) { return std::string(test.param.name); });

// A removal whose save failed keeps the tasks' files; the next removal that is saved saves a list
// without those tasks as well, and their files go with its own, but those of the task left.
TEST_F(TaskCommands, ASavedDeleteRemovesTheFilesOfAnEarlierRemovalThatWasNotSaved) {
    Open({TaskWithFiles("one"), TaskWithFiles("two"), TaskWithFiles("three")});
    ASSERT_EQ(SaveTaskList(TaskListPath()), 1);
    {
        const testsupport::ReadOnlyFolder readOnly(DataFolderPath(), {"Logs", "History"});
        if (!readOnly.Mounted())
            GTEST_SKIP() << "a read-only mount needs root";
        Select({2});
        Box("Do you want to delete the task (three) now?", IDYES, MessageIcon::Question);
        Box("Failed to save the task list " + TaskListPath() +
                "! The file still holds the deleted tasks, and their logs and histories are kept.",
            IDOK, MessageIcon::Stop);
        Click(ID_TASK_DELETE);
        EXPECT_TRUE(Exists(History() + "three.his"));
    }
    Select({1});
    Box("Do you want to delete the task (two) now?", IDYES, MessageIcon::Question);
    Click(ID_TASK_DELETE);
    std::vector<CTaskItem> tasks;
    ASSERT_TRUE(ReadTaskListFile(TaskListPath(), tasks));
    ASSERT_EQ(tasks.size(), 1u);
    for (const char* file : {"Logs/two-1.log", "Logs/two-2.log", "History/two.his", "Logs/three-1.log",
                             "Logs/three-2.log", "History/three.his"})
        EXPECT_FALSE(Exists(DataFolderPath() + file)) << file;
    for (const char* file : {"Logs/one-1.log", "Logs/one-2.log", "History/one.his"})
        EXPECT_TRUE(Exists(DataFolderPath() + file)) << file;
}

// Two tasks that name the same history and log list (a list edited by hand): deleting one leaves
// the files of the other.
TEST_F(TaskCommands, DeleteKeepsTheFilesThatATaskLeftNamesToo) {
    CTaskItem kept = TaskWithFiles("kept");
    CTaskItem gone = TaskOf("gone", TaskType::BackupToSqlFiles, RunType::Manual);
    gone.SetLogListFile(kept.GetLogListFile());
    gone.SetBackupHistoryFile(kept.GetBackupHistoryFile());
    Open({kept, gone});
    Select({1});
    Box("Do you want to delete the task (gone) now?", IDYES, MessageIcon::Question);
    Click(ID_TASK_DELETE);
    ASSERT_EQ(RowCount(), 1);
    for (const char* file : {"Logs/kept-1.log", "Logs/kept-2.log", "History/kept.his"})
        EXPECT_TRUE(Exists(DataFolderPath() + file)) << file;
}

// Delete All of a list with a running task says that the run will be stopped first.
TEST_F(TaskCommands, DeleteAllSaysThatARunningTaskIsStoppedFirst) {
    Open({ManualTask("idle"), ManualTask("busy")});
    g_TaskServer.GetTask(1)->SetTaskStatus(TaskStatus::Running);
    View().RefreshChangedRows();
    Box("Do you want to delete all tasks now?\n\nThose that are running will be stopped first.", IDNO,
        MessageIcon::Question);
    Click(ID_TASK_DELETE_ALL);
    EXPECT_EQ(g_TaskServer.GetTaskCount(), 2);
}

TEST_F(TaskCommands, ACraftedTaskListCannotDeleteFilesOutsideTheDataFolder) {
    const std::string outside = m_root.Folder() + "outside/";
    WriteFile(outside + "victim.log");
    WriteFile(outside + "victim.his");
    CTaskItem crafted = TaskOf("crafted", TaskType::BackupToSqlFiles, RunType::Manual);
    std::vector<STaskLogListItem> list(2);
    list[0].FILE_NAME = "../../../outside/victim.log";
    list[1].FILE_NAME = outside + "victim.log";
    ASSERT_EQ(SaveTaskLogList(crafted.GetLogListFile(), list), 1);
    crafted.SetBackupHistoryFile("../../../outside/victim.his");
    g_TaskServer.AddTask(crafted);
    const std::string file = m_root.Folder() + "crafted.tsk";
    ASSERT_EQ(SaveTaskList(file), 1);
    g_TaskServer.RemoveAllTasks();

    Open({ManualTask("mine")});
    LoadFrom(file, IDYES);
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(Cell(0, 0), "crafted");
    Box("Do you want to delete all tasks now?", IDYES, MessageIcon::Question);
    Click(ID_TASK_DELETE_ALL);
    EXPECT_TRUE(Exists(outside + "victim.log"));
    EXPECT_TRUE(Exists(outside + "victim.his"));
}

TEST_F(TaskCommands, SaveAsAndLoadFromCarryEveryTaskTypeAndADamagedFileChangesNothing) {
    std::vector<CTaskItem> tasks;
    for (std::uint8_t type = TaskType::BackupToSqlFiles; type <= TaskType::Last; ++type)
        tasks.push_back(TaskOf("type " + std::to_string(type), type, type % 2));
    Open(tasks);
    const std::string chosen = m_root.Folder() + "all types";
    Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {QString::fromStdString(chosen)});
    Box("Successfully saved the task list to " + chosen + ".tsk!", IDOK, MessageIcon::Information);
    Click(ID_TASK_SAVE_AS);
    ASSERT_TRUE(Exists(chosen + ".tsk"));

    Box("Do you want to delete all tasks now?", IDYES, MessageIcon::Question);
    Click(ID_TASK_DELETE_ALL);
    ASSERT_EQ(RowCount(), 0);

    LoadFrom(chosen + ".tsk", IDYES);
    ASSERT_EQ(RowCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Cell(i, 0), "type " + std::to_string(i + 1));
        EXPECT_EQ(Task(i).GetTaskType(), TaskType::BackupToSqlFiles + i);
        EXPECT_EQ(Cell(i, 5), (i + 1) % 2 ? "Every Day" : "Manual");
    }
    EXPECT_TRUE(View().RefreshTimer()->isActive());

    // A damaged file: reported, nothing changed.
    const std::string damaged =
        WriteFile(m_root.Folder() + "damaged.tsk", "\x01\x02\x03\x04 not a task list");
    LoadFrom(damaged, IDYES, false);
    ASSERT_EQ(RowCount(), 8);
    EXPECT_EQ(Cell(7, 0), "type 8");

    // A cancelled question loads nothing.
    LoadFrom(damaged, IDCANCEL);
    EXPECT_EQ(RowCount(), 8);
}

// Save As proposes a name without extension and adds ".tsk" to it: a task file of that final
// name is asked about before it is replaced, and No leaves it as it was.
TEST_F(TaskCommands, SaveAsAsksBeforeItReplacesTheTaskFileThatTheAddedExtensionNames) {
    Open({ManualTask("kept")});
    const std::string typed = m_root.Folder() + "Task List 2031-05-06";
    const std::string file = typed + ".tsk";
    ASSERT_TRUE(WriteTaskListFile(file, {ManualTask("older")}));
    const std::string older = testsupport::ReadWholeFile(file);
    const QString question =
        QStringLiteral("Task List 2031-05-06.tsk already exists.\nDo you want to replace it?");
    Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {QString::fromStdString(typed)});
    Answers().ExpectMessageBox(question, IDNO, MessageIcon::Exclamation);
    Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {}); // again, and cancelled
    Click(ID_TASK_SAVE_AS);
    EXPECT_EQ(testsupport::ReadWholeFile(file), older);

    Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {QString::fromStdString(typed)});
    Answers().ExpectMessageBox(question, IDYES, MessageIcon::Exclamation);
    Box("Successfully saved the task list to " + file + "!", IDOK, MessageIcon::Information);
    Click(ID_TASK_SAVE_AS);
    EXPECT_FALSE(Exists(typed));
    std::uint32_t signature = 0;
    ASSERT_EQ(LoadTaskList(file, signature), 1);
    EXPECT_EQ(Task(0).GetTaskName(), "kept");
}

// Save As never writes a task list over a file the program keeps for itself (the picker's own
// question about replacing a file does not know what the file is): each is refused in a stop box
// and keeps its bytes, and a task list file there is written as usual.
TEST_F(TaskCommands, SaveAsRefusesTheOptionsTheServersAndTheLogsAndHistoriesOfTheProgram) {
    Open({ManualTask("kept")});
    const testsupport::TempFolder otherDataFolder;
    for (const std::string& file :
         {DataFolderPath() + "opt_pro.dll", DataFolderPath() + "myserver.dll",
          DataFolderPath() + "tasks_pro.tsk.bak", DataFolderPath() + "Logs/../opt_pro.dll",
          Logs() + "kept.log.list", History() + "kept.his", otherDataFolder.Folder() + "opt_pro.dll"}) {
        WriteFile(file, "kept by the program");
        Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {QString::fromStdString(file)});
        Box(file + " is a file Dorvane keeps for itself (its options, its saved servers, or the logs and "
                   "histories of the tasks); a task list saved there would destroy it.\n\nPlease choose "
                   "another file.",
            IDOK, MessageIcon::Stop);
        Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {}); // again, and cancelled
        Click(ID_TASK_SAVE_AS);
        EXPECT_EQ(testsupport::ReadWholeFile(file), "kept by the program") << file;
    }
    std::filesystem::create_directories(DataFolderPath() + "Data");
    for (const std::string& file :
         {TaskListPath(), DataFolderPath() + "Data/kept.tsk", DataFolderPath() + "new.tsk"}) {
        const bool there = Exists(file);
        Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {QString::fromStdString(file)});
        if (there)
            Box(std::filesystem::path(file).filename().string() +
                    " already exists.\nDo you want to replace it?",
                IDYES, MessageIcon::Exclamation);
        Box("Successfully saved the task list to " + file + "!", IDOK, MessageIcon::Information);
        Click(ID_TASK_SAVE_AS);
        std::vector<CTaskItem> tasks;
        ASSERT_TRUE(ReadTaskListFile(file, tasks)) << file;
        ASSERT_EQ(tasks.size(), 1u);
        EXPECT_EQ(tasks[0].GetTaskName(), "kept");
    }
}

// Save As replaces only a task list: any other file that is there (the window's settings, a log, a
// marker, a text) is refused by its name before the question whether to replace it, and the picker
// opens again; a task list is asked about and replaced, and a file that cannot be written is said
// with its name and the reason.
TEST_F(TaskCommands, SaveAsReplacesOnlyATaskListAndNamesTheFileItSavedOrNot) {
    Open({ManualTask("kept")});
    const std::string windowSettings =
        WriteFile(m_root.Folder() + "config/Dorvane/window.ini", "[MainWindow]\nsize=@Size(800 600)\n");
    const std::string log = WriteFile(m_root.Folder() + "other/Logs/run-1.log", "a log of another folder");
    const std::string marker = WriteFile(m_root.Folder() + "allusers.dat", std::string("\x01\0\0\0", 4));
    for (const std::string& file : {windowSettings, log, marker}) {
        const std::string bytes = testsupport::ReadWholeFile(file);
        Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {QString::fromStdString(file)});
        Box(file + " is not a task list, and Save As replaces only a task list: saved there, the tasks "
                   "would destroy that file.\n\nPlease choose another file, or a new name.",
            IDOK, MessageIcon::Stop);
        Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {}); // again, and cancelled
        Click(ID_TASK_SAVE_AS);
        EXPECT_EQ(testsupport::ReadWholeFile(file), bytes) << file;
    }

    const std::string list = m_root.Folder() + "older.tsk";
    ASSERT_TRUE(WriteTaskListFile(list, {ManualTask("older")}));
    Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {QString::fromStdString(list)});
    Box("older.tsk already exists.\nDo you want to replace it?", IDYES, MessageIcon::Exclamation);
    Box("Successfully saved the task list to " + list + "!", IDOK, MessageIcon::Information);
    Click(ID_TASK_SAVE_AS);
    std::vector<CTaskItem> tasks;
    ASSERT_TRUE(ReadTaskListFile(list, tasks));
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].GetTaskName(), "kept");

    // A link to a task list is said to be a link; the list it leads to stays as it is.
    const std::string link = m_root.Folder() + "link.tsk";
    std::filesystem::create_symlink(list, link);
    Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {QString::fromStdString(link)});
    Box(link +
            " is a link, and Save As does not replace a link: saved there, the tasks would take the link's "
            "place, not the file it leads to.\n\nPlease choose the file itself, or a new name.",
        IDOK, MessageIcon::Stop);
    Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {}); // again, and cancelled
    Click(ID_TASK_SAVE_AS);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    ASSERT_TRUE(ReadTaskListFile(list, tasks));
    ASSERT_EQ(tasks.size(), 1u);

    const std::string unwritable = m_root.Folder() + "missing/new.tsk";
    Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {QString::fromStdString(unwritable)});
    Box("Failed to save the task list to " + unwritable + "! No such file or directory.", IDOK,
        MessageIcon::Stop);
    Click(ID_TASK_SAVE_AS);
    EXPECT_FALSE(Exists(unwritable));
}

TEST_F(TaskCommands, SaveAsWhileOnlyShownKeepsTheLogListsAndHistoriesTheServiceWrote) {
    Open({TaskOf("svc", TaskType::BackupToSqlFiles, RunType::EveryDay, TaskStatus::RunByService)});
    g_TaskServer.GetTask(0)->SetBackupHistoryFile("svc.his");
    STaskLogListItem stale;
    stale.FILE_NAME = "svc-0.log";
    g_TaskServer.GetTask(0)->SetLogList({stale});
    // Written by the service since start-up.
    STaskLogListItem entry;
    STaskLogItem line;
    line.INFORMATION = "run by the service";
    ASSERT_EQ(WriteTaskLogFile("svc-1.log", {line}, entry), 1);
    ASSERT_EQ(SaveTaskLogList("svc.log.list", {entry}), 1);
    SBackupHistory history;
    history.ARRAY_BACKUP_HISTORY.resize(1);
    history.ARRAY_BACKUP_HISTORY[0].BACKUP_FILES = {"/backups/svc.sql"};
    history.SUM_HISTORY = 1;
    ASSERT_EQ(SaveBackupHistory("svc.his", history), 1);
    DecideFolderUse(FolderUse::ShowsServicesTasks);

    const std::string chosen = m_root.Folder() + "copy.tsk";
    Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {QString::fromStdString(chosen)});
    Box("Successfully saved the task list to " + chosen + "!", IDOK, MessageIcon::Information);
    Click(ID_TASK_SAVE_AS);
    std::vector<STaskLogListItem> list;
    ASSERT_EQ(LoadTaskLogList("svc.log.list", list), 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].FILE_NAME, "svc-1.log");
    SBackupHistory read;
    ASSERT_EQ(LoadBackupHistory("svc.his", read), 1);
    EXPECT_EQ(read.ARRAY_BACKUP_HISTORY.size(), 1u);
}

TEST_F(TaskCommands, NewTaskAddsTheFinishedTaskSavesBothFilesAndAsksToRunAManualOne) {
    Open({ManualTask("old")});
    Click(ID_TASK_NEW); // cancelled in the sheets
    EXPECT_EQ(RowCount(), 1);
    EXPECT_FALSE(Exists(TaskListPath()));
    EXPECT_FALSE(Exists(DataFolderPath() + "newtasks.tsk"));

    m_sheets.next = ManualTask("fresh");
    Box("Do you want to run the task (fresh) now?", IDNO, MessageIcon::Question);
    Click(ID_TASK_NEW);
    ASSERT_EQ(RowCount(), 2);
    EXPECT_EQ(Cell(1, 0), "fresh");
    EXPECT_EQ(View().SelectedTasks(), std::vector<int>({1}));
    EXPECT_EQ(Task(1).GetTaskStatus(), TaskStatus::Stopped);
    EXPECT_EQ(Pending(1), std::vector<std::string>({"Create task"}));
    EXPECT_FALSE(Task(1).GetTaskId().empty());
    EXPECT_TRUE(Exists(TaskListPath()));
    EXPECT_TRUE(Exists(DataFolderPath() + "newtasks.tsk"));

    // A scheduled task starts waiting without a question.
    m_sheets.next = ScheduledTask("scheduled");
    Click(ID_TASK_NEW);
    EXPECT_TRUE(g_TaskServer.HasTaskThread(2));
}

TEST_F(TaskCommands, EditWantsAStoppedTaskOfAKnownTypeAndStoresTheEditedCopy) {
    Open({ManualTask("manual"), ScheduledTask("daily"), TaskOf("odd", 42, RunType::Manual),
          TaskOf("waiting", TaskType::ExecuteScript, RunType::EveryDay, TaskStatus::Waiting)});
    Select({3});
    Box("Please STOP the task first, and then EDIT it.", IDOK, MessageIcon::Exclamation);
    Click(ID_TASK_EDIT);
    Select({2});
    Box("The type of the task (odd) is unknown, so it cannot be opened.", IDOK, MessageIcon::Exclamation);
    Click(ID_TASK_EDIT);
    Box("The type of the task (odd) is unknown, so it cannot be opened.", IDOK, MessageIcon::Exclamation);
    Click(ID_TASK_PROPERTIES);
    EXPECT_TRUE(m_sheets.shown.empty());

    Select({0});
    CTaskItem edited = Task(0);
    edited.SetTaskDescription("changed");
    m_sheets.next = edited;
    Click(ID_TASK_EDIT);
    EXPECT_EQ(Task(0).GetTaskDescription(), "changed");
    EXPECT_EQ(Task(0).GetTaskStatus(), TaskStatus::Stopped);
    EXPECT_EQ(Pending(0), std::vector<std::string>({"Edit task"}));
    EXPECT_TRUE(Exists(TaskListPath()));
    EXPECT_EQ(View().SelectedTasks(), std::vector<int>({0}));

    Select({1});
    m_sheets.next = Task(1);
    Box("Do you want to start the task (daily) now?", IDNO, MessageIcon::Question);
    Click(ID_TASK_EDIT);
    EXPECT_FALSE(g_TaskServer.HasTaskThread(1));

    // Properties: any state, nothing written back.
    Select({3});
    Click(ID_TASK_PROPERTIES);
    EXPECT_EQ(m_sheets.shown.back().GetTaskName(), "waiting");
}

TEST_F(TaskCommands, CreateRestorePreparesTheRestoreOfTheLatestRunWithTheServersSwapped) {
    const std::string kept = WriteFile(m_root.Folder() + "backups/shop.sql.gz", "gzip bytes");
    CTaskItem backup = TaskOf("shop", TaskType::BackupToSqlFiles, RunType::EveryDay);
    SBackupHistory history;
    history.ARRAY_BACKUP_HISTORY.resize(2);
    history.ARRAY_BACKUP_HISTORY[0].BACKUP_FILES = {WriteFile(m_root.Folder() + "backups/older.sql")};
    history.ARRAY_BACKUP_HISTORY[1].BACKUP_FILES = {kept, m_root.Folder() + "backups/deleted.sql"};
    history.SUM_HISTORY = 2;
    backup.SetBackupHistory(history);
    SBackupOptions options = backup.GetBackupOptions();
    options.DIRECTORY = m_root.Folder() + "backups/";
    backup.SetBackupOptions(options);
    CTaskItem copy = TaskOf("mirror", TaskType::BackupToServer, RunType::EveryDay);
    SMySQLServer source, destination;
    source.SERVER = "source.example";
    destination.SERVER = "mirror.example";
    copy.SetSourceMySQLServer(source);
    copy.SetDestMySQLServer(destination);
    Open({backup, copy, TaskOf("never ran", TaskType::BackupToDatabase, RunType::Manual)});

    Select({0});
    CTaskItem finished = TaskOf("Restore_shop", TaskType::RestoreFromFiles, RunType::Manual);
    m_sheets.next = finished;
    Box("Do you want to run the task (Restore_shop) now?", IDNO, MessageIcon::Question);
    Click(ID_TASK_CREATE_RESTORE);
    ASSERT_EQ(m_sheets.shown.size(), 1u);
    const CTaskItem& prepared = m_sheets.shown[0];
    EXPECT_EQ(prepared.GetTaskType(), TaskType::RestoreFromFiles);
    EXPECT_EQ(prepared.GetTaskName(), "Restore_shop");
    const SRestoreFiles files = prepared.GetRestoreFiles();
    ASSERT_EQ(files.SUM_FILES, 1);
    EXPECT_EQ(files.ARRAY_RESTORE_FILES[0].FILE_PATH, kept);
    EXPECT_EQ(files.ARRAY_RESTORE_FILES[0].FILE_NAME, "shop.sql.gz");
    EXPECT_EQ(files.ARRAY_RESTORE_FILES[0].FILE_TYPE, RestoreFileType::Gzip);
    EXPECT_EQ(files.ARRAY_RESTORE_FILES[0].FILE_SIZE, 10u);
    ASSERT_EQ(RowCount(), 4);
    EXPECT_EQ(Pending(3),
              std::vector<std::string>({"Create restore task using the latest backup of the task shop"}));

    Select({1});
    Click(ID_TASK_CREATE_RESTORE); // cancelled
    EXPECT_EQ(m_sheets.shown.back().GetTaskType(), TaskType::RestoreFromServer);
    EXPECT_EQ(m_sheets.shown.back().GetSourceMySQLServer().SERVER, "mirror.example");
    EXPECT_EQ(m_sheets.shown.back().GetDestMySQLServer().SERVER, "source.example");
    EXPECT_EQ(RowCount(), 4);

    Select({2});
    Click(ID_TASK_CREATE_RESTORE);
    EXPECT_EQ(m_sheets.shown.back().GetTaskType(), TaskType::RestoreFromDatabase);
    EXPECT_EQ(m_sheets.shown.back().GetTaskName(), "Restore_never ran");
    EXPECT_EQ(m_sheets.shown.back().GetRestoreFiles().SUM_FILES, 0);
}

// Backup List on a backup task: the run chosen in the list becomes a restore task that opens in the
// wizard; Finish adds it with its log line.
TEST_F(TaskCommands, BackupListOpensTheWizardOnTheRestoreOfTheChosenRun) {
    const std::string kept = WriteFile(m_root.Folder() + "backups/shop.sql", "SELECT 1;\n");
    CTaskItem backup = TaskOf("shop", TaskType::BackupToSqlFiles, RunType::EveryDay);
    SBackupHistory history;
    history.ARRAY_BACKUP_HISTORY.resize(1);
    history.ARRAY_BACKUP_HISTORY[0].BACKUP_FILES = {kept};
    history.SUM_HISTORY = 1;
    backup.SetBackupHistory(history);
    SBackupOptions options = backup.GetBackupOptions();
    options.DIRECTORY = m_root.Folder() + "backups/";
    backup.SetBackupOptions(options);
    Open({backup});
    Select({0});

    m_sheets.next = TaskOf("Restore_shop", TaskType::RestoreFromFiles, RunType::Manual);
    Answers().ExpectDialog(QStringLiteral("CBackupsListDlg"), IDOK, [this](QDialog& dialog) {
        Answers().ExpectMessageBox(
            QStringLiteral(
                "Do you want to create a task that restores the databases from the selected backup?"),
            IDYES, MessageIcon::Question);
        // After the list, the wizard's Finish asks whether to run the new task.
        Box("Do you want to run the task (Restore_shop) now?", IDNO, MessageIcon::Question);
        QTest::mouseClick(FindControl<QPushButton>(&dialog, CBackupsListDlg::kCreateRestoreTask),
                          Qt::LeftButton);
    });
    Click(ID_TASK_BACKUP_LIST);

    ASSERT_EQ(m_sheets.shown.size(), 1u);
    EXPECT_EQ(m_sheets.shown[0].GetTaskType(), TaskType::RestoreFromFiles);
    EXPECT_EQ(m_sheets.shown[0].GetTaskName(), "Restore_shop");
    ASSERT_EQ(m_sheets.shown[0].GetRestoreFiles().SUM_FILES, 1);
    EXPECT_EQ(m_sheets.shown[0].GetRestoreFiles().ARRAY_RESTORE_FILES[0].FILE_PATH, kept);
    ASSERT_EQ(g_TaskServer.GetTaskCount(), 2);
    EXPECT_EQ(g_TaskServer.GetTaskCopy(1).GetTaskName(), "Restore_shop");
}

// A log file in the shared folder is another account's input: one with more lines than a viewer
// shows (a few empty lines each) is read off the window's thread and refused with a stop box; the
// viewer shows nothing of it, and the window was never frozen nor the program ended.
TEST_F(TaskCommands, ViewLogRefusesALogFileOfMoreLinesThanItShows) {
    CTaskItem task = TaskOf("t", TaskType::BackupToSqlFiles, RunType::Manual);
    std::vector<STaskLogListItem> list(1);
    list[0].FILE_NAME = "t-1.log";
    ASSERT_EQ(SaveTaskLogList(task.GetLogListFile(), list), 1);
    std::string lines;
    for (int i = 0; i < 100'001; ++i)
        lines += "<TASK_LOG_ITEM/>";
    std::filesystem::create_directories(Logs());
    testsupport::WriteDataFileText(Logs() + "t-1.log",
                                   "<?xml version=\"1.0\"?>\n<VANTOREL_DVN_TASK_LOGS><VERSION>4.1</VERSION>" +
                                       lines + "</VANTOREL_DVN_TASK_LOGS>",
                                   kTaskLogKey);
    Open({task});
    Select({0});
    Answers().ExpectDialog(QStringLiteral("CTaskLogDlg"), IDCANCEL, [](QDialog& dialog) {
        QCoreApplication::sendPostedEvents();
        auto& viewer = static_cast<CTaskLogDlg&>(dialog);
        EXPECT_EQ(viewer.LogFileIndex(), 0);
        EXPECT_TRUE(viewer.Lines().empty());
        EXPECT_EQ(viewer.List()->topLevelItemCount(), 0);
    });
    Answers().ExpectDialog(QStringLiteral("CSelectTaskLogDlg"), IDCANCEL, [](QDialog& chooser) {
        FindControl<QListWidget>(&chooser, CSelectTaskLogDlg::kLogFilesId)->setCurrentRow(0);
        QTest::mouseClick(FindControl<QPushButton>(&chooser, CSelectTaskLogDlg::kDisplayId), Qt::LeftButton);
    });
    Box("Failed to read the task log file t-1.log: it is damaged or holds more lines than can be shown.",
        IDOK, MessageIcon::Stop);
    Click(ID_TASK_VIEW_LOG);
}

// A log line may be of any length (the log folder is shared with other accounts): each line the
// viewer shows, pending or read from a log file, is its first 2,000 characters and "…", so that
// the window measures and draws no more than that; a shorter line shows whole, and the viewer still
// holds every line whole for Export.
TEST_F(TaskCommands, ViewLogShowsTheStartOfALongLineAndAShortLineWhole) {
    std::string accented;
    for (int i = 0; i < 1'500'000; ++i)
        accented += "\xC3\xA9";
    const std::string plain(3'000'000, 'a');
    CTaskItem task = TaskOf("t", TaskType::BackupToSqlFiles, RunType::Manual);
    task.AddLog(LogType::Error, accented);
    task.AddLog(LogType::Information, "pending line");
    std::filesystem::create_directories(Logs());
    STaskLogListItem entry;
    const STaskTime time{2031, 5, 6, 7, 8, 9, 3};
    ASSERT_EQ(WriteTaskLogFile("t-1.log",
                               {testsupport::LogLineAt(time, LogType::Information, plain),
                                testsupport::LogLineAt(time, LogType::Information, "file line")},
                               entry),
              1);
    ASSERT_EQ(SaveTaskLogList(task.GetLogListFile(), {entry}), 1);
    Open({task});
    Select({0});

    // The rows' texts compared; a failure names each text by its length and its ends.
    const auto expectShown = [](const CTaskLogDlg& viewer, const std::vector<QString>& expected) {
        std::vector<QString> texts;
        for (int i = 0; i < viewer.List()->topLevelItemCount(); ++i)
            texts.push_back(viewer.List()->topLevelItem(i)->text(2));
        const auto outline = [](const std::vector<QString>& all) {
            std::string text;
            for (const QString& one : all)
                text += std::to_string(one.size()) + " characters \"" +
                        one.first(std::min<qsizetype>(one.size(), 8)).toStdString() + "\" ... \"" +
                        one.last(std::min<qsizetype>(one.size(), 8)).toStdString() + "\"\n";
            return text;
        };
        EXPECT_TRUE(texts == expected) << "shown:\n" << outline(texts) << "expected:\n" << outline(expected);
    };
    const QChar ellipsis(0x2026);
    Answers().ExpectDialog(QStringLiteral("CTaskLogDlg"), IDCANCEL, [&](QDialog& dialog) {
        auto& viewer = static_cast<CTaskLogDlg&>(dialog);
        expectShown(viewer, {QString(2000, QChar(0xE9)) + ellipsis, QStringLiteral("pending line")});
        viewer.Command(CTaskLogDlg::ID_LOG_DISPLAY_PREVIOUS)->trigger();
        expectShown(viewer, {QString(2000, QLatin1Char('a')) + ellipsis, QStringLiteral("file line")});
        EXPECT_FALSE(dialog.grab().isNull());
        ASSERT_EQ(viewer.Lines().size(), 2u);
        EXPECT_EQ(viewer.Lines()[0].INFORMATION, plain);
    });
    Answers().ExpectDialog(QStringLiteral("CSelectTaskLogDlg"), IDCANCEL, [](QDialog& chooser) {
        FindControl<QListWidget>(&chooser, CSelectTaskLogDlg::kLogFilesId)->setCurrentRow(0);
        QTest::mouseClick(FindControl<QPushButton>(&chooser, CSelectTaskLogDlg::kDisplayId), Qt::LeftButton);
    });
    Click(ID_TASK_VIEW_LOG);
}

// While the service runs the tasks View Log reads the task's log list again, off the window's thread as a log
// file is: while another user of the file holds it, the window keeps answering with a wait window whose
// Cancel ends the wait without a viewer; once the file is free, the viewer opens on the list read.
TEST_F(TaskCommands, ViewLogReadsTheServicesLogListOffTheWindowsThread) {
    CTaskItem task = TaskOf("svc", TaskType::ExecuteScript, RunType::EveryDay, TaskStatus::RunByService);
    task.AddLog(LogType::Information, "pending");
    std::filesystem::create_directories(Logs());
    const std::string listPath = Logs() + "svc.log.list";
    testsupport::WriteWholeFile(listPath, "not a log list");
    DecideFolderUse(FolderUse::ShowsServicesTasks);
    Open({task});
    Select({0});

    const auto viewLogWhileHeld = [this](const std::function<void(platform::ui::WorkWaitDialog&)>& act) {
        return ClickWhileWaiting(ID_TASK_VIEW_LOG, act);
    };

    {
        HeldTurn held(listPath);
        EXPECT_GE(viewLogWhileHeld([](platform::ui::WorkWaitDialog& wait) {
                      wait.findChild<QPushButton*>(QLatin1String(platform::ui::WorkWaitDialog::kCancelName))
                          ->click();
                  }),
                  3);
        EXPECT_TRUE(g_TaskServer.GetTask(0)->GetLogList().empty());
    }
    // The cancelled read ends on its own once the file is free: it finds the file unreadable.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return IsUnreadDataFile(listPath); }, std::chrono::seconds(30)));

    STaskLogListItem entry;
    ASSERT_EQ(
        WriteTaskLogFile("svc-1.log", {testsupport::LogLineAt({2031, 5, 6, 7, 8, 9, 3}, 0, "x")}, entry), 1);
    ASSERT_EQ(SaveTaskLogList("svc.log.list", {entry}), 1);
    HeldTurn held(listPath);
    Answers().ExpectDialog(QStringLiteral("CTaskLogDlg"), IDCANCEL, [](QDialog& dialog) {
        const std::vector<STaskLogListItem> list = static_cast<CTaskLogDlg&>(dialog).LogList();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].FILE_NAME, "svc-1.log");
    });
    EXPECT_GE(viewLogWhileHeld([&held](platform::ui::WorkWaitDialog&) { held.Release(); }), 3);
}

// A task's history lives in its file: Create Restore and Backup List read it off the window's
// thread, so while another user of the file holds it the window keeps answering with a wait window,
// and what they offer is the file's latest run.
TEST_F(TaskCommands, CreateRestoreAndBackupListReadTheHistoryOffTheWindowsThread) {
    const std::string kept = WriteFile(m_root.Folder() + "backups/shop.sql", "SELECT 1;\n");
    CTaskItem backup = TaskOf("shop", TaskType::BackupToSqlFiles, RunType::EveryDay);
    backup.SetBackupHistoryFile("shop.his");
    SBackupOptions options = backup.GetBackupOptions();
    options.DIRECTORY = m_root.Folder() + "backups/";
    backup.SetBackupOptions(options);
    SBackupHistory history;
    history.ARRAY_BACKUP_HISTORY.resize(1);
    history.ARRAY_BACKUP_HISTORY[0].BACKUP_FILES = {kept};
    history.SUM_HISTORY = 1;
    ASSERT_EQ(SaveBackupHistory("shop.his", history), 1);
    Open({backup});
    Select({0});
    EXPECT_TRUE(Task(0).GetBackupHistory().ARRAY_BACKUP_HISTORY.empty()) << "the task holds no history";

    const auto release = [](HeldTurn& held) {
        return [&held](platform::ui::WorkWaitDialog&) { held.Release(); };
    };
    {
        HeldTurn held(History() + "shop.his");
        EXPECT_GE(ClickWhileWaiting(ID_TASK_CREATE_RESTORE, release(held)), 3);
    }
    ASSERT_EQ(m_sheets.shown.size(), 1u);
    const SRestoreFiles files = m_sheets.shown[0].GetRestoreFiles();
    ASSERT_EQ(files.ARRAY_RESTORE_FILES.size(), 1u);
    EXPECT_EQ(files.ARRAY_RESTORE_FILES[0].FILE_PATH, kept);

    Answers().ExpectDialog(QStringLiteral("CBackupsListDlg"), IDCANCEL, [](QDialog& dialog) {
        EXPECT_EQ(FindControl<QTableWidget>(&dialog, CBackupsListDlg::kList)->rowCount(), 1);
    });
    HeldTurn held(History() + "shop.his");
    EXPECT_GE(ClickWhileWaiting(ID_TASK_BACKUP_LIST, release(held)), 3);
}

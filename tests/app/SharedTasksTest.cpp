// The tasks of all users in a member's desktop program: every member of the service's group writes
// their task list, so the program shows and changes them and runs none; the service, as its own
// account, runs them, and the program never keeps it from taking the folder.

#include "support/ui/app/AppFixture.h"

#include "app/CMainFrame.h"
#include "app/CQuarrowApp.h"
#include "app/CQuarrowView.h"
#include "app/CommandIds.h"
#include "engine/CTaskServer.h"
#include "model/AppFolders.h"
#include "model/Globals.h"
#include "model/TaskListFileFormat.h"
#include "model/WorkForChoiceFile.h"
#include "platform/RunnerLock.h"
#include "platform/ui/DialogResult.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <functional>

using namespace apptest;
using platform::ui::IDOK;
using platform::ui::IDYES;
using platform::ui::MessageIcon;
using testsupport::Answers;

namespace {

const QString kHowTheServiceStarts = QStringLiteral(
    "An administrator starts it with \"systemctl enable --now dvnsvc\", or at the menu Tools->Service of "
    "Dorvane started as root.");

class SharedTasks : public AppFixture {
protected:
    // A member's program started on the tasks of all users, its window shown: it says who runs them.
    void StartOnTheTasksOfAllUsers(const std::vector<CTaskItem>& tasks) {
        g_SystemOptions.NOT_ASK_AUTO_RUN = 1;
        PrepareDataFolder(tasks, CommonBase());
        ASSERT_TRUE(WriteWorkForChoice(GetUserConfigFolder(), 1));
        m_fakes.tray->available = false;
        ExpectSplash();
        Answers().ExpectMessageBox(
            QStringLiteral("Every member of the group dvnsvc may change the tasks of %1, so only the service "
                           "runs them, as the account dvnsvc: Dorvane shows them and runs none of them. ")
                    .arg(QString::fromStdString(CommonDataFolder())) +
                kHowTheServiceStarts +
                QStringLiteral(
                    "\n\nChange the tasks here while the service is stopped; while it runs, Dorvane "
                    "only shows them."),
            IDOK, MessageIcon::Information);
        ASSERT_TRUE(App().InitInstance());
        ASSERT_EQ(g_strDataFolder, CommonDataFolder());
    }

    void SelectRow(int row) {
        QTreeWidget* list = Frame().TaskView()->List();
        list->clearSelection();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->topLevelItem(row)).center());
    }

    std::string TaskListFile() const { return CommonDataFolder() + "tasks_pro.tsk"; }

    // Closes the program as the user does: it asks only whether to quit.
    void Quit() {
        Answers().ExpectMessageBox(QStringLiteral("Quit the application?"), IDYES, MessageIcon::Question);
        Frame().Action(cmd::ID_APP_EXIT)->trigger();
        ASSERT_TRUE(Frame().IsClosed());
    }
};

CTaskItem NightlyWithALog() {
    CTaskItem nightly = ScheduledTask("nightly");
    STaskLogListItem log;
    log.FILE_NAME = "nightly-1.log";
    nightly.SetLogList({log});
    return nightly;
}

TEST_F(SharedTasks, AMembersProgramRunsNoneOfThemAndLeavesTheFolderToTheService) {
    StartOnTheTasksOfAllUsers({ScheduledTask("nightly"), ManualTask("by hand")});
    EXPECT_EQ(g_bServiceRunning, 0) << "the tasks can be changed";
    EXPECT_EQ(g_TaskServer.m_bRunning, 0);
    EXPECT_TRUE(Frame().Action(cmd::ID_TASK_NEW)->isEnabled());
    // The service takes the folder whenever it starts.
    EXPECT_EQ(platform::RunnerLock::CurrentHolder(CommonDataFolder()).name, "");
    {
        platform::RunnerLock service;
        EXPECT_TRUE(service.Acquire(CommonDataFolder(), "dvnsvc"));
    }

    // What would run a task says who runs them instead.
    const QString refused =
        QStringLiteral("Dorvane runs none of the tasks of %1: the service runs them, as the account dvnsvc, "
                       "when they are due. ")
            .arg(QString::fromStdString(CommonDataFolder())) +
        kHowTheServiceStarts;
    for (int id : {cmd::ID_RUN_IMMEDIATELY, cmd::ID_RUN_START, cmd::ID_RUN_START_ALL}) {
        SCOPED_TRACE(id);
        SelectRow(0);
        ASSERT_TRUE(Frame().Action(id)->isEnabled());
        Answers().ExpectMessageBox(refused, IDOK, MessageIcon::Stop);
        Frame().Action(id)->trigger();
        EXPECT_FALSE(g_TaskServer.HasTaskThread(0));
        EXPECT_FALSE(g_TaskServer.HasTaskThread(1));
    }

    const std::string before = testsupport::ReadWholeFile(TaskListFile());
    Quit();
    EXPECT_EQ(testsupport::ReadWholeFile(TaskListFile()), before);
}

// Tasks a log-out kept in the member's own state folder belong to the member's own list: the start on
// the tasks of all users offers none of them, and the file waits for a start on the member's folder.
TEST_F(SharedTasks, TasksKeptAtALogOutAreNotOfferedOverTheTasksOfAllUsers) {
    const std::string kept = m_root.Folder() + "state/Dorvane/tasks_pro.tsk";
    std::filesystem::create_directories(m_root.Folder() + "state/Dorvane");
    std::filesystem::permissions(m_root.Folder() + "state", std::filesystem::perms::owner_all);
    std::filesystem::permissions(m_root.Folder() + "state/Dorvane", std::filesystem::perms::owner_all);
    ASSERT_TRUE(WriteTaskListItems(kept, {ManualTask("mine, kept")}));
    const std::string keptBytes = testsupport::ReadWholeFile(kept);

    StartOnTheTasksOfAllUsers({ManualTask("shared")});
    ASSERT_EQ(g_TaskServer.GetTaskCount(), 1);
    EXPECT_EQ(g_TaskServer.GetTask(0)->GetTaskName(), "shared");
    EXPECT_EQ(testsupport::ReadWholeFile(kept), keptBytes);
    Quit();
}

// A change is saved at once, while the service is stopped and the file is the one the program
// read; otherwise nothing is written over what the service or another member holds, the task's
// logs stay, and the program only shows the tasks from then on.
TEST_F(SharedTasks, AChangeIsSavedAtOnceOnlyWhileTheServiceIsStoppedAndOverTheListTheProgramRead) {
    struct Case {
        const char* name;
        std::function<void(platform::RunnerLock& service)> meanwhile;
        const char* refusal; // empty: saved
    };
    const Case cases[] = {
        {"the service is stopped", [](platform::RunnerLock&) {}, ""},
        {"the service runs",
         [this](platform::RunnerLock& service) {
             ASSERT_TRUE(service.Acquire(CommonDataFolder(), "dvnsvc"));
         },
         "The service runs the tasks of %1 now, as the account dvnsvc: the change is not saved, and Dorvane "
         "only shows the tasks from now on. To change them, have the service stopped and start Dorvane "
         "again."},
        {"another member changed the list",
         [this](platform::RunnerLock&) {
             ASSERT_TRUE(WriteTaskListItems(TaskListFile(), {ManualTask("theirs")}));
         },
         "Another program (another member of the group dvnsvc, or the service) has changed the task list "
         "%1tasks_pro.tsk since Dorvane read it: the change is not saved, and Dorvane only shows the tasks "
         "from now on. Start Dorvane again to change the tasks as they are now."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_app.reset();
        ResetProgramState();
        std::filesystem::remove_all(CommonBase());
        std::filesystem::create_directories(CommonBase());
        StartOnTheTasksOfAllUsers({NightlyWithALog(), ManualTask("by hand")});
        const std::string log = CommonDataFolder() + "Logs/nightly-1.log";
        testsupport::WriteWholeFile(log, "a run of the service");

        platform::RunnerLock service;
        c.meanwhile(service);
        const std::string before = testsupport::ReadWholeFile(TaskListFile());
        SelectRow(0);
        Answers().ExpectMessageBox(QStringLiteral("Do you want to delete the task (nightly) now?"), IDYES,
                                   MessageIcon::Question);
        const bool saved = std::string(c.refusal).empty();
        if (!saved)
            Answers().ExpectMessageBox(
                QString::fromUtf8(c.refusal).arg(QString::fromStdString(CommonDataFolder())), IDOK,
                MessageIcon::Stop);
        Frame().Action(cmd::ID_TASK_DELETE)->trigger();

        std::vector<CTaskItem> inFile;
        ASSERT_TRUE(ReadTaskListFile(TaskListFile(), inFile));
        if (saved) {
            ASSERT_EQ(inFile.size(), 1u);
            EXPECT_EQ(inFile[0].GetTaskName(), "by hand");
            EXPECT_FALSE(std::filesystem::exists(log));
            EXPECT_EQ(g_bServiceRunning, 0);
            EXPECT_TRUE(Frame().Action(cmd::ID_TASK_NEW)->isEnabled());
        } else {
            EXPECT_EQ(testsupport::ReadWholeFile(TaskListFile()), before);
            EXPECT_TRUE(std::filesystem::exists(log));
            EXPECT_EQ(g_bServiceRunning, 1);
            EXPECT_FALSE(Frame().Action(cmd::ID_TASK_NEW)->isEnabled());
        }
        const std::string afterChange = testsupport::ReadWholeFile(TaskListFile());
        Quit();
        EXPECT_EQ(testsupport::ReadWholeFile(TaskListFile()), afterChange) << "the close writes no task list";
        App().ExitInstance();
    }
}

} // namespace

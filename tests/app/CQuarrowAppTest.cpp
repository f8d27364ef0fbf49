#include "ShownTexts.h"
#include "support/DataFiles.h"
#include "support/ui/app/AppFixture.h"
#include "support/ui/app/FakeTaskSheets.h"

#include "app/CMainFrame.h"
#include "app/CQuarrowApp.h"
#include "app/CQuarrowView.h"
#include "app/CUserLoginDlg.h"
#include "app/CommandIds.h"
#include "app/LoginCheck.h"
#include "app/TaskDataFiles.h"
#include "app/WizardTaskSheets.h"
#include "dialogs/SaveDataFileOrSay.h"
#include "engine/CTaskServer.h"
#include "model/AllTaskLogLines.h"
#include "model/AppFolders.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/ServerListFile.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskCodes.h"
#include "model/TaskListFileFormat.h"
#include "platform/RunnerLock.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "support/AccessLists.h"
#include "support/LegacyFileWriter.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempFolder.h"
#include "support/ui/ScopedEnvironment.h"
#include "wizard/sheets/CChooseTaskTypeDlg.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace apptest;
using platform::ui::IDCANCEL;
using platform::ui::IDNO;
using platform::ui::IDOK;
using platform::ui::IDYES;
using platform::ui::MessageIcon;
using testsupport::Answers;

namespace {

class StartUp : public AppFixture {
protected:
    // A new program object over a data folder with no task and the options that ask nothing, for
    // each case of a table.
    void StartOverWithoutTasks() {
        m_app.reset();
        ResetProgramState();
        g_SystemOptions.NOT_ASK_AUTO_RUN = 1;
        PrepareDataFolder({});
    }
    // A new program object over a data folder with the task "saved before", and the tasks kept at an
    // earlier end in the state folder; the kept file's path.
    std::string StartOverWithKeptTasks(const std::vector<CTaskItem>& tasks) {
        const std::string kept = m_root.Folder() + "state/Dorvane/tasks_pro.tsk";
        m_app.reset();
        ResetProgramState();
        g_SystemOptions.NOT_ASK_AUTO_RUN = 1;
        PrepareDataFolder({ManualTask("saved before")});
        std::filesystem::create_directories(m_root.Folder() + "state/Dorvane");
        {
            const testsupport::ScopedDataFolder folder(UserDataFolder()); // where the tasks' log lists go
            EXPECT_TRUE(WriteTaskListFile(kept, tasks));
        }
        return kept;
    }
};

const QString kMainTitle = QStringLiteral("Dorvane Professional Edition");
const QString kServiceRunningText = QStringLiteral(
    "Dorvane Service is running now.\n\nThe program can't create, edit, delete, start, stop, run "
    "and rename any tasks when the service is running.\n\nIf you want to change any settings of the "
    "task list, please stop the service at the menu Tools->Service.");

TEST_F(StartUp, FirstStartMakesTheFoldersWritesTheOptionsAndOpensNewTask) {
    QSignalSpy newTask(App().MainFrame()->TaskView(), &CQuarrowView::NewTaskStarted);
    ASSERT_TRUE(Start(/*askAutoRun=*/true));

    const std::string data = UserDataFolder();
    EXPECT_EQ(DataFolderPath(), data);
    for (const char* sub : {"Data", "Logs", "History"})
        EXPECT_TRUE(std::filesystem::is_directory(data + sub)) << sub;
    EXPECT_TRUE(std::filesystem::is_regular_file(data + "opt_pro.dll"));
    EXPECT_EQ(g_SystemOptions.BACKUP_FOLDER, data + "Data/");
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_TRUE(Frame().IsWindowVisibleFlag());
    EXPECT_FALSE(m_fakes.tray->shown);
    EXPECT_EQ(newTask.count(), 1);
    EXPECT_TRUE(m_fakes.hotKey->registered.count(cmd::IDHK_SHOW_MAIN_WINDOW));
    EXPECT_EQ(g_TaskServer.m_bRunning, 1);
    // The program's task server holds the runner lock of the data folder.
    EXPECT_EQ(platform::RunnerLock::CurrentHolder(data).name, "dorvane");
}

TEST_F(StartUp, AScheduledTaskStartsHiddenInTheTrayAndAsksTheLoginOnlyWhenShown) {
    g_SystemOptions.NOT_ASK_AUTO_RUN = 1;
    g_SystemOptions.USERNAME = "admin";
    g_SystemOptions.PASSWORD = HashLoginPassword("secret");
    PrepareDataFolder({ScheduledTask("nightly")});
    SetSystemOptions(SSystemOptions{});

    QSignalSpy newTask(App().MainFrame()->TaskView(), &CQuarrowView::NewTaskStarted);
    ASSERT_TRUE(Start()); // no login dialog is expected here
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_FALSE(Frame().IsWindowVisibleFlag());
    EXPECT_TRUE(m_fakes.tray->shown);
    EXPECT_EQ(m_fakes.tray->tip, kMainTitle);
    ASSERT_EQ(m_fakes.tray->balloons.size(), 1);
    EXPECT_TRUE(m_fakes.tray->balloons[0].startsWith(kMainTitle));
    EXPECT_EQ(newTask.count(), 0);
    EXPECT_EQ(Frame().TaskView()->List()->topLevelItemCount(), 1);

    Answers().ExpectDialog(QStringLiteral("CUserLoginDlg"), IDCANCEL, [](QDialog& login) {
        QTest::keyClicks(platform::ui::FindControl<QLineEdit>(&login, CUserLoginDlg::kUserNameId), "admin");
        QTest::keyClicks(platform::ui::FindControl<QLineEdit>(&login, CUserLoginDlg::kPasswordId), "secret");
        QTest::mouseClick(platform::ui::FindControl<QPushButton>(&login, CUserLoginDlg::kOkId),
                          Qt::LeftButton);
    });
    m_fakes.tray->Click();
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_FALSE(m_fakes.tray->shown);
}

// Options stored with "all users" while the data stays in the user's folder (the account chose
// nothing in its configuration folder): the options show the folder in use.
TEST_F(StartUp, TheWorkForOptionFollowsTheFolderInUse) {
    g_SystemOptions.NOT_ASK_AUTO_RUN = 1;
    g_SystemOptions.WORK_FOR_USER = 1;
    PrepareDataFolder({ScheduledTask("nightly")});
    SetSystemOptions(SSystemOptions{});
    ASSERT_TRUE(Start());
    EXPECT_EQ(DataFolderPath(), UserDataFolder());
    EXPECT_EQ(GetSystemOptions().WORK_FOR_USER, 0);
}

// The tasks a run ended by a log-out could only keep in the account's own state folder are offered
// at the next start: No leaves everything as it is (and the next start asks again), Yes brings them
// into the data folder and the kept file goes.
TEST_F(StartUp, TheTasksAnEndedRunKeptAsideAreOfferedAtTheNextStart) {
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        const std::string kept = StartOverWithKeptTasks({ManualTask("kept aside"), ManualTask("also kept")});

        App();
        ExpectSplash();
        Answers().ExpectMessageBox(
            QString::fromStdString("When Dorvane was last ended, its task list could not be saved into its "
                                   "data folder; the tasks were kept in " +
                                   kept +
                                   ", which holds 2 tasks.\n\nDo you want to load them now? They replace the "
                                   "tasks shown.\n\n"
                                   "No leaves the file as it is, and Dorvane asks again at its next start."),
            answer, MessageIcon::Question);
        ASSERT_TRUE(App().InitInstance());
        std::vector<CTaskItem> saved;
        ASSERT_TRUE(ReadTaskListFile(UserDataFolder() + "tasks_pro.tsk", saved));
        std::vector<std::string> shown, inFile;
        for (int i = 0; i < g_TaskServer.GetTaskCount(); ++i)
            shown.push_back(g_TaskServer.GetTask(i)->GetTaskName());
        for (const CTaskItem& task : saved)
            inFile.push_back(task.GetTaskName());
        const std::vector<std::string> expected = answer == IDYES
                                                      ? std::vector<std::string>{"kept aside", "also kept"}
                                                      : std::vector<std::string>{"saved before"};
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(inFile, expected);
        EXPECT_EQ(std::filesystem::exists(kept), answer == IDNO);
    }
}

// A list kept aside after every task was deleted holds no task: the offer says that a Yes empties
// the task list, and one of one task says so.
TEST_F(StartUp, TheOfferOfKeptTasksSaysHowManyTheFileHolds) {
    const struct {
        std::vector<std::string> names;
        std::string says;
    } cases[] = {
        {{},
         ", which holds no task (every task had been deleted).\n\nDo you want to load it now? It empties "
         "the task list: every task shown is removed."},
        {{"kept aside"}, ", which holds 1 task.\n\nDo you want to load it now? It replaces the tasks shown."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.size());
        std::vector<CTaskItem> tasks;
        for (const std::string& name : c.names)
            tasks.push_back(ManualTask(name));
        const std::string kept = StartOverWithKeptTasks(tasks);

        App();
        ExpectSplash();
        Answers().ExpectMessageBox(
            QString::fromStdString(
                "When Dorvane was last ended, its task list could not be saved into its "
                "data folder; the " +
                std::string(c.names.empty() ? "task list was" : "tasks were") + " kept in " + kept + c.says +
                "\n\nNo leaves the file as it is, and Dorvane asks again at its next start."),
            IDNO, MessageIcon::Question);
        ASSERT_TRUE(App().InitInstance());
        EXPECT_EQ(g_TaskServer.GetTaskCount(), 1);
    }
}

// A data folder that is there but takes no write is said as such, not as one that cannot be made,
// and the tasks kept at an earlier end stay where they are for the start that can load them.
TEST_F(StartUp, AReadOnlyDataFolderIsSaidAndTheKeptTasksWait) {
    const std::string kept = StartOverWithKeptTasks({ManualTask("kept aside")});
    const testsupport::ReadOnlyFolder readOnly(UserDataFolder());
    if (!readOnly.Mounted())
        GTEST_SKIP() << "a read-only mount needs root";

    App();
    ExpectSplash();
    Answers().ExpectMessageBox(
        QString::fromStdString(
            "The data folder " + UserDataFolder() +
            " is on a read-only file system: Dorvane cannot keep its tasks there. Start "
            "Dorvane again once it can be written.\n\nThe tasks kept when Dorvane was last "
            "ended stay in " +
            kept + ", and Dorvane offers to load them at that start."),
        IDOK, MessageIcon::Stop);
    EXPECT_FALSE(App().InitInstance());
    EXPECT_EQ(App().ExitInstance(), 1);
    EXPECT_TRUE(std::filesystem::exists(kept));
}

// A task list another account could have put where the kept tasks lie (its folder named by
// $XDG_STATE_HOME) is never offered: the start asks nothing and shows the data folder's tasks.
TEST_F(StartUp, TasksInAStateFolderOfAnotherAccountAreNotOffered) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting another account's folder needs root";
    const std::string theirs = m_root.Folder() + "theirs/";
    std::filesystem::create_directories(theirs + "Dorvane");
    g_SystemOptions.NOT_ASK_AUTO_RUN = 1;
    PrepareDataFolder({ManualTask("saved before")});
    {
        const testsupport::ScopedDataFolder folder(UserDataFolder()); // where the tasks' log lists go
        ASSERT_TRUE(WriteTaskListFile(theirs + "Dorvane/tasks_pro.tsk", {ManualTask("planted")}));
    }
    for (const std::string& folder : {theirs, theirs + "Dorvane"})
        ASSERT_EQ(::chown(folder.c_str(), 4242, 4242), 0);
    const testsupport::ScopedEnvironment stateHome("XDG_STATE_HOME", QByteArray::fromStdString(theirs));

    App();
    ExpectSplash();
    ASSERT_TRUE(App().InitInstance());
    ASSERT_EQ(g_TaskServer.GetTaskCount(), 1);
    EXPECT_EQ(g_TaskServer.GetTask(0)->GetTaskName(), "saved before");
    EXPECT_TRUE(std::filesystem::exists(theirs + "Dorvane/tasks_pro.tsk"));
}

TEST_F(StartUp, WithoutATrayAScheduledTaskStartsShown) {
    g_SystemOptions.NOT_ASK_AUTO_RUN = 1;
    PrepareDataFolder({ScheduledTask("nightly")});
    m_fakes.tray->available = false;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_FALSE(m_fakes.tray->shown);
}

// The first start opens wide enough for every column of the task list (the screen allowing); the
// next start opens at the size the window was closed at.
TEST_F(StartUp, TheWindowFirstOpensWideEnoughForEveryColumnThenAtTheSizeItWasClosedAt) {
    g_SystemOptions.NOT_ASK_AUTO_RUN = 1;
    PrepareDataFolder({ManualTask("by hand")});
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Frame().isVisible());
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_EQ(Frame().width(), std::min(Frame().TaskView()->ColumnsWidth(), screen.width()));

    const QSize left(screen.width() - 40, screen.height() - 60);
    Frame().resize(left);
    App().ExitInstance();
    m_app.reset();
    ResetProgramState();
    g_SystemOptions.NOT_ASK_AUTO_RUN = 1;
    PrepareDataFolder({ManualTask("by hand")});
    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame().size(), left);
}

TEST_F(StartUp, ARefusedLoginAtAShownStartEndsTheProgram) {
    g_SystemOptions.NOT_ASK_AUTO_RUN = 1;
    g_SystemOptions.USERNAME = "admin";
    PrepareDataFolder({ManualTask("by hand")});
    Answers().ExpectDialog(QStringLiteral("CSplashDlg"), IDCANCEL);
    Answers().ExpectDialog(QStringLiteral("CUserLoginDlg"), IDCANCEL, [](QDialog& login) {
        QTest::keyClicks(platform::ui::FindControl<QLineEdit>(&login, CUserLoginDlg::kUserNameId), "Admin");
        // The user reads why the program ends.
        Answers().ExpectMessageBox(shown::kLoginRefused, platform::ui::IDOK, platform::ui::MessageIcon::Stop);
        QTest::mouseClick(platform::ui::FindControl<QPushButton>(&login, CUserLoginDlg::kOkId),
                          Qt::LeftButton);
    });
    EXPECT_FALSE(App().InitInstance());
    EXPECT_EQ(App().ExitInstance(), 1);
    EXPECT_EQ(g_TaskServer.m_bRunning, 0);
}

struct ServiceCase {
    const char* name;
    bool probeRunning;
    bool lockHeldByService;
};

class ServiceRunsTheTasks : public AppFixture, public testing::WithParamInterface<ServiceCase> {};

TEST_P(ServiceRunsTheTasks, TasksShowTheServiceAndNoWorkerRunsAndCloseSavesNoTaskList) {
    g_SystemOptions.NOT_ASK_AUTO_RUN = 0; // tasks only shown never ask
    PrepareDataFolder({ScheduledTask("nightly"), ManualTask("by hand")});
    const std::string taskList = UserDataFolder() + "tasks_pro.tsk";
    const std::string before = testsupport::ReadWholeFile(taskList);
    platform::RunnerLock service;
    if (GetParam().lockHeldByService) {
        ASSERT_TRUE(service.Acquire(UserDataFolder(), "dvnsvc"));
    }
    if (GetParam().probeRunning)
        m_fakes.service->status.state = platform::ui::ServiceState::Running;

    QSignalSpy newTask(App().MainFrame()->TaskView(), &CQuarrowView::NewTaskStarted);
    ExpectSplash();
    Answers().ExpectMessageBox(kServiceRunningText, IDOK, MessageIcon::Information);
    ASSERT_TRUE(App().InitInstance());

    EXPECT_TRUE(OnlyShowsTasks());
    ASSERT_EQ(g_TaskServer.GetTaskCount(), 2);
    EXPECT_EQ(g_TaskServer.GetTask(0)->GetTaskStatus(), TaskStatus::RunByService);
    EXPECT_EQ(g_TaskServer.GetTask(1)->GetTaskStatus(), TaskStatus::Stopped);
    EXPECT_EQ(g_TaskServer.m_bRunning, 0);
    EXPECT_FALSE(g_TaskServer.HasTaskThread(0));
    EXPECT_EQ(newTask.count(), 0);
    for (int id : {cmd::ID_TASK_NEW, cmd::ID_TASK_EDIT, cmd::ID_RUN_START, cmd::ID_RUN_START_ALL}) {
        EXPECT_FALSE(Frame().Action(id)->isEnabled()) << id;
    }
    EXPECT_TRUE(Frame().Action(cmd::ID_TOOLS_SERVICE)->isEnabled());

    Answers().ExpectMessageBox(QStringLiteral("Quit the application?"), IDYES, MessageIcon::Question);
    Frame().Action(cmd::ID_APP_EXIT)->trigger();
    EXPECT_TRUE(Frame().IsClosed());
    EXPECT_EQ(testsupport::ReadWholeFile(taskList), before);
}

INSTANTIATE_TEST_SUITE_P(Detected, ServiceRunsTheTasks,
                         testing::Values(ServiceCase{"ByTheServiceProbe", true, false},
                                         ServiceCase{"ByTheRunnerLockOfTheService", false, true}),
                         [](const testing::TestParamInfo<ServiceCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(StartUp, TasksRunByAnotherProgramEndTheStart) {
    g_SystemOptions.NOT_ASK_AUTO_RUN = 1;
    PrepareDataFolder({});
    platform::RunnerLock other;
    ASSERT_TRUE(other.Acquire(UserDataFolder(), "dorvane"));
    ExpectSplash();
    Answers().ExpectMessageBox(
        QStringLiteral("The tasks of %1 are run by another program (dorvane, process %2 of account root). "
                       "Dorvane cannot start.")
            .arg(QString::fromStdString(UserDataFolder()))
            .arg(::getpid()),
        IDOK, MessageIcon::Stop);
    EXPECT_FALSE(App().InitInstance());
    EXPECT_EQ(App().ExitInstance(), 1);
}

// A member's program that reads the options holds a shared lock on them: the start waits for it a
// moment, then names the file and its holder and ends, rather than run on the default options.
TEST_F(StartUp, AnOptionsFileAnotherProgramHoldsEndsTheStartNamingItsHolder) {
    PrepareDataFolder({});
    const std::string options = UserDataFolder() + "opt_pro.dll";
    SSystemOptions stored;
    stored.NOT_ASK_AUTO_RUN = 1;
    ASSERT_EQ(WriteSystemOptionsFile(options, stored), 1);
    const int reader = ::open(options.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(::flock(reader, LOCK_SH), 0);
    ExpectSplash();
    Answers().ExpectMessageBox(QStringLiteral("Another program (tests_app, process %1 of account root) holds "
                                              "the data file %2 open. Dorvane cannot start; start it again "
                                              "once that program has let the file go.")
                                   .arg(::getpid())
                                   .arg(QString::fromStdString(options)),
                               IDOK, MessageIcon::Stop);
    EXPECT_FALSE(App().InitInstance());
    ::close(reader);
    EXPECT_EQ(App().ExitInstance(), 1);
}

TEST_F(StartUp, ALaterStartShowsTheFirstOrSaysItDoesNotAnswer) {
    m_fakes.singleInstance->outcome = platform::ui::SingleInstance::Outcome::ShownOther;
    EXPECT_FALSE(App().InitInstance()); // no splash, no box
    EXPECT_EQ(App().ExitInstance(), 0);

    m_app.reset();
    m_fakes.singleInstance->outcome = platform::ui::SingleInstance::Outcome::NoAnswer;
    Answers().ExpectMessageBox(QStringLiteral("Dorvane is already running but does not answer."), IDOK,
                               MessageIcon::Stop);
    EXPECT_FALSE(App().InitInstance());
    EXPECT_EQ(App().ExitInstance(), 1);
    EXPECT_FALSE(std::filesystem::exists(UserDataFolder()));
}

// --- SIGTERM while a start-up window is up ---------------------------------------------------

enum class StartWindow { Splash, AskAutoRun, Login, Chooser, Wizard };

struct TerminationCase {
    const char* name;
    StartWindow window; // the window up when SIGTERM comes
};

class SigtermAtStart : public AppFixture, public testing::WithParamInterface<TerminationCase> {
protected:
    // Plays the SIGTERM on the window: it ends unanswered once the close steps ran.
    platform::ui::ScriptedAnswers::DialogPlay Terminate() {
        return [this](QDialog& window) {
            QSignalSpy finished(&Frame(), &CMainFrame::Finished);
            ASSERT_EQ(::raise(SIGTERM), 0);
            ASSERT_TRUE(finished.wait(10000));
            m_windowClosedBySignal = !window.isVisible() && window.result() == QDialog::Rejected;
            m_closeStepsRan = Frame().IsClosed();
        };
    }

    bool m_windowClosedBySignal = false;
    bool m_closeStepsRan = false;
};

// One SIGTERM ends every start-up window and the start with it, after the close steps; before the
// data folder is known, they save nothing (no data file appears under a relative name).
TEST_P(SigtermAtStart, EndsTheWindowAndTheStart) {
    const StartWindow window = GetParam().window;
    const bool newTask = window == StartWindow::Chooser || window == StartWindow::Wizard;
    g_SystemOptions.NOT_ASK_AUTO_RUN = window == StartWindow::AskAutoRun ? 0 : 1;
    if (window == StartWindow::Login)
        g_SystemOptions.USERNAME = "admin";
    // The New Task windows open on an empty list; the others have a task.
    PrepareDataFolder(newTask ? std::vector<CTaskItem>{} : std::vector<CTaskItem>{ManualTask("by hand")});
    SetSystemOptions(SSystemOptions{});
    const bool strayBefore = std::filesystem::exists("opt_pro.dll");

    WizardTaskSheets sheets(m_fakes.help);
    App().MainFrame()->TaskView()->SetTaskSheets(&sheets);
    const auto click = [](int id) {
        return [id](QDialog& dialog) {
            QTest::mouseClick(platform::ui::FindControl<QPushButton>(&dialog, id), Qt::LeftButton);
        };
    };
    Answers().ExpectDialog(
        QStringLiteral("CSplashDlg"), IDCANCEL,
        window == StartWindow::Splash ? Terminate()
                                      : [](QDialog& splash) { QTest::mouseClick(&splash, Qt::LeftButton); });
    if (window == StartWindow::AskAutoRun)
        Answers().ExpectDialog(QStringLiteral("CAskAutoRunDlg"), IDCANCEL, Terminate());
    if (window == StartWindow::Login)
        Answers().ExpectDialog(QStringLiteral("CUserLoginDlg"), IDCANCEL, Terminate());
    if (newTask) // "Create Task" of the chooser opens the wizard
        Answers().ExpectDialog(QStringLiteral("CChooseTaskTypeDlg"), IDOK,
                               window == StartWindow::Chooser ? Terminate()
                                                              : click(CChooseTaskTypeDlg::kCreateTask));
    if (window == StartWindow::Wizard)
        Answers().ExpectDialog(QStringLiteral("CTaskWizardSheet"), IDCANCEL, Terminate());

    EXPECT_FALSE(App().InitInstance());
    EXPECT_TRUE(m_windowClosedBySignal);
    EXPECT_TRUE(m_closeStepsRan);
    EXPECT_EQ(App().ExitInstance(), 0);
    EXPECT_EQ(g_TaskServer.m_bRunning, 0);
    EXPECT_TRUE(m_fakes.hotKey->registered.empty());
    EXPECT_EQ(std::filesystem::exists("opt_pro.dll"), strayBefore);
}

INSTANTIATE_TEST_SUITE_P(Windows, SigtermAtStart,
                         testing::Values(TerminationCase{"Splash", StartWindow::Splash},
                                         TerminationCase{"AskAutoRun", StartWindow::AskAutoRun},
                                         TerminationCase{"Login", StartWindow::Login},
                                         TerminationCase{"NewTaskChooser", StartWindow::Chooser},
                                         TerminationCase{"NewTaskWizard", StartWindow::Wizard}),
                         [](const testing::TestParamInfo<TerminationCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(StartUp, AShowRequestDuringStartUpIsCarriedOutAfterIt) {
    g_SystemOptions.NOT_ASK_AUTO_RUN = 1;
    PrepareDataFolder({ScheduledTask("nightly")});
    App();
    Answers().ExpectDialog(QStringLiteral("CSplashDlg"), IDCANCEL,
                           [this](QDialog&) { m_fakes.singleInstance->RequestShow(); });
    ASSERT_TRUE(App().InitInstance());
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_FALSE(m_fakes.tray->shown);
}

} // namespace

// A task list of an older layout is read, kept beside as "tasks_pro.tsk.bak" and rewritten in the
// current layout (a count below 0 is no damage).
TEST_F(StartUp, AnOlderTaskListIsRewrittenWithACopy) {
    const auto withoutStatements = [](CTaskItem task) {
        task.SQL_SCRIPT_ARRAY = {-2, {}};
        return task;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"older layout", legacytest::TaskListFile(legacytest::LayoutSignature(7),
                                                  {legacytest::TaskRecord(7, ScheduledTask("nightly"))})},
        {"older layout, a statement count of -2",
         legacytest::TaskListFile(legacytest::LayoutSignature(7),
                                  {legacytest::TaskRecord(7, withoutStatements(ScheduledTask("nightly")))})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOverWithoutTasks();
        const std::string taskList = UserDataFolder() + "tasks_pro.tsk";
        testsupport::WriteWholeFile(taskList, c.bytes);
        std::filesystem::remove(taskList + ".bak");

        ASSERT_TRUE(Start());
        EXPECT_EQ(testsupport::ReadWholeFile(taskList + ".bak"), c.bytes);
        EXPECT_EQ(testsupport::ReadWholeFile(taskList).substr(0, 4), std::string("\xC7\xFE\xBD\xFA", 4));
        EXPECT_EQ(Frame().TaskView()->List()->topLevelItemCount(), 1);
    }
}

namespace {

// The paragraph of the start's message on a data file it could not read, kept as "<name>.bak".
QString NotReadKept(const QString& notRead, const QString& without, const QString& name) {
    return notRead.arg(name) + " " + without + " It is kept as " + name + ".bak.";
}
const QString kTaskListNotRead =
    NotReadKept("The task list %1 could not be read.", "Dorvane starts without its tasks.", "tasks_pro.tsk");
const QString kOptionsNotRead = NotReadKept("The options file %1 could not be read.",
                                            "Dorvane uses the default options (so no failure notice is sent) "
                                            "until you set them in Tools > Options.",
                                            "opt_pro.dll");
const QString kServersNotRead = NotReadKept("The server list %1 could not be read.",
                                            "Dorvane starts without the servers it held.", "myserver.dll");
// The message's last paragraph, which names the folder of those files.
QString InDataFolder(const std::string& folder) {
    return "\n\nData folder: " + QString::fromStdString(folder);
}

} // namespace

// An options file and a server list that start-up cannot read are said and kept beside as
// "<name>.bak" at once; the file itself stays until the first save over it (the options when the
// program closes, the server list when the server manager saves it), which then writes it without
// another copy.
TEST_F(StartUp, UnreadOptionsAndServerListAreSaidAndKeptAsideAtTheStart) {
    const std::string frameStart("\xC7\xFE\xBD\xFA", 4);
    struct Case {
        const char* name;
        std::string options;
        std::string servers;
    };
    const Case cases[] = {
        {"no known layout", "foreign file", "\x01\x02\x03\x04 servers"},
        {"current layout that does not parse", frameStart + "not the options",
         frameStart + "not a server list"},
        {"damaged older layout", legacytest::OptionsFile(SSystemOptions{}).substr(0, 30),
         std::string("\xE0\xF9\xBD\xCA\x01\x00\x00\x00", 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOverWithoutTasks();
        const std::string options = UserDataFolder() + "opt_pro.dll";
        const std::string servers = UserDataFolder() + "myserver.dll";
        testsupport::WriteWholeFile(options, c.options);
        testsupport::WriteWholeFile(servers, c.servers);
        for (const std::string& kept : {options + ".bak", servers + ".bak"})
            std::filesystem::remove(kept);

        App();
        ExpectSplash();
        Answers().ExpectMessageBox(kOptionsNotRead + "\n\n" + kServersNotRead +
                                       InDataFolder(UserDataFolder()),
                                   IDOK, MessageIcon::Exclamation);
        ASSERT_TRUE(App().InitInstance());
        EXPECT_EQ(testsupport::ReadWholeFile(options), c.options);
        EXPECT_EQ(testsupport::ReadWholeFile(servers), c.servers);
        EXPECT_EQ(testsupport::ReadWholeFile(options + ".bak"), c.options);
        EXPECT_EQ(testsupport::ReadWholeFile(servers + ".bak"), c.servers);
        Answers().ExpectMessageBox(QStringLiteral("Quit the application and stop all tasks?"), IDYES,
                                   MessageIcon::Question);
        Frame().Action(cmd::ID_APP_EXIT)->trigger();
        ASSERT_TRUE(Frame().IsClosed());
        EXPECT_EQ(testsupport::ReadWholeFile(options).substr(0, 4), frameStart);
        EXPECT_EQ(testsupport::ReadWholeFile(servers), c.servers)
            << "the close does not save the server list";

        ASSERT_EQ(SaveServerList(), 1);
        EXPECT_EQ(testsupport::ReadWholeFile(servers).substr(0, 4), frameStart);
        for (const std::string& file : {options, servers})
            EXPECT_FALSE(std::filesystem::exists(file + ".bak.2")) << "no second copy";
    }
}

// A task list cut short is said at the start, which then goes on as a first start does (New Task on
// the empty list); the damaged file is kept as "tasks_pro.tsk.bak", and the tasks made from then on
// are saved, at New Task and at the close.
TEST_F(StartUp, ADamagedTaskListIsSaidAndTheTasksMadeAfterItAreSaved) {
    g_SystemOptions.NOT_ASK_AUTO_RUN = 1;
    PrepareDataFolder({ScheduledTask("nightly"), ManualTask("by hand")});
    const std::string taskList = UserDataFolder() + "tasks_pro.tsk";
    std::filesystem::resize_file(taskList, std::filesystem::file_size(taskList) * 6 / 10);
    const std::string damaged = testsupport::ReadWholeFile(taskList);
    FakeTaskSheets sheets;
    sheets.next = ManualTask("made after");
    App().MainFrame()->TaskView()->SetTaskSheets(&sheets);

    ExpectSplash();
    Answers().ExpectMessageBox(kTaskListNotRead + InDataFolder(UserDataFolder()), IDOK,
                               MessageIcon::Exclamation);
    Answers().ExpectMessageBox(QStringLiteral("Do you want to run the task (made after) now?"), IDNO,
                               MessageIcon::Question);
    ASSERT_TRUE(App().InitInstance());
    EXPECT_EQ(testsupport::ReadWholeFile(taskList + ".bak"), damaged);
    const auto savedNames = [&] {
        std::vector<CTaskItem> tasks;
        EXPECT_TRUE(ReadTaskListFile(taskList, tasks));
        std::vector<std::string> names;
        for (const CTaskItem& task : tasks)
            names.push_back(task.TASK_NAME);
        return names;
    };
    EXPECT_EQ(savedNames(), std::vector<std::string>{"made after"}) << "saved at New Task";

    Answers().ExpectMessageBox(QStringLiteral("Quit the application and stop all tasks?"), IDYES,
                               MessageIcon::Question);
    Frame().Action(cmd::ID_APP_EXIT)->trigger();
    ASSERT_TRUE(Frame().IsClosed());
    EXPECT_EQ(savedNames(), std::vector<std::string>{"made after"}) << "saved at the close";
    EXPECT_EQ(testsupport::ReadWholeFile(taskList + ".bak"), damaged);
}

// A task list that cannot be read nor copied (here a folder in its place) is never written over:
// the start says so, and so does every save refused for it (at New Task and at the close).
TEST_F(StartUp, EverySaveOverATaskListThatCannotBeKeptSaysItIsRefused) {
    g_SystemOptions.NOT_ASK_AUTO_RUN = 1;
    PrepareDataFolder({});
    const std::string taskList = UserDataFolder() + "tasks_pro.tsk";
    std::filesystem::remove(taskList);
    std::filesystem::create_directory(taskList);
    FakeTaskSheets sheets;
    sheets.next = ManualTask("made after");
    App().MainFrame()->TaskView()->SetTaskSheets(&sheets);
    const QString refused =
        QStringLiteral("The task list %1 could not be read at the start and no copy of it "
                       "could be kept, so Dorvane does not write over it: the tasks shown "
                       "are not saved.")
            .arg(QString::fromStdString(taskList));

    ExpectSplash();
    Answers().ExpectMessageBox("The task list tasks_pro.tsk could not be read. Dorvane starts without its "
                               "tasks. No copy of it could be kept, so Dorvane does not write over it." +
                                   InDataFolder(UserDataFolder()),
                               IDOK, MessageIcon::Exclamation);
    Answers().ExpectMessageBox(refused, IDOK, MessageIcon::Stop);
    Answers().ExpectMessageBox(QStringLiteral("Do you want to run the task (made after) now?"), IDNO,
                               MessageIcon::Question);
    ASSERT_TRUE(App().InitInstance());
    EXPECT_EQ(g_TaskServer.GetTaskCount(), 1);

    // At the close the refusal comes with the choices of a failed save; the program quits without the
    // task only when the user lets it go.
    Answers().ExpectMessageBox(QStringLiteral("Quit the application and stop all tasks?"), IDYES,
                               MessageIcon::Question);
    Answers().ExpectMessageBox(
        refused +
            QStringLiteral("\n\nRetry: save it there again (after making room, for example).\n"
                           "Save As: save the tasks into a file you choose; Load From brings them back.\n"
                           "Discard: quit without them; the tasks made or changed since the last save "
                           "are lost.\n"
                           "Cancel: go back to Dorvane."),
        platform::ui::IDDISCARD, MessageIcon::Stop);
    Frame().Action(cmd::ID_APP_EXIT)->trigger();
    ASSERT_TRUE(Frame().IsClosed());
    EXPECT_TRUE(std::filesystem::is_directory(taskList));
    EXPECT_FALSE(std::filesystem::exists(taskList + ".bak"));
}

// An options file cut short leaves the default options in use: the start says so, and so does the
// log of every task.
TEST_F(StartUp, ADamagedOptionsFileIsSaidAtTheStartAndInEveryTasksLog) {
    g_SystemOptions.NOT_ASK_AUTO_RUN = 1;
    g_SystemOptions.EMAIL_SCRIPT_URL = "https://example.org/notice";
    PrepareDataFolder({ManualTask("by hand"), ManualTask("by hand too")});
    SetSystemOptions(SSystemOptions{});
    const std::string options = UserDataFolder() + "opt_pro.dll";
    std::filesystem::resize_file(options, std::filesystem::file_size(options) - 30);
    const std::string damaged = testsupport::ReadWholeFile(options);

    ExpectSplash();
    Answers().ExpectMessageBox(kOptionsNotRead + InDataFolder(UserDataFolder()), IDOK,
                               MessageIcon::Exclamation);
    Answers().ExpectDialog(QStringLiteral("CAskAutoRunDlg"), IDCANCEL); // the default options ask
    ASSERT_TRUE(App().InitInstance());
    EXPECT_EQ(testsupport::ReadWholeFile(options + ".bak"), damaged);
    EXPECT_EQ(GetSystemOptions().EMAIL_SCRIPT_URL, "");
    ASSERT_EQ(g_TaskServer.GetTaskCount(), 2);
    for (std::int32_t i = 0; i < 2; ++i) {
        const std::vector<STaskLogItem> lines = AllTaskLogLines(g_TaskServer.GetTaskCopy(i));
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const STaskLogItem& line) {
            return line.TYPE == LogType::Warning &&
                   line.INFORMATION == "Failed to read the options file " + options +
                                           "! The default options are used, so no failure notice is sent. "
                                           "The file is kept as " +
                                           options + ".bak.";
        })) << i;
    }
}

// A runner killed during a run left the private folder of a backup and the run's mark: the start
// of the program that runs the tasks removes the folder and logs that the run was interrupted.
TEST_F(StartUp, WhatAKilledRunnerLeftIsClearedAndItsRunIsSaidInterrupted) {
    g_SystemOptions.NOT_ASK_AUTO_RUN = 1;
    testsupport::TempFolder out;
    CTaskItem task = ManualTask("by hand");
    task.BACKUP_OPTIONS.DIRECTORY = out.Folder();
    PrepareDataFolder({task});
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string debris = out.Folder() + ".dorvane-backup-" + std::to_string(gone) + "-AbC123";
    std::filesystem::create_directory(debris);
    testsupport::WriteWholeFile(debris + "/partial.sql", "-- partial");
    std::filesystem::create_directories(UserDataFolder() + "Logs");
    const std::string mark = UserDataFolder() + "Logs/by hand.log.list.running";
    testsupport::WriteWholeFile(mark, "2031-03-04 10:05:09\n");

    ASSERT_TRUE(Start());
    EXPECT_FALSE(std::filesystem::exists(debris));
    EXPECT_FALSE(std::filesystem::exists(mark));
    ASSERT_EQ(g_TaskServer.GetTaskCount(), 1);
    std::vector<std::string> texts;
    for (const STaskLogItem& line : AllTaskLogLines(g_TaskServer.GetTaskCopy(0)))
        texts.push_back(line.INFORMATION);
    EXPECT_NE(
        std::find(texts.begin(), texts.end(),
                  "The run started at 2031-03-04 10:05:09 was interrupted: its program ended before the "
                  "run did!"),
        texts.end())
        << testing::PrintToString(texts);
}

// The start takes the runner lock before it writes anything: while another runner holds the data
// folder (dvnsvc: the tasks are shown as the service runs them; another program: the start ends), the
// program neither converts the older task list nor writes the missing options or their copies.
TEST_F(StartUp, WhileAnotherRunnerHoldsTheFolderNoDataFileIsWritten) {
    struct Case {
        const char* holder;
        bool shown;
    };
    for (const Case& c : {Case{"dvnsvc", true}, Case{"dorvane", false}}) {
        SCOPED_TRACE(c.holder);
        StartOverWithoutTasks();
        const std::string data = UserDataFolder();
        std::filesystem::remove(data + "opt_pro.dll");
        const std::string older = legacytest::TaskListFile(
            legacytest::LayoutSignature(7), {legacytest::TaskRecord(7, ScheduledTask("nightly"))});
        testsupport::WriteWholeFile(data + "tasks_pro.tsk", older);
        std::filesystem::remove(data + "tasks_pro.tsk.bak");
        platform::RunnerLock other;
        ASSERT_TRUE(other.Acquire(data, c.holder));

        ExpectSplash();
        if (c.shown)
            Answers().ExpectMessageBox(kServiceRunningText, IDOK, MessageIcon::Information);
        else
            Answers().ExpectMessageBox(
                QStringLiteral(
                    "The tasks of %1 are run by another program (dorvane, process %2 of account root). "
                    "Dorvane cannot start.")
                    .arg(QString::fromStdString(data))
                    .arg(::getpid()),
                IDOK, MessageIcon::Stop);
        EXPECT_EQ(App().InitInstance(), c.shown);
        EXPECT_EQ(OnlyShowsTasks(), c.shown);
        if (c.shown) {
            ASSERT_EQ(g_TaskServer.GetTaskCount(), 1) << "the tasks are shown";
        }
        EXPECT_EQ(testsupport::ReadWholeFile(data + "tasks_pro.tsk"), older);
        for (const char* written : {"tasks_pro.tsk.bak", "opt_pro.dll", "myserver.dll"})
            EXPECT_FALSE(std::filesystem::exists(data + written)) << written;
        if (c.shown) {
            Answers().ExpectMessageBox(QStringLiteral("Quit the application?"), IDYES, MessageIcon::Question);
            Frame().Action(cmd::ID_APP_EXIT)->trigger();
        }
        App().ExitInstance();
    }
}

// Started as root, the program runs no task: it shows them as the service runs them, holds no runner lock
// (the service may take the folder), says how the tasks run and writes no data file.
TEST_F(StartUp, StartedAsRootItShowsTheTasksAndRunsNone) {
    g_SystemOptions.NOT_ASK_AUTO_RUN = 1;
    PrepareDataFolder({ScheduledTask("nightly"), ManualTask("by hand")});
    const std::string options = UserDataFolder() + "opt_pro.dll";
    const std::string written = testsupport::ReadWholeFile(options);
    m_app = std::make_unique<CQuarrowApp>(m_fakes.services, /*runningAs=*/0);
    ExpectSplash();
    Answers().ExpectMessageBox(
        QStringLiteral("Dorvane runs no task as root: it shows the tasks of %1 and runs none of them.\n\n"
                       "The service runs the tasks of %2 as the account dvnsvc: start it at the menu "
                       "Tools->Service, or with \"systemctl enable --now dvnsvc\". To change the tasks, "
                       "start Dorvane as a member of the group dvnsvc.")
            .arg(QString::fromStdString(UserDataFolder()),
                 QString::fromStdString(DataFolderBelow(GetCommonAppDataFolder()))),
        IDOK, MessageIcon::Information);
    ASSERT_TRUE(App().InitInstance());

    EXPECT_TRUE(OnlyShowsTasks());
    ASSERT_EQ(g_TaskServer.GetTaskCount(), 2);
    EXPECT_EQ(g_TaskServer.m_bRunning, 0);
    EXPECT_FALSE(g_TaskServer.HasTaskThread(0));
    EXPECT_EQ(platform::RunnerLock::CurrentHolder(UserDataFolder()).name, "");
    EXPECT_FALSE(Frame().Action(cmd::ID_RUN_START)->isEnabled());

    // What the windows save (a changed task, a saved connection, the options) and delete (a task's
    // logs) is left as the service's account and the members made it, and the user is told why.
    const struct {
        const char* file;
        std::function<bool()> save;
        const char* notSaved;
    } saves[] = {
        {"tasks_pro.tsk", [] { return SaveTaskListOrSay(nullptr); }, "the tasks shown are not saved."},
        {"myserver.dll", [] { return SaveServerListOrSay(nullptr); }, "the change is not saved."},
        {"opt_pro.dll", [] { return SaveSystemOptionsOrSay(nullptr); }, "the change is not saved."},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.file);
        const std::string path = UserDataFolder() + save.file;
        const std::string before = testsupport::ReadWholeFile(path);
        Answers().ExpectMessageBox(
            QStringLiteral(
                "Dorvane runs as root and changes nothing in %1, which the service's account dvnsvc "
                "uses: %2 To change the tasks, start Dorvane as a member of the group dvnsvc.")
                .arg(QString::fromStdString(UserDataFolder()), QString::fromUtf8(save.notSaved)),
            IDOK, MessageIcon::Stop);
        EXPECT_FALSE(save.save());
        EXPECT_EQ(testsupport::ReadWholeFile(path), before);
    }
    EXPECT_FALSE(DeleteRegularFile(TaskListFilePath()));
    EXPECT_TRUE(std::filesystem::exists(TaskListFilePath()));

    Answers().ExpectMessageBox(QStringLiteral("Quit the application?"), IDYES, MessageIcon::Question);
    Frame().Action(cmd::ID_APP_EXIT)->trigger();
    EXPECT_TRUE(Frame().IsClosed());
    EXPECT_EQ(testsupport::ReadWholeFile(options), written) << "root writes no data file";
    DecideFolderUse(FolderUse::RunsTasks);
}

// A data folder that another account may write, or move or replace by a level above it, holds tasks
// that account may have written: the program shows them and runs none, says why and how the folder
// becomes the user's own, holds no lock and writes no task list there.
TEST_F(StartUp, TheTasksOfAFolderAnotherAccountMayWriteAreShownAndNoneRuns) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "another account's group and access list need root";
    constexpr gid_t kTeam = 40008;
    constexpr uid_t kOtherMember = 40006;
    const std::string above = UserBase() + "Vantorel Software/MySQL";
    const struct Case {
        const char* what;
        std::function<bool(const std::string& folder)> open;
        std::string who; // of the folder or what it holds, after the folder's path
    } cases[] = {
        {"open to everyone", [](const std::string& folder) { return ::chmod(folder.c_str(), 0707) == 0; },
         " belongs to root and may be written by every account"},
        {"its group another account's",
         [](const std::string& folder) {
             return ::chown(folder.c_str(), 0, kTeam) == 0 && ::chmod(folder.c_str(), 0770) == 0;
         },
         " belongs to root and may be written by its group gid 40008"},
        {"an access list names another account",
         [](const std::string& folder) { return testsupport::LetAccountWrite(folder, kOtherMember); },
         " belongs to root and may be written by the accounts its access lists name"},
        {"a level above open to everyone",
         [&above](const std::string&) { return ::chmod(above.c_str(), 0777) == 0; }, ""},
        {"the user's alone, holding a task list another account may write",
         [](const std::string& folder) {
             const std::string list = folder + "tasks_pro.tsk";
             return ::chown(list.c_str(), 0, kTeam) == 0 && ::chmod(list.c_str(), 0660) == 0;
         },
         "tasks_pro.tsk belongs to root and may be written by its group gid 40008"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOverWithoutTasks();
        std::filesystem::remove_all(UserBase() + "Vantorel Software");
        PrepareDataFolder({ScheduledTask("nightly"), ManualTask("by hand")});
        const std::string folder = UserDataFolder();
        for (const char* sub : {"Data", "Logs", "History"})
            std::filesystem::remove_all(folder + sub);
        ASSERT_TRUE(c.open(folder));
        const std::string list = testsupport::ReadWholeFile(folder + "tasks_pro.tsk");
        const std::string who = c.who.empty() ? folder.substr(0, folder.size() - 1) +
                                                    " may be moved or replaced by other accounts; the data "
                                                    "folder is never reached through it"
                                              : folder + c.who;

        App();
        ExpectSplash();
        Answers().ExpectMessageBox(
            QString::fromStdString("Dorvane shows the tasks of " + folder + " and runs none of them: " + who +
                                   ". Whoever may write its task list would have Dorvane run tasks with your "
                                   "rights.\n\nMake the folder, everything in it and the folders above it "
                                   "yours alone to write (chown -R to your account, chmod -R go-w, no access "
                                   "list naming another account), then start Dorvane again."),
            IDOK, MessageIcon::Exclamation);
        ASSERT_TRUE(App().InitInstance());
        ASSERT_EQ(g_TaskServer.GetTaskCount(), 2) << "the tasks are shown";
        EXPECT_TRUE(OnlyShowsTasks());
        EXPECT_EQ(g_TaskServer.m_bRunning, 0);
        EXPECT_FALSE(g_TaskServer.HasTaskThread(0));
        EXPECT_EQ(g_TaskServer.GetTask(0)->GetTaskStatus(), TaskStatus::Stopped) << "no service runs it";
        for (int id : {cmd::ID_RUN_START, cmd::ID_RUN_START_ALL, cmd::ID_RUN_IMMEDIATELY, cmd::ID_TASK_NEW})
            EXPECT_FALSE(Frame().Action(id)->isEnabled()) << id;
        EXPECT_EQ(platform::RunnerLock::CurrentHolder(folder).name, "");
        for (const char* sub : {"Data", "Logs", "History"})
            EXPECT_FALSE(std::filesystem::exists(folder + sub)) << sub << " is made in no folder only shown";

        // The options and saved connections there stay the other account's: the windows that save them
        // say why they do not, and the close writes none of them.
        SSystemOptions theirs = GetSystemOptions();
        theirs.USERNAME = "theirs";
        const std::string theirOptions = SystemOptionsFileBytes(theirs);
        testsupport::WriteWholeFile(folder + "opt_pro.dll", theirOptions);
        const bool serversThere = std::filesystem::exists(folder + "myserver.dll");
        for (const auto& save : {std::function<bool()>([] { return SaveSystemOptionsOrSay(nullptr); }),
                                 std::function<bool()>([] { return SaveServerListOrSay(nullptr); })}) {
            Answers().ExpectMessageBox(
                QString::fromStdString("Dorvane only shows the tasks of " + folder +
                                       ", which another account may write, and changes nothing in it: the "
                                       "change is not saved. Make the folder yours alone to write, then "
                                       "start Dorvane again."),
                IDOK, MessageIcon::Stop);
            EXPECT_FALSE(save());
        }
        EXPECT_EQ(std::filesystem::exists(folder + "myserver.dll"), serversThere);

        Answers().ExpectMessageBox(QStringLiteral("Quit the application?"), IDYES, MessageIcon::Question);
        Frame().Action(cmd::ID_APP_EXIT)->trigger();
        EXPECT_TRUE(Frame().IsClosed());
        EXPECT_EQ(testsupport::ReadWholeFile(folder + "tasks_pro.tsk"), list);
        EXPECT_EQ(testsupport::ReadWholeFile(folder + "opt_pro.dll"), theirOptions);
        App().ExitInstance();
        ::chmod(above.c_str(), 0755);
    }
}

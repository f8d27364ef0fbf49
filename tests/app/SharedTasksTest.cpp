// The tasks of all users in a member's desktop program: every member of the service's group writes
// their task list, so the program shows and changes them and runs none; the service, as its own
// account, runs them, and the program never keeps it from taking the folder.

#include "support/ui/app/AppFixture.h"

#include "app/CMainFrame.h"
#include "app/CQuarrowApp.h"
#include "app/CQuarrowView.h"
#include "app/CRenameTaskDlg.h"
#include "app/CommandIds.h"
#include "engine/CTaskServer.h"
#include "engine/TaskServerTaskList.h"
#include "model/AppFolders.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskListFileFormat.h"
#include "model/WorkForChoiceFile.h"
#include "platform/RunnerLock.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/ScriptedAnswers.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

using namespace apptest;
using platform::ui::FilePickerKind;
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
        ASSERT_EQ(DataFolderPath(), CommonDataFolder());
    }

    // The program started anew on a folder of all users made anew.
    void StartAgainOnTheTasksOfAllUsers(const std::vector<CTaskItem>& tasks) {
        m_app.reset();
        ResetProgramState();
        std::filesystem::remove_all(CommonBase());
        std::filesystem::create_directories(CommonBase());
        StartOnTheTasksOfAllUsers(tasks);
    }

    void SelectRow(int row) {
        QTreeWidget* list = Frame().TaskView()->List();
        list->clearSelection();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->topLevelItem(row)).center());
    }

    std::string TaskListFile() const { return CommonDataFolder() + "tasks_pro.tsk"; }

    // The stop box of a change the task list did not take: another member changed it meanwhile.
    void ExpectListChangedBox() {
        Answers().ExpectMessageBox(
            QStringLiteral(
                "Another program (another member of the group dvnsvc, or the service) has changed "
                "the task list %1 since Dorvane read it: the change is not saved, and Dorvane only "
                "shows the tasks from now on. Start Dorvane again to change the tasks as they are "
                "now.")
                .arg(QString::fromStdString(TaskListFile())),
            IDOK, MessageIcon::Stop);
    }

    // The rows show the tasks the file holds (none when there is no file).
    void ExpectRowsAsTheFileHolds() {
        std::vector<CTaskItem> inFile;
        if (std::filesystem::exists(TaskListFile())) {
            ASSERT_TRUE(ReadTaskListFile(TaskListFile(), inFile));
        }
        QTreeWidget* list = Frame().TaskView()->List();
        ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(inFile.size()));
        for (std::size_t row = 0; row < inFile.size(); ++row)
            EXPECT_EQ(list->topLevelItem(static_cast<int>(row))->text(0).toStdString(),
                      inFile[row].GetTaskName());
    }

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
    nightly.m_LogListHeld = true; // until the data folder's first save writes it to its file
    return nightly;
}

TEST_F(SharedTasks, AMembersProgramRunsNoneOfThemAndLeavesTheFolderToTheService) {
    StartOnTheTasksOfAllUsers({ScheduledTask("nightly"), ManualTask("by hand")});
    EXPECT_FALSE(OnlyShowsTasks()) << "the tasks can be changed";
    EXPECT_EQ(g_TaskServer.m_bRunning, 0);
    EXPECT_TRUE(Frame().Action(cmd::ID_TASK_NEW)->isEnabled());
    // The service takes the folder whenever it starts.
    EXPECT_EQ(platform::RunnerLock::CurrentHolder(CommonDataFolder()).name, "");
    {
        platform::RunnerLock service;
        EXPECT_TRUE(service.Acquire(CommonDataFolder(), "dvnsvc"));
    }

    // What would run a task is not offered, and says who runs them instead should it come.
    const QString refused =
        QStringLiteral("Dorvane runs none of the tasks of %1: the service runs them, as the account dvnsvc, "
                       "when they are due. ")
            .arg(QString::fromStdString(CommonDataFolder())) +
        kHowTheServiceStarts;
    const struct {
        int id;
        void (CQuarrowView::*click)();
    } runs[] = {{cmd::ID_RUN_IMMEDIATELY, &CQuarrowView::OnRunImmediately},
                {cmd::ID_RUN_START, &CQuarrowView::OnStartTasks},
                {cmd::ID_RUN_START_ALL, &CQuarrowView::OnStartAllTasks}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.id);
        SelectRow(0);
        EXPECT_FALSE(Frame().Action(run.id)->isEnabled());
        Answers().ExpectMessageBox(refused, IDOK, MessageIcon::Stop);
        (Frame().TaskView()->*run.click)();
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
    const char* const kChanged =
        "Another program (another member of the group dvnsvc, or the service) has changed the task list "
        "%1tasks_pro.tsk since Dorvane read it: the change is not saved, and Dorvane only shows the tasks "
        "from now on. Start Dorvane again to change the tasks as they are now.";
    // Another runner holds the folder's lock as name.
    const auto heldBy = [this](const char* name) {
        return [this, name](platform::RunnerLock& other) {
            ASSERT_TRUE(other.Acquire(CommonDataFolder(), name));
        };
    };
    const Case cases[] = {
        {"the service is stopped", [](platform::RunnerLock&) {}, ""},
        {"the service runs", heldBy("dvnsvc"),
         "The service runs the tasks of %1 now, as the account dvnsvc: the change is not saved, and Dorvane "
         "only shows the tasks from now on. To change them, have the service stopped and start Dorvane "
         "again."},
        {"another member changed the list",
         [this](platform::RunnerLock&) {
             ASSERT_TRUE(WriteTaskListItems(TaskListFile(), {ManualTask("theirs")}));
         },
         kChanged},
        {"another member's program holds the folder longer than a moment", heldBy("dorvane-edit"),
         "Another program (dorvane-edit, process %2 of account root) holds the data folder %1 now: the "
         "change is not saved, "
         "and Dorvane only shows the tasks from now on. Start Dorvane again to change the tasks as they are "
         "now."},
        // A list without tasks is saved by removing the file.
        {"another member deleted every task",
         [this](platform::RunnerLock&) { ASSERT_TRUE(std::filesystem::remove(TaskListFile())); }, kChanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAgainOnTheTasksOfAllUsers({NightlyWithALog(), ManualTask("by hand")});
        const std::string log = CommonDataFolder() + "Logs/nightly-1.log";
        testsupport::WriteWholeFile(log, "a run of the service");

        platform::RunnerLock service;
        c.meanwhile(service);
        const bool there = std::filesystem::exists(TaskListFile());
        const std::string before = there ? testsupport::ReadWholeFile(TaskListFile()) : std::string();
        SelectRow(0);
        Answers().ExpectMessageBox(QStringLiteral("Do you want to delete the task (nightly) now?"), IDYES,
                                   MessageIcon::Question);
        const bool saved = std::string(c.refusal).empty();
        if (!saved) {
            QString refusal = QString::fromUtf8(c.refusal).arg(QString::fromStdString(CommonDataFolder()));
            if (refusal.contains(QStringLiteral("%2")))
                refusal = refusal.arg(::getpid());
            Answers().ExpectMessageBox(refusal, IDOK, MessageIcon::Stop);
        }
        Frame().Action(cmd::ID_TASK_DELETE)->trigger();

        if (saved) {
            std::vector<CTaskItem> inFile;
            ASSERT_TRUE(ReadTaskListFile(TaskListFile(), inFile));
            ASSERT_EQ(inFile.size(), 1u);
            EXPECT_EQ(inFile[0].GetTaskName(), "by hand");
            EXPECT_FALSE(std::filesystem::exists(log));
            EXPECT_FALSE(OnlyShowsTasks());
            EXPECT_TRUE(Frame().Action(cmd::ID_TASK_NEW)->isEnabled());
        } else {
            ASSERT_EQ(std::filesystem::exists(TaskListFile()), there);
            if (there) {
                EXPECT_EQ(testsupport::ReadWholeFile(TaskListFile()), before);
            }
            EXPECT_TRUE(std::filesystem::exists(log));
            ExpectRowsAsTheFileHolds();
            EXPECT_TRUE(OnlyShowsTasks());
            EXPECT_FALSE(Frame().Action(cmd::ID_TASK_NEW)->isEnabled());
        }
        const std::string afterChange = there ? testsupport::ReadWholeFile(TaskListFile()) : std::string();
        Quit();
        ASSERT_EQ(std::filesystem::exists(TaskListFile()), there) << "the close writes no task list";
        if (there) {
            EXPECT_EQ(testsupport::ReadWholeFile(TaskListFile()), afterChange)
                << "the close writes no task list";
        }
        App().ExitInstance();
    }
}

// A rename refused because another member changed the list meanwhile is not shown: the row keeps the
// name the file holds, and its run times, as no service runs the tasks.
TEST_F(SharedTasks, ARenameTheListDidNotTakeShowsTheOldNameAndNoServiceRunning) {
    StartOnTheTasksOfAllUsers({ScheduledTask("nightly"), ManualTask("by hand")});
    ASSERT_TRUE(WriteTaskListItems(TaskListFile(), {ManualTask("theirs")}));
    SelectRow(0);
    Answers().ExpectDialog(QStringLiteral("CRenameTaskDlg"), IDOK, [](QDialog& dialog) {
        platform::ui::FindControl<QLineEdit>(&dialog, CRenameTaskDlg::kNameId)
            ->setText(QStringLiteral("renamed"));
        QTest::mouseClick(platform::ui::FindControl<QPushButton>(&dialog, CRenameTaskDlg::kOkId),
                          Qt::LeftButton);
    });
    ExpectListChangedBox();
    Frame().Action(cmd::ID_TASK_RENAME)->trigger();
    Frame().TaskView()->RefreshTaskList();

    QTreeWidget* list = Frame().TaskView()->List();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("nightly"));
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < list->columnCount(); ++column)
            EXPECT_NE(list->topLevelItem(row)->text(column), QStringLiteral("Service is running..."))
                << row << ", " << column;
    Quit();
}

// A copy refused because another member changed the list meanwhile is not shown: the rows show the
// tasks as the file holds them.
TEST_F(SharedTasks, ACopyTheListDidNotTakeShowsTheTasksOfTheFile) {
    StartOnTheTasksOfAllUsers({ScheduledTask("nightly"), ManualTask("by hand")});
    ASSERT_TRUE(WriteTaskListItems(TaskListFile(), {ManualTask("theirs")}));
    SelectRow(0);
    Answers().ExpectMessageBox(QStringLiteral("Do you want to copy the selected task?"), IDYES,
                               MessageIcon::Question);
    ExpectListChangedBox();
    Frame().Action(cmd::ID_TASK_COPY)->trigger();
    ExpectRowsAsTheFileHolds();
    EXPECT_EQ(g_TaskServer.GetTaskCount(), 1);
    Quit();
}

// Another member changed the options of all users after this program read them: this program's close,
// by the user or at a log-out, changed nothing of them and writes none of them, so the other change
// stays.
TEST_F(SharedTasks, AnotherMembersChangeOfTheOptionsOutlivesThisProgramsClose) {
    struct Case {
        const char* name;
        std::function<void(SSystemOptions&)> change;
        bool logOut;
    };
    const Case cases[] = {
        {"a login, then a quit", [](SSystemOptions& o) { o.USERNAME = "shared"; }, false},
        {"a login, then a log-out", [](SSystemOptions& o) { o.USERNAME = "shared"; }, true},
        {"a default backup folder", [](SSystemOptions& o) { o.BACKUP_FOLDER = "/srv/backups/"; }, false},
        {"a date format", [](SSystemOptions& o) { o.DATE_FORMAT = DateFormat::YearMonthDay; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAgainOnTheTasksOfAllUsers({ManualTask("by hand")});
        const std::string optionsFile = CommonDataFolder() + "opt_pro.dll";
        SSystemOptions theirs = GetSystemOptions();
        c.change(theirs);
        ASSERT_EQ(WriteSystemOptionsFile(optionsFile, theirs), 1);
        const std::string written = testsupport::ReadWholeFile(optionsFile);

        if (c.logOut) {
            Frame().OnTerminate();
            ASSERT_TRUE(Frame().IsClosed());
        } else {
            Quit();
        }
        EXPECT_EQ(testsupport::ReadWholeFile(optionsFile), written);
        App().ExitInstance();
    }
}

// What Save As may change of a file: its bytes, its inode (a new file put in its place) or its time.
struct FileState {
    bool exists = false;
    std::string bytes;
    ino_t inode = 0;
    timespec modified{};
    bool operator==(const FileState& other) const {
        return exists == other.exists && bytes == other.bytes && inode == other.inode &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

void PrintTo(const FileState& state, std::ostream* out) {
    *out << (state.exists ? "inode " + std::to_string(state.inode) + ", modified " +
                                std::to_string(state.modified.tv_sec) + "." +
                                std::to_string(state.modified.tv_nsec) + ", bytes \"" + state.bytes + "\""
                          : std::string("missing"));
}

FileState StateOf(const std::string& path) {
    FileState state;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return state;
    state.exists = true;
    state.bytes = testsupport::ReadWholeFile(path);
    state.inode = info.st_ino;
    state.modified = info.st_mtim;
    return state;
}

// Save As while the program edits the tasks of all users, or only shows them while the service runs
// them, writes the file chosen and nothing of the folder: the tasks' histories and log lists there
// are the service's (also one it removed, or one that cannot be read), and the folder's task list is
// refused however the chosen name spells it.
TEST_F(SharedTasks, SaveAsWritesOnlyTheChosenFileAndNeverTheFolders) {
    const QString kServiceRunning = QStringLiteral(
        "Dorvane Service is running now.\n\nThe program can't create, edit, delete, start, stop, run "
        "and rename any tasks when the service is running.\n\nIf you want to change any settings of the "
        "task list, please stop the service at the menu Tools->Service.");
    const std::string mine = m_root.Folder() + "mine/";
    std::filesystem::create_directories(mine);
    ASSERT_EQ(::symlink(CommonDataFolder().c_str(), (m_root.Folder() + "link").c_str()), 0);
    for (const bool serviceRuns : {false, true}) {
        SCOPED_TRACE(serviceRuns ? "only shown while the service runs" : "edited");
        m_app.reset();
        ResetProgramState();
        CTaskItem nightly = NightlyWithALog();
        nightly.SetBackupHistoryFile("nightly.history");
        SBackupHistory history;
        history.SUM_HISTORY = 1;
        history.ARRAY_BACKUP_HISTORY.resize(1);
        history.ARRAY_BACKUP_HISTORY[0].BACKUP_FILES = {"nightly.sql"};
        history.ARRAY_BACKUP_HISTORY[0].SUM_BACKUP_FILES = 1;
        nightly.SetBackupHistory(history);
        nightly.m_HistoryHeld = true;
        platform::RunnerLock service;
        if (serviceRuns) {
            g_SystemOptions.NOT_ASK_AUTO_RUN = 1;
            PrepareDataFolder({nightly}, CommonBase());
            ASSERT_TRUE(WriteWorkForChoice(GetUserConfigFolder(), 1));
            ASSERT_TRUE(service.Acquire(CommonDataFolder(), "dvnsvc"));
            m_fakes.tray->available = false;
            ExpectSplash();
            Answers().ExpectMessageBox(kServiceRunning, IDOK, MessageIcon::Information);
            ASSERT_TRUE(App().InitInstance());
        } else {
            StartOnTheTasksOfAllUsers({nightly});
        }
        const std::string historyFile = CommonDataFolder() + "History/nightly.history";
        const std::string logList = CommonDataFolder() + "Logs/nightly.log.list";
        ASSERT_TRUE(std::filesystem::exists(historyFile));
        // Meanwhile another member wrote a history that cannot be read, and the service removed the
        // log list.
        testsupport::WriteWholeFile(historyFile, "not a history");
        ASSERT_TRUE(std::filesystem::remove(logList));
        const std::vector<std::string> folders = {historyFile, logList, historyFile + ".bak", TaskListFile()};
        std::vector<FileState> before;
        for (const std::string& path : folders)
            before.push_back(StateOf(path));

        const std::string hardLink = mine + "hard.tsk";
        std::filesystem::remove(hardLink);
        std::filesystem::create_hard_link(TaskListFile(), hardLink);
        for (const std::string& spelt :
             {TaskListFile(), m_root.Folder() + "link/tasks_pro.tsk", CommonDataFolder() + "/tasks_pro.tsk",
              CommonDataFolder() + "./tasks_pro.tsk", hardLink}) {
            SCOPED_TRACE(spelt);
            Answers().ExpectFilePicker(FilePickerKind::SaveFile, {QString::fromStdString(spelt)});
            Answers().ExpectMessageBox(
                QString::fromStdString(spelt) +
                    QStringLiteral(" is the task list of the data folder, whose tasks Dorvane does not run "
                                   "here: Save As never writes over it.\n\nPlease choose another file."),
                IDOK, MessageIcon::Stop);
            Answers().ExpectFilePicker(FilePickerKind::SaveFile, {}); // again, and cancelled
            Frame().Action(cmd::ID_TASK_SAVE_AS)->trigger();
            EXPECT_EQ(StateOf(TaskListFile()), before.back());
        }

        const std::string chosen = mine + (serviceRuns ? "shown.tsk" : "edited.tsk");
        Answers().ExpectFilePicker(FilePickerKind::SaveFile, {QString::fromStdString(chosen)});
        Answers().ExpectMessageBox(
            QString::fromStdString("Successfully saved the task list to " + chosen + "!"), IDOK,
            MessageIcon::Information);
        Frame().Action(cmd::ID_TASK_SAVE_AS)->trigger();
        EXPECT_TRUE(TaskListFileHoldsTheTasks(chosen));
        for (std::size_t i = 0; i < folders.size(); ++i)
            EXPECT_EQ(StateOf(folders[i]), before[i]) << folders[i];

        Quit();
        App().ExitInstance();
    }
}

} // namespace

#include "DialogDriver.h"

#include "dialogs/AllUsersFolder.h"
#include "dialogs/CSystemOptionsEmailScriptPage.h"
#include "dialogs/CSystemOptionsSheet.h"
#include "dialogs/RunSystemOptions.h"
#include "dialogs/SystemOptionsRules.h"
#include "dialogs/WorkForTaskListAlong.h"
#include "engine/CTaskServer.h"
#include "engine/TaskServerTaskList.h"
#include "model/AppFolders.h"
#include "model/DataFileNames.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/LoginPasswordHash.h"
#include "model/SharedSettingsEdit.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskListFileFormat.h"
#include "model/WorkForChoiceFile.h"
#include "platform/RunnerLock.h"
#include "platform/ServiceAccount.h"
#include "platform/desktop/XdgAutostart.h"
#include "platform/ui/DialogResult.h"
#include "support/DataFiles.h"
#include "support/TempFolder.h"
#include "support/ui/FakeDesktopServices.h"
#include "support/ui/UiTest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using namespace system_options_ids;
using namespace testsupport;
using platform::ui::IDCANCEL;
using platform::ui::IDOK;
using platform::ui::MessageIcon;

// Chooses "all users" on the Work for page and presses OK; the notice of the changed choice follows.
void ChooseAllUsersAndPressOk(CSystemOptionsSheet& sheet) {
    ASSERT_TRUE(sheet.SetActivePage(2));
    ClickOn(*sheet.GetPage(2), kAllUsers);
    sheet.PressOk();
    Answers().ExpectMessageBox("You have changed the Work For option.\n\n"
                               "Please close the application and start it again.",
                               IDOK, MessageIcon::Information);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CSystemOptionsSheetTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_savedOptions = GetSystemOptions();
        folders = {userHome.Folder(), commonHome.Folder(), configHome.Folder() + "Dorvane/"};
        ASSERT_TRUE(CreateDataFolderBelow(folders.userBase));
        m_dataFolder.emplace(DataFolderBelow(folders.userBase));
        SetSystemOptions(SSystemOptions{});
        services.services.autostart =
            std::make_unique<platform::ui::XdgAutostart>(QString::fromStdString(configHome.Folder()));
        autostart = static_cast<platform::ui::XdgAutostart*>(services.services.autostart.get());
    }
    void TearDown() override {
        EndSharedSettingsEdit();
        DecideFolderUse(FolderUse::RunsTasks);
        SetSystemOptions(m_savedOptions);
        m_dataFolder.reset();
        UiTest::TearDown();
    }
    // Runs the Options command with the user's play on the sheet.
    int RunOptions(std::function<void(CSystemOptionsSheet&)> play, int answer = IDOK) {
        Answers().ExpectDialog("CSystemOptionsSheet", answer,
                               [play](QDialog& dialog) { play(static_cast<CSystemOptionsSheet&>(dialog)); });
        outcome = RunSystemOptions(nullptr, services.services, folders);
        return outcome.result;
    }
    // Where the last Options command took the task list, as the main window keeps it: "(nothing)"
    // when it left that as it was.
    std::string TaskListAlongTo() const { return outcome.taskListAlongTo.value_or("(nothing)"); }

    TempFolder userHome, commonHome, configHome;
    OptionsBaseFolders folders;
    OptionsOutcome outcome;
    FakeDesktopServices services;
    platform::ui::XdgAutostart* autostart = nullptr;

private:
    SSystemOptions m_savedOptions;
    std::optional<testsupport::ScopedDataFolder> m_dataFolder;
};

TEST_F(CSystemOptionsSheetTest, OkWritesOptionsChoiceAutostartHotKeyAndTakesMissingFilesAlong) {
    std::ofstream(DataFolderPath() + "myserver.dll") << "user servers";
    ASSERT_TRUE(CreateDataFolderBelow(folders.commonBase));
    const std::string commonData = DataFolderBelow(folders.commonBase);
    std::ofstream(commonData + "myserver.dll") << "servers of all users";

    const int result = RunOptions([](CSystemOptionsSheet& sheet) {
        QWidget& general = *sheet.GetPage(0);
        TypeInto(general, kUsername, "admin");
        TypeInto(general, kPassword, "let me in");
        ClickOn(general, kRunByStart);
        ClickOn(general, kDateFormat3);
        ClickOn(general, kTimeFormat2);
        auto* hotKey = platform::ui::FindControl<QKeySequenceEdit>(&general, kHotKey);
        hotKey->clear();
        QTest::keyClick(hotKey, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
        ChooseAllUsersAndPressOk(sheet);
    });
    ASSERT_EQ(result, IDOK);

    const SSystemOptions options = GetSystemOptions();
    EXPECT_EQ(options.USERNAME, "admin");
    EXPECT_TRUE(IsLoginPasswordHash(options.PASSWORD));
    EXPECT_TRUE(CheckLoginPassword("let me in", options.PASSWORD));
    EXPECT_EQ(options.DATE_FORMAT, 3);
    EXPECT_EQ(options.TIME_FORMAT, 2);
    EXPECT_EQ(options.VIRTUAL_KEY_CODE, 0x74);
    EXPECT_EQ(options.MODIFIERS, 3);
    EXPECT_EQ(options.WORK_FOR_USER, 1);
    EXPECT_EQ(options.BACKUP_FOLDER, DataFolderPath() + "Data/");

    SetSystemOptions(SSystemOptions{});
    ASSERT_EQ(ReadSystemOptionsXml(), 1); // the file holds what was chosen
    EXPECT_EQ(GetSystemOptions().PASSWORD, options.PASSWORD);
    EXPECT_EQ(GetSystemOptions().WORK_FOR_USER, 1);

    // The choice is the account's own: kept in its configuration folder, none in the shared folder.
    EXPECT_EQ(ReadWorkForChoice(folders.configFolder), 1);
    EXPECT_FALSE(std::filesystem::exists(commonData + "allusers.dat"));
    EXPECT_EQ(ReadText(commonData + "myserver.dll"), "servers of all users"); // never overwritten
    EXPECT_TRUE(std::filesystem::exists(commonData + "opt_pro.dll"));

    EXPECT_TRUE(autostart->IsEnabled());
    EXPECT_TRUE(std::filesystem::exists(autostart->EntryPath().toStdString()));
    ASSERT_EQ(services.hotKey->registered.count(kShowMainWindowHotKeyId), 1u);
    EXPECT_EQ(services.hotKey->registered.at(kShowMainWindowHotKeyId),
              QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F5));
}

// The desktop program started as root changes nothing in the folder it shows: a new "Work for" is
// refused with the options it came with, no choice is written anywhere and no folder is made.
TEST_F(CSystemOptionsSheetTest, RootsDesktopWritesNoChoiceAndMakesNoFolder) {
    DecideFolderUse(FolderUse::ShowsAsRoot);
    const int result = RunOptions([](CSystemOptionsSheet& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(2));
        ClickOn(*sheet.GetPage(2), kAllUsers);
        sheet.PressOk();
        Answers().ExpectMessageBox(
            QStringLiteral(
                "Dorvane runs as root and changes nothing in %1, which the service's account dvnsvc "
                "uses: the change is not saved. To change the tasks, start Dorvane as a member "
                "of the group dvnsvc.")
                .arg(QString::fromStdString(DataFolderPath())),
            IDOK, MessageIcon::Stop);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_FALSE(outcome.taskListAlongTo);
    EXPECT_EQ(GetSystemOptions().WORK_FOR_USER, 0);
    EXPECT_FALSE(std::filesystem::exists(folders.configFolder));
    EXPECT_FALSE(std::filesystem::exists(folders.commonBase + "Vantorel Software"));
}

// Switching "Work for" takes the task list along as it stands, with a task added since the last
// save, and a backup folder left at its default follows the new data folder; the options of the
// folder left behind keep theirs.
TEST_F(CSystemOptionsSheetTest, SwitchingWorkForTakesTheTaskListAsItStandsAndTheDefaultBackupFolder) {
    const std::string userData = DataFolderPath(), commonData = DataFolderBelow(folders.commonBase);
    CTaskItem saved;
    saved.TASK_NAME = "saved earlier";
    g_TaskServer.AddTask(saved);
    ASSERT_EQ(SaveTaskList(userData + "tasks_pro.tsk"), 1);
    CTaskItem added;
    added.TASK_NAME = "added since";
    g_TaskServer.AddTask(added);

    const int result = RunOptions([](CSystemOptionsSheet& sheet) { ChooseAllUsersAndPressOk(sheet); });
    g_TaskServer.RemoveAllTasks();
    ASSERT_EQ(result, IDOK);

    std::vector<CTaskItem> tasks;
    ASSERT_TRUE(ReadTaskListFile(commonData + "tasks_pro.tsk", tasks));
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[1].TASK_NAME, "added since");

    struct {
        std::string dataFolder;
        std::string backupFolder;
    } expected[] = {{commonData, commonData + "Data/"}, {userData, userData + "Data/"}};
    for (const auto& folder : expected) {
        const testsupport::ScopedDataFolder data(folder.dataFolder);
        SetSystemOptions(SSystemOptions{});
        ASSERT_EQ(ReadSystemOptionsXml(), 1) << folder.dataFolder;
        EXPECT_EQ(GetSystemOptions().BACKUP_FOLDER, folder.backupFolder);
    }
}

// Switching "Work for" into a folder that holds a task list already asks which list to keep before
// anything is switched, naming the copy the one there would be kept as, and says that the logs and
// histories stay behind: Yes puts the user's list there, the one there kept beside it; No leaves the
// one there as it is; Cancel (also Escape and the close box) backs out of the switch.
TEST_F(CSystemOptionsSheetTest, SwitchingWorkForIntoAFolderWithATaskListAsksWhichListToKeep) {
    const std::string userData = DataFolderPath();
    ASSERT_TRUE(CreateDataFolderBelow(folders.commonBase));
    const std::string commonData = DataFolderBelow(folders.commonBase);
    const struct {
        const char* name;
        int answer;
        bool earlierCopy; // a tasks_pro.tsk.bak of other bytes is there already
        const char* keptAs;
    } cases[] = {
        {"yours", platform::ui::IDYES, false, "tasks_pro.tsk.bak"},
        {"yours beside an earlier copy", platform::ui::IDYES, true, "tasks_pro.tsk.bak.2"},
        {"the one there", platform::ui::IDNO, false, "tasks_pro.tsk.bak"},
        {"backed out", IDCANCEL, true, "tasks_pro.tsk.bak.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* kept : {"tasks_pro.tsk.bak", "tasks_pro.tsk.bak.2"})
            std::filesystem::remove(commonData + kept);
        if (c.earlierCopy)
            std::ofstream(commonData + "tasks_pro.tsk.bak") << "an earlier original";
        std::filesystem::remove(WorkForChoiceFileIn(folders.configFolder));
        SetSystemOptions(SSystemOptions{});
        {
            const testsupport::ScopedDataFolder there(commonData);
            CTaskItem theirs;
            theirs.TASK_NAME = "made for all users";
            g_TaskServer.AddTask(theirs);
            ASSERT_EQ(SaveTaskList(commonData + "tasks_pro.tsk"), 1);
            g_TaskServer.RemoveAllTasks();
        }
        const std::string theirBytes = ReadText(commonData + "tasks_pro.tsk");
        CTaskItem mine;
        mine.TASK_NAME = "mine";
        g_TaskServer.AddTask(mine);
        const QString question =
            QStringLiteral("The folder %1 already holds a task list. Which one do you want to keep?\n\n"
                           "Yes: your task list; the one there is kept as %3.\n"
                           "No: the task list there; yours stays in %2.\n"
                           "Cancel: Work For stays as it is.\n\n"
                           "Task logs and backup histories stay in %2: after the switch, View Log and "
                           "Backup List show only those kept in %1.")
                .arg(QString::fromStdString(commonData), QString::fromStdString(userData),
                     QString::fromLatin1(c.keptAs));

        const int result = RunOptions([&](CSystemOptionsSheet& sheet) {
            ASSERT_TRUE(sheet.SetActivePage(2));
            ClickOn(*sheet.GetPage(2), kAllUsers);
            sheet.PressOk();
            Answers().ExpectMessageBox(question, c.answer, MessageIcon::Question);
            if (c.answer != IDCANCEL)
                Answers().ExpectMessageBox("You have changed the Work For option.\n\n"
                                           "Please close the application and start it again.",
                                           IDOK, MessageIcon::Information);
        });
        g_TaskServer.RemoveAllTasks();
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(ReadWorkForChoice(folders.configFolder), c.answer == IDCANCEL ? 0 : 1);
        EXPECT_EQ(GetSystemOptions().WORK_FOR_USER, c.answer == IDCANCEL ? 0 : 1);

        std::vector<CTaskItem> tasks;
        ASSERT_TRUE(ReadTaskListFile(commonData + "tasks_pro.tsk", tasks));
        ASSERT_EQ(tasks.size(), 1u);
        if (c.answer == platform::ui::IDYES) {
            EXPECT_EQ(tasks[0].TASK_NAME, "mine");
            EXPECT_EQ(ReadText(commonData + c.keptAs), theirBytes);
        } else {
            EXPECT_EQ(tasks[0].TASK_NAME, "made for all users");
            EXPECT_FALSE(std::filesystem::exists(commonData + c.keptAs));
        }
        // The user's own list stays where it was, as it stands.
        ASSERT_TRUE(ReadTaskListFile(userData + "tasks_pro.tsk", tasks));
        ASSERT_EQ(tasks.size(), 1u);
        EXPECT_EQ(tasks[0].TASK_NAME, "mine");
    }
}

// The program works in its data folder until it starts again. Switching "Work for" notes the folder
// the user's task list went into (the close saves it there too); switching back before the restart
// is no switch into another folder: nothing asked, nothing copied or kept aside, nothing noted and no
// restart asked for. A choice of the list there notes nothing either.
TEST_F(CSystemOptionsSheetTest, SwitchingWorkForBackBeforeARestartAsksNothingAndTakesNothingAlong) {
    const std::string userData = DataFolderPath(), commonData = DataFolderBelow(folders.commonBase);
    CTaskItem mine;
    mine.TASK_NAME = "mine";
    g_TaskServer.AddTask(mine);
    const auto chooseAndPressOk = [](int choice, bool restartSaid) {
        return [choice, restartSaid](CSystemOptionsSheet& sheet) {
            ASSERT_TRUE(sheet.SetActivePage(2));
            // click(): the label of "only for me" is shorter than the button, whose middle it misses.
            platform::ui::FindControl<QRadioButton>(sheet.GetPage(2), choice)->click();
            sheet.PressOk();
            if (restartSaid)
                Answers().ExpectMessageBox("You have changed the Work For option.\n\n"
                                           "Please close the application and start it again.",
                                           IDOK, MessageIcon::Information);
        };
    };
    ASSERT_EQ(RunOptions(chooseAndPressOk(kAllUsers, true)), IDOK);
    EXPECT_EQ(TaskListAlongTo(), commonData);
    CTaskItem later;
    later.TASK_NAME = "made after the switch";
    g_TaskServer.AddTask(later);
    ASSERT_EQ(SaveTaskList(userData + "tasks_pro.tsk"), 1);
    const std::string ourBytes = ReadText(userData + "tasks_pro.tsk");

    // Back before the restart: nothing needs a restart, so nothing is said.
    ASSERT_EQ(RunOptions(chooseAndPressOk(kOnlyForMe, false)), IDOK);
    EXPECT_EQ(ReadWorkForChoice(folders.configFolder), 0);
    EXPECT_EQ(GetSystemOptions().WORK_FOR_USER, 0);
    EXPECT_EQ(TaskListAlongTo(), "");
    EXPECT_EQ(ReadText(userData + "tasks_pro.tsk"), ourBytes);
    EXPECT_FALSE(std::filesystem::exists(userData + "tasks_pro.tsk.bak"));

    // Into a folder with a list of its own, the list there chosen: nothing to take along at the close.
    ASSERT_EQ(RunOptions([&](CSystemOptionsSheet& sheet) {
                  ASSERT_TRUE(sheet.SetActivePage(2));
                  ClickOn(*sheet.GetPage(2), kAllUsers);
                  sheet.PressOk();
                  Answers().ExpectMessageBox(
                      WorkForTaskListQuestion(commonData, userData, "tasks_pro.tsk.bak"), platform::ui::IDNO,
                      MessageIcon::Question);
                  Answers().ExpectMessageBox("You have changed the Work For option.\n\n"
                                             "Please close the application and start it again.",
                                             IDOK, MessageIcon::Information);
              }),
              IDOK);
    EXPECT_EQ(TaskListAlongTo(), "");
    g_TaskServer.RemoveAllTasks();
}

// Every member of the service's group writes the data files of all users: a switch out of that folder
// makes none of them this account's own, so no task another member wrote there runs with this
// account's rights from its own folder, now or at the close. Nothing is asked.
TEST_F(CSystemOptionsSheetTest, SwitchingWorkForOutOfTheAllUsersFolderTakesNoneOfItsFilesAlong) {
    const std::string userData = DataFolderPath(), commonData = DataFolderBelow(folders.commonBase);
    OverrideCommonAppDataFolder(folders.commonBase);
    ASSERT_TRUE(CreateDataFolderBelow(folders.commonBase));
    CTaskItem theirs;
    theirs.TASK_NAME = "another member's";
    ASSERT_TRUE(WriteTaskListItems(commonData + "tasks_pro.tsk", {theirs}));
    SSystemOptions sharedOptions;
    sharedOptions.BACKUP_FOLDER = "/srv/another-members-folder/";
    ASSERT_EQ(WriteSystemOptionsFile(SystemOptionsFileIn(commonData), sharedOptions), 1);
    const testsupport::ScopedDataFolder inCommon(commonData);
    g_TaskServer.AddTask(theirs);
    SSystemOptions working;
    working.WORK_FOR_USER = 1;
    SetSystemOptions(working);

    for (const bool ownListThere : {false, true}) {
        SCOPED_TRACE(ownListThere ? "own folder with a task list" : "own folder without one");
        std::filesystem::remove(userData + "tasks_pro.tsk");
        std::string ownBytes;
        if (ownListThere) {
            CTaskItem mine;
            mine.TASK_NAME = "mine";
            ASSERT_TRUE(WriteTaskListItems(userData + "tasks_pro.tsk", {mine}));
            ownBytes = ReadText(userData + "tasks_pro.tsk");
        }
        ASSERT_TRUE(WriteWorkForChoice(folders.configFolder, 1));
        ASSERT_EQ(RunOptions([](CSystemOptionsSheet& sheet) {
                      ASSERT_TRUE(sheet.SetActivePage(2));
                      platform::ui::FindControl<QRadioButton>(sheet.GetPage(2), kOnlyForMe)->click();
                      sheet.PressOk();
                      Answers().ExpectMessageBox("You have changed the Work For option.\n\n"
                                                 "Please close the application and start it again.",
                                                 IDOK, MessageIcon::Information);
                  }),
                  IDOK);
        EXPECT_EQ(ReadWorkForChoice(folders.configFolder), 0);
        EXPECT_EQ(TaskListAlongTo(), "") << "the close saves the tasks shown nowhere else";
        EXPECT_TRUE(ReadText(userData + "tasks_pro.tsk") == ownBytes) << "the own folder keeps its task list";
        EXPECT_FALSE(std::filesystem::exists(SystemOptionsFileIn(userData)));
        EXPECT_FALSE(std::filesystem::exists(userData + "tasks_pro.tsk.bak"));
        SetSystemOptions(working);
    }
    OverrideCommonAppDataFolder({});
    g_TaskServer.RemoveAllTasks();
}

// Every member of the service's group writes the task list of all users: after a switch into that
// folder, the close puts the tasks made since there only as a member's save of that list does, under
// the folder's lock and only over the list the switch left there. Another member's change or a
// running service's list is never written over.
TEST_F(CSystemOptionsSheetTest, TheTaskListTakenIntoTheAllUsersFolderIsSavedOnlyOverTheListTheSwitchLeft) {
    const std::string commonData = DataFolderBelow(folders.commonBase);
    const std::string commonList = commonData + "tasks_pro.tsk";
    OverrideCommonAppDataFolder(folders.commonBase);
    CTaskItem mine;
    mine.TASK_NAME = "mine";
    g_TaskServer.AddTask(mine);
    ASSERT_EQ(RunOptions([](CSystemOptionsSheet& sheet) { ChooseAllUsersAndPressOk(sheet); }), IDOK);
    ASSERT_EQ(TaskListAlongTo(), commonData);
    // The options went there as a save of them goes, their default backup folder following the folder.
    {
        const testsupport::ScopedDataFolder inCommon(commonData);
        SetSystemOptions(SSystemOptions{});
        EXPECT_EQ(ReadSystemOptionsXml(), 1);
        EXPECT_EQ(GetSystemOptions().BACKUP_FOLDER, commonData + "Data/");
    }
    CTaskItem later;
    later.TASK_NAME = "made after the switch";
    g_TaskServer.AddTask(later);

    using Refusal = WorkForTaskListAlong::Refusal;
    struct Case {
        const char* name;
        std::function<void(platform::RunnerLock& service)> meanwhile;
        bool saved;
        Refusal refusal;
    };
    const Case cases[] = {
        {"nothing changed there", [](platform::RunnerLock&) {}, true, Refusal::None},
        {"another member changed the list",
         [&](platform::RunnerLock&) {
             CTaskItem theirs;
             theirs.TASK_NAME = "theirs";
             ASSERT_TRUE(WriteTaskListItems(commonList, {theirs}));
         },
         false, Refusal::ChangedThere},
        {"the service runs the tasks",
         [&](platform::RunnerLock& service) { ASSERT_TRUE(service.Acquire(commonData, "dvnsvc")); }, false,
         Refusal::FolderHeld},
        // A list without tasks is saved by removing the file.
        {"another member deleted every task there",
         [&](platform::RunnerLock&) { ASSERT_TRUE(std::filesystem::remove(commonList)); }, false,
         Refusal::ChangedThere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteTaskListItems(commonList, {mine}));
        WorkForTaskListAlong along;
        along.Note(commonData, DataFileNow(commonList));
        platform::RunnerLock service;
        c.meanwhile(service);
        const bool there = std::filesystem::exists(commonList);
        const std::string before = there ? ReadText(commonList) : std::string();
        EXPECT_EQ(along.Save(), c.saved);
        EXPECT_EQ(along.LastRefusal(), c.refusal);
        ASSERT_EQ(std::filesystem::exists(commonList), there);
        if (!there)
            continue;
        std::vector<CTaskItem> tasks;
        ASSERT_TRUE(ReadTaskListFile(commonList, tasks));
        if (c.saved) {
            ASSERT_EQ(tasks.size(), 2u);
            EXPECT_EQ(tasks[1].TASK_NAME, "made after the switch");
            EXPECT_TRUE(along.Save()) << "again over what it wrote";
        } else {
            EXPECT_TRUE(ReadText(commonList) == before) << "the list there is left as it was";
        }
    }
    // Where the switch left no list (the user's was empty), the close writes one while there is none.
    std::filesystem::remove(commonList);
    WorkForTaskListAlong along;
    along.Note(commonData, DataFileNow(commonList));
    EXPECT_TRUE(along.Save());
    std::vector<CTaskItem> tasks;
    ASSERT_TRUE(ReadTaskListFile(commonList, tasks));
    EXPECT_EQ(tasks.size(), 2u);
    OverrideCommonAppDataFolder({});
    g_TaskServer.RemoveAllTasks();
}

// The service runs the tasks of all users and holds their folder: a switch into it writes nothing there
// (a list written now would be lost to the service's save at its stop), neither the user's list over
// the one there, which the user chose to replace, nor the options. The usual box says that the
// service runs the tasks; nothing is noted for the close, and the list there is used.
TEST_F(CSystemOptionsSheetTest, WhileTheServiceHoldsTheAllUsersFolderTheSwitchWritesNothingThere) {
    const std::string userData = DataFolderPath(), commonData = DataFolderBelow(folders.commonBase);
    const std::string commonList = commonData + "tasks_pro.tsk";
    OverrideCommonAppDataFolder(folders.commonBase);
    ASSERT_TRUE(CreateDataFolderBelow(folders.commonBase));
    CTaskItem theirs;
    theirs.TASK_NAME = "made for all users";
    ASSERT_TRUE(WriteTaskListItems(commonList, {theirs}));
    const std::string theirBytes = ReadText(commonList);
    CTaskItem mine;
    mine.TASK_NAME = "mine";
    g_TaskServer.AddTask(mine);
    platform::RunnerLock service;
    ASSERT_TRUE(service.Acquire(commonData, "dvnsvc"));

    const int result = RunOptions([&](CSystemOptionsSheet& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(2));
        ClickOn(*sheet.GetPage(2), kAllUsers);
        sheet.PressOk();
        Answers().ExpectMessageBox(WorkForTaskListQuestion(commonData, userData, "tasks_pro.tsk.bak"),
                                   platform::ui::IDYES, MessageIcon::Question);
        Answers().ExpectMessageBox(
            QStringLiteral("The service runs the tasks of %1 now, as the account dvnsvc: the change is not "
                           "saved. Dorvane uses %2 as it is in the file now.")
                .arg(QString::fromStdString(commonData), QString::fromStdString(commonList)),
            IDOK, MessageIcon::Stop);
        Answers().ExpectMessageBox("You have changed the Work For option.\n\n"
                                   "Please close the application and start it again.",
                                   IDOK, MessageIcon::Information);
    });
    service.Release();
    g_TaskServer.RemoveAllTasks();
    OverrideCommonAppDataFolder({});
    ASSERT_EQ(result, IDOK);
    EXPECT_TRUE(ReadText(commonList) == theirBytes) << "the list there is left as it was";
    EXPECT_FALSE(std::filesystem::exists(commonList + ".bak"));
    EXPECT_FALSE(std::filesystem::exists(commonData + "opt_pro.dll"));
    EXPECT_EQ(TaskListAlongTo(), "");
}

// A task list that cannot be saved before the switch is said: the other folder does not get the
// tasks shown.
TEST_F(CSystemOptionsSheetTest, SwitchingWorkForSaysWhenTheTaskListCannotBeSavedFirst) {
    const std::string userData = DataFolderPath();
    const std::string taskList = userData + "tasks_pro.tsk";
    std::filesystem::remove(taskList);
    ASSERT_TRUE(std::filesystem::create_directory(taskList)) << "a folder where the list belongs";
    const std::string commonData = DataFolderBelow(folders.commonBase);
    CTaskItem mine;
    mine.TASK_NAME = "mine";
    g_TaskServer.AddTask(mine);

    const int result = RunOptions([&](CSystemOptionsSheet& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(2));
        ClickOn(*sheet.GetPage(2), kAllUsers);
        sheet.PressOk();
        Answers().ExpectMessageBox(
            QStringLiteral("Failed to save the task list %1! The tasks shown are not in "
                           "the file, so %2 does not get them.")
                .arg(QString::fromStdString(taskList), QString::fromStdString(commonData)),
            IDOK, MessageIcon::Stop);
        Answers().ExpectMessageBox("You have changed the Work For option.\n\n"
                                   "Please close the application and start it again.",
                                   IDOK, MessageIcon::Information);
    });
    g_TaskServer.RemoveAllTasks();
    std::filesystem::remove(taskList);
    ASSERT_EQ(result, IDOK);
    EXPECT_FALSE(std::filesystem::exists(commonData + "tasks_pro.tsk"));
}

// Options whose file cannot be written (a folder stands in its place) are said at OK, the file named.
// In the folder of all users, which every member of the service's group writes, this program (B)
// saves only what it changed, only over the options file as it read it: a change member A saved
// meanwhile stays, B is told that its own change is not saved and from then on holds A's options,
// over which a change made again is saved. An account's own folder is written as it always was.
TEST_F(CSystemOptionsSheetTest, InTheFolderOfAllUsersOkNeverWritesOverAnotherMembersChange) {
    struct Case {
        const char* name;
        bool sharedFolder;
        bool otherMemberSetsALogin;
        bool thisProgramSetsADateFormat;
    };
    const Case cases[] = {
        {"B changes nothing, nor does anyone else", true, false, false},
        {"B changes nothing after A's login", true, true, false},
        {"B sets a date format after A's login", true, true, true},
        {"B sets a date format, nobody else changed anything", true, false, true},
        {"an account's own folder: B's date format is written whatever is there", false, true, true},
    };
    const std::string file = SystemOptionsFilePath();
    const QString changedElsewhere =
        QStringLiteral(
            "Another program (another member of the group dvnsvc) has changed %1 since Dorvane read "
            "it: the change is not saved. Dorvane uses the file as it is now; make the change again "
            "to save it over that.")
            .arg(QString::fromStdString(file));
    // The Options command, the date format set to year-month-day or left as it is.
    const auto runOptions = [this](bool setDateFormat, const QString& refusal) {
        RunOptions([setDateFormat, refusal](CSystemOptionsSheet& sheet) {
            if (setDateFormat)
                ClickOn(*sheet.GetPage(0), kDateFormat3);
            sheet.PressOk();
            if (!refusal.isEmpty())
                Answers().ExpectMessageBox(refusal, IDOK, MessageIcon::Stop);
        });
    };
    const auto inFile = [] {
        const SSystemOptions inMemory = GetSystemOptions();
        EXPECT_EQ(ReadSystemOptionsXml(), 1);
        const SSystemOptions read = GetSystemOptions();
        SetSystemOptions(inMemory);
        return read;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SSystemOptions read;
        read.BACKUP_FOLDER = DataFolderPath() + "Data/";
        SetSystemOptions(read);
        ASSERT_EQ(SaveSystemOptions(), 1);
        EndSharedSettingsEdit();
        if (c.sharedFolder)
            BeginSharedSettingsEdit(ReadSharedSettingsFiles());
        if (c.otherMemberSetsALogin) {
            SSystemOptions theirs = read;
            theirs.USERNAME = "shared login";
            ASSERT_EQ(WriteSystemOptionsFile(file, theirs), 1);
        }
        const std::string before = ReadText(file);

        const bool refused = c.sharedFolder && c.otherMemberSetsALogin && c.thisProgramSetsADateFormat;
        runOptions(c.thisProgramSetsADateFormat, refused ? changedElsewhere : QString());
        if (!c.thisProgramSetsADateFormat || refused)
            EXPECT_EQ(ReadText(file), before) << "nothing is written";
        else
            EXPECT_EQ(inFile().DATE_FORMAT, DateFormat::YearMonthDay);
        if (!c.sharedFolder || !c.otherMemberSetsALogin)
            continue;
        EXPECT_EQ(inFile().USERNAME, "shared login");
        EXPECT_EQ(GetSystemOptions().USERNAME, refused ? "shared login" : "");
        if (refused) {
            EXPECT_EQ(GetSystemOptions().DATE_FORMAT, DateFormat::MonthDayYear);
            runOptions(true, {});
            EXPECT_EQ(inFile().USERNAME, "shared login");
            EXPECT_EQ(inFile().DATE_FORMAT, DateFormat::YearMonthDay);
        }
    }
}

TEST_F(CSystemOptionsSheetTest, AFailedSaveOfTheOptionsIsSaid) {
    std::filesystem::remove(SystemOptionsFilePath());
    ASSERT_TRUE(std::filesystem::create_directory(SystemOptionsFilePath()));
    const int result = RunOptions([](CSystemOptionsSheet& sheet) {
        sheet.PressOk();
        Answers().ExpectMessageBox(QStringLiteral("Failed to save the options to %1!")
                                       .arg(QString::fromStdString(SystemOptionsFilePath())),
                                   IDOK, MessageIcon::Stop);
    });
    std::filesystem::remove(SystemOptionsFilePath());
    EXPECT_EQ(result, IDOK);
}

TEST_F(CSystemOptionsSheetTest, OkWithoutChangeKeepsThePasswordHashAndRemovesAutostart) {
    SSystemOptions start;
    start.USERNAME = "admin";
    start.PASSWORD = HashLoginPassword("kept");
    start.DISPLAY_TASK_PERCENTAGE = 1;
    SetSystemOptions(start);
    autostart->Enable("/usr/bin/dorvane");
    const int result = RunOptions([](CSystemOptionsSheet& sheet) {
        EXPECT_EQ(TextOf(*sheet.GetPage(0), kPassword), ""); // the box opens empty
        sheet.PressOk();
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(GetSystemOptions().PASSWORD, start.PASSWORD);
    EXPECT_EQ(GetSystemOptions().DISPLAY_TASK_PERCENTAGE, 1); // passes through unseen
    EXPECT_FALSE(autostart->IsEnabled());
    EXPECT_FALSE(std::filesystem::exists(WorkForChoiceFileIn(folders.configFolder))) << "nothing changed";
    EXPECT_EQ(services.hotKey->registered.at(kShowMainWindowHotKeyId),
              QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_M));
}

TEST_F(CSystemOptionsSheetTest, EmptyUserNameClearsThePasswordAndResetClearsHiddenPercentage) {
    SSystemOptions start;
    start.USERNAME = "admin";
    start.PASSWORD = HashLoginPassword("old");
    start.DISPLAY_TASK_PERCENTAGE = 1;
    start.VIRTUAL_KEY_CODE = 0x41;
    start.MODIFIERS = 1;
    SetSystemOptions(start);
    RunOptions([](CSystemOptionsSheet& sheet) {
        QWidget& general = *sheet.GetPage(0);
        ClickOn(general, kGeneralReset);
        EXPECT_EQ(TextOf(general, kUsername), "");
        EXPECT_TRUE(IsChecked(general, kDateFormat1));
        TypeInto(general, kPassword, "typed but no user");
        sheet.PressOk();
    });
    const SSystemOptions options = GetSystemOptions();
    EXPECT_EQ(options.USERNAME, "");
    EXPECT_EQ(options.PASSWORD, "");
    EXPECT_EQ(options.DISPLAY_TASK_PERCENTAGE, 0);
    EXPECT_EQ(options.VIRTUAL_KEY_CODE, 0x4D);
    EXPECT_EQ(options.MODIFIERS, 6);
}

namespace {

// The page's refusal: the reason and what follows the commands in labels, whole at the page's
// width; the commands in their box, every line shown (wrapped where it is too long for the box),
// one click from the clipboard as they are; the window on the screen.
void ExpectRefusalShownWhole(QWidget& page, const QString& reason, const QString& commands,
                             const QString& afterwards) {
    auto* shown = page.findChild<QLabel*>(QStringLiteral("allUsersRefusal"));
    auto* box = page.findChild<QPlainTextEdit*>(QStringLiteral("allUsersCommands"));
    auto* after = page.findChild<QLabel*>(QStringLiteral("allUsersAfterwards"));
    ASSERT_TRUE(shown && box && after);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->text(), reason);
    EXPECT_EQ(box->toPlainText(), commands);
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(after->isVisible(), !afterwards.isEmpty());
    EXPECT_EQ(after->text(), afterwards);
    for (const QLabel* label : {shown, after}) {
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        EXPECT_LE(label->mapTo(&page, QPoint(label->width(), 0)).x(), page.width());
    }
    // A line too long for the box wraps in it, and the window stays on the screen, OK and Cancel
    // with it.
    EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    const QWidget* sheet = page.window();
    const QRect screen = sheet->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(sheet->frameGeometry()))
        << sheet->frameGeometry().x() << "," << sheet->frameGeometry().y() << " "
        << sheet->frameGeometry().width() << "x" << sheet->frameGeometry().height();
    // Every line in sight, the first at the top, the last above the box's bottom, as far as the
    // screen's height allows: beyond it the box scrolls.
    QTextCursor end = box->textCursor();
    end.movePosition(QTextCursor::End);
    EXPECT_EQ(box->verticalScrollBar()->value(), 0);
    if (sheet->frameGeometry().height() < screen.height()) {
        EXPECT_LE(box->cursorRect(end).bottom(), box->viewport()->height()) << "a command line is hidden";
    } else {
        EXPECT_GT(box->height(), screen.height() / 3) << "the box takes the room the screen has";
    }
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("allUsersCopy")), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), commands);
}

} // namespace

// An all-users folder this account cannot use (here a file stands where its first level belongs,
// which stops root as well): the page says why and how to prepare it and offers no "all users";
// should the choice reach OK anyway, it does not take effect and the program says so.
TEST_F(CSystemOptionsSheetTest, AllUsersNeedsAFolderTheAccountCanUse) {
    WriteWholeFile(folders.commonBase + "Vantorel Software", "in the way");
    const std::string blocked = folders.commonBase + "Vantorel Software";
    const QString base = QString::fromStdString(folders.commonBase);
    const QString user = CurrentUserName();
    const QString reason =
        QStringLiteral(
            "Dorvane cannot keep the data of all users in %1Vantorel Software/MySQL/Dorvane/: this "
            "account may not enter or write %1Vantorel Software. An administrator prepares the "
            "folder once for the service's group dvnsvc and adds %2 to that group with:")
            .arg(base, user);
    // The very commands of the model (pinned word by word there).
    const QString commands = CommandLineText(
        PrepareDataFolderCommands(folders.commonBase, platform::kServiceAccountName, user.toStdString()));
    const QString afterwards =
        QStringLiteral("Then log out and log in again, so that the new group takes effect.");
    const int result = RunOptions([&](CSystemOptionsSheet& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(2));
        QWidget& page = *sheet.GetPage(2);
        EXPECT_TRUE(IsChecked(page, kOnlyForMe));
        EXPECT_FALSE(IsEnabled(page, kAllUsers));
        ExpectRefusalShownWhole(page, reason, commands, afterwards);
        EXPECT_TRUE(reason.contains(QString::fromStdString(blocked)));

        platform::ui::FindControl<QRadioButton>(&page, kAllUsers)->setChecked(true);
        sheet.PressOk();
        Answers().ExpectMessageBox(QStringLiteral("The Work For option is not changed.\n\n") + reason +
                                       QStringLiteral("\n\n") + commands + QStringLiteral("\n\n") +
                                       afterwards,
                                   IDOK, MessageIcon::Stop);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(GetSystemOptions().WORK_FOR_USER, 0);
    SetSystemOptions(SSystemOptions{});
    ASSERT_EQ(ReadSystemOptionsXml(), 1);
    EXPECT_EQ(GetSystemOptions().WORK_FOR_USER, 0) << "the stored choice stays";
    EXPECT_FALSE(std::filesystem::exists(WorkForChoiceFileIn(folders.configFolder)));
}

// This process as the account uid:gid for as long as the object lives (root takes its own ids back):
// what the page checks, it checks as that account.
class ScopedEffectiveAccount {
public:
    ScopedEffectiveAccount(uid_t uid, gid_t gid) {
        EXPECT_EQ(::setegid(gid), 0);
        EXPECT_EQ(::seteuid(uid), 0);
    }
    ~ScopedEffectiveAccount() {
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
    }
    ScopedEffectiveAccount(const ScopedEffectiveAccount&) = delete;
    ScopedEffectiveAccount& operator=(const ScopedEffectiveAccount&) = delete;
};

// The all-users folder as an administrator prepared it for the group 4242, holding a folder
// another member made there and keeps private: for a member of the group the page names the
// commands that give what the service made in the folder to the group (not the ones that prepare
// the folder again), whole, and that they leave the member's folder to its owner or to root.
TEST_F(CSystemOptionsSheetTest, AMembersPrivateFolderInTheAllUsersFolderShowsTheShareCommandsAndWhoSharesIt) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another account needs root";
    namespace fs = std::filesystem;
    constexpr gid_t kGroup = 4242;
    const std::string data = DataFolderBelow(folders.commonBase);
    fs::permissions(commonHome.Path(), fs::perms(0755));
    ASSERT_TRUE(CreateDataFolderBelow(folders.commonBase));
    fs::permissions(folders.commonBase + "Vantorel Software", fs::perms(0755));
    fs::permissions(folders.commonBase + "Vantorel Software/MySQL", fs::perms(0755));
    ASSERT_EQ(::chown(data.c_str(), 0, kGroup), 0);
    fs::permissions(data, fs::perms(02770));
    fs::create_directory(data + "History");
    ASSERT_EQ(::chown((data + "History").c_str(), kGroup + 1, kGroup), 0);
    fs::permissions(data + "History", fs::perms(0700));

    const QString folder = QString::fromStdString(data.substr(0, data.size() - 1));
    const QString reason =
        QStringLiteral("Dorvane cannot keep the data of all users in %1/: this account may not enter or "
                       "write %1/History in it. An administrator gives what the service made in the folder "
                       "to the service's group dvnsvc with:")
            .arg(folder);
    const QString commands =
        CommandLineText(ShareDataFolderCommands(folders.commonBase, platform::kServiceAccountName));
    RunOptions(
        [&](CSystemOptionsSheet& sheet) {
            {
                const ScopedEffectiveAccount member(kGroup, kGroup);
                ASSERT_TRUE(sheet.SetActivePage(2));
            }
            QWidget& page = *sheet.GetPage(2);
            EXPECT_FALSE(IsEnabled(page, kAllUsers));
            ExpectRefusalShownWhole(page, reason, commands,
                                    QStringLiteral("They leave a folder or file of another account (a "
                                                   "member's too) as it is and name it: its owner shares it "
                                                   "(chmod 2770 for a folder, 660 for a file) or removes it, "
                                                   "or root gives it to the group by hand if it belongs "
                                                   "there."));
            sheet.PressCancel();
        },
        IDCANCEL);
}

TEST_F(CSystemOptionsSheetTest, LogSizeOutOfRangeKeepsTheUserOnThePage) {
    RunOptions([](CSystemOptionsSheet& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(1));
        QWidget& page = *sheet.GetPage(1);
        EXPECT_FALSE(IsEnabled(page, kMaximumSizeEdit));
        ClickOn(page, kMaximumSize);
        EXPECT_TRUE(IsEnabled(page, kMaximumSizeEdit));
        for (const char* typed : {"", "0", "100001"}) {
            TypeInto(page, kMaximumSizeEdit, typed);
            Answers().ExpectMessageBox("Please enter the maximum size between 1 and 100000.", IDOK,
                                       MessageIcon::Exclamation);
            sheet.PressOk();
            EXPECT_TRUE(sheet.isVisible()) << typed;
            EXPECT_EQ(FocusedId(page), kMaximumSizeEdit);
            Answers().ExpectMessageBox("Please enter the maximum size between 1 and 100000.", IDOK,
                                       MessageIcon::Exclamation);
            EXPECT_FALSE(sheet.SetActivePage(0)) << typed; // nor another tab
        }
        TypeInto(page, kMaximumSizeEdit, "100000");
        Answers().ExpectFilePicker(platform::ui::FilePickerKind::Folder, {"/srv/backups"});
        ClickOn(page, kBrowseFolder);
        EXPECT_EQ(TextOf(page, kBackupFolder), "/srv/backups/");
        sheet.PressOk();
    });
    EXPECT_EQ(GetSystemOptions().LOG_SIZE, 1);
    EXPECT_EQ(GetSystemOptions().LOG_MAX_SIZE, 100000);
    EXPECT_EQ(GetSystemOptions().BACKUP_FOLDER, "/srv/backups/");
}

// A default folder typed without a final '/' is kept with one, in the options and in their file,
// so that a new task's folder is made inside it ("/srv/bk/Nightly/"), not beside it.
TEST_F(CSystemOptionsSheetTest, ADefaultFolderTypedWithoutAFinalSlashIsKeptWithOne) {
    RunOptions([](CSystemOptionsSheet& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(1));
        TypeInto(*sheet.GetPage(1), kBackupFolder, "/srv/bk");
        sheet.PressOk();
    });
    EXPECT_EQ(GetSystemOptions().BACKUP_FOLDER, "/srv/bk/");
    SetSystemOptions(SSystemOptions{});
    ASSERT_EQ(ReadSystemOptionsXml(), 1);
    EXPECT_EQ(GetSystemOptions().BACKUP_FOLDER, "/srv/bk/");
}

// A bare hot key, a relative default folder and a notice address that is not http(s) are each
// refused on their page at OK, with the focus on the field; nothing is stored.
TEST_F(CSystemOptionsSheetTest, MistakesAreRefusedOnTheirPage) {
    const QString hotKeyRefusal = QStringLiteral("The hot key needs Ctrl, Alt or Super with its key (for "
                                                 "example Ctrl+Alt+M): a key alone would no longer reach "
                                                 "any other program.");
    const QString folderRefusal =
        QStringLiteral("Please enter the default folder as a full path, starting with \"/\".");
    const QString urlRefusal = QStringLiteral(
        "Please enter an address starting with http:// or https://, or leave the URL empty for no notices.");
    const int result = RunOptions(
        [&](CSystemOptionsSheet& sheet) {
            QWidget& general = *sheet.GetPage(0);
            auto* hotKey = platform::ui::FindControl<QKeySequenceEdit>(&general, kHotKey);
            for (auto modifiers :
                 {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
                hotKey->clear();
                QTest::keyClick(hotKey, Qt::Key_A, modifiers);
                Answers().ExpectMessageBox(hotKeyRefusal, IDOK, MessageIcon::Exclamation);
                sheet.PressOk();
                EXPECT_TRUE(sheet.isVisible());
                EXPECT_EQ(FocusedId(general), kHotKey);
            }
            hotKey->clear();
            QTest::keyClick(hotKey, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);

            ASSERT_TRUE(sheet.SetActivePage(1));
            QWidget& backup = *sheet.GetPage(1);
            TypeInto(backup, kBackupFolder, "relative dir");
            Answers().ExpectMessageBox(folderRefusal, IDOK, MessageIcon::Exclamation);
            sheet.PressOk();
            EXPECT_TRUE(sheet.isVisible());
            EXPECT_EQ(FocusedId(backup), kBackupFolder);
            TypeInto(backup, kBackupFolder, "/srv/backups/");

            ASSERT_TRUE(sheet.SetActivePage(3));
            QWidget& notice = *sheet.GetPage(3);
            TypeInto(notice, kScriptUrl, "file:///etc/shadow");
            Answers().ExpectMessageBox(urlRefusal, IDOK, MessageIcon::Exclamation);
            sheet.PressOk();
            EXPECT_TRUE(sheet.isVisible());
            EXPECT_EQ(FocusedId(notice), kScriptUrl);
            EXPECT_FALSE(std::filesystem::exists(SystemOptionsFilePath()));
            TypeInto(notice, kScriptUrl, "http://example.org/notice.php");
            sheet.PressOk();
        },
        IDOK);
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(GetSystemOptions().VIRTUAL_KEY_CODE, 0x41);
    EXPECT_EQ(GetSystemOptions().MODIFIERS, 6);
    EXPECT_EQ(GetSystemOptions().BACKUP_FOLDER, "/srv/backups/");
    EXPECT_EQ(GetSystemOptions().EMAIL_SCRIPT_URL, "http://example.org/notice.php");
}

TEST_F(CSystemOptionsSheetTest, CancelChangesNothing) {
    const int result = RunOptions(
        [](CSystemOptionsSheet& sheet) {
            TypeInto(*sheet.GetPage(0), kUsername, "someone");
            ASSERT_TRUE(sheet.SetActivePage(3));
            TypeInto(*sheet.GetPage(3), kScriptUrl, "https://example.org/notice.php");
            sheet.PressCancel();
        },
        IDCANCEL);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(GetSystemOptions().USERNAME, "");
    EXPECT_EQ(GetSystemOptions().EMAIL_SCRIPT_URL, "");
    EXPECT_FALSE(std::filesystem::exists(SystemOptionsFilePath()));
    EXPECT_FALSE(std::filesystem::exists(WorkForChoiceFileIn(folders.configFolder)));
    EXPECT_TRUE(services.hotKey->registered.empty());
}

TEST_F(CSystemOptionsSheetTest, ExampleScriptHelpWorkForNameAndNoticeUrl) {
    RunOptions([this](CSystemOptionsSheet& sheet) {
        sheet.PressHelp();
        EXPECT_EQ(services.help->topics, QStringList{"introduction/options.html"});
        ASSERT_TRUE(sheet.SetActivePage(2));
        EXPECT_EQ(TextOf(*sheet.GetPage(2), kOnlyForMe),
                  QStringLiteral("Only for me (%1)").arg(CurrentUserName()));
        EXPECT_TRUE(IsChecked(*sheet.GetPage(2), kOnlyForMe));
        ASSERT_TRUE(sheet.SetActivePage(3));
        QWidget& page = *sheet.GetPage(3);
        ClickOn(page, kViewExample);
        EXPECT_EQ(services.textViewer->files,
                  QStringList{CSystemOptionsEmailScriptPage::ExampleScriptPath()});
        TypeInto(page, kScriptUrl, "https://example.org/notice.php");
        sheet.PressOk();
    });
    EXPECT_EQ(GetSystemOptions().EMAIL_SCRIPT_URL, "https://example.org/notice.php");
}

// Alt+H is the Help button's access key: it opens the help and types nothing into the field that
// has the focus (an "h" there became the login user "h" at OK).
TEST_F(CSystemOptionsSheetTest, AltHOpensTheHelpAndLeavesTheUsernameAlone) {
    RunOptions(
        [this](CSystemOptionsSheet& sheet) {
            sheet.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
            auto* help = platform::ui::FindControl<QPushButton>(&sheet, platform::ui::IDHELP);
            ASSERT_NE(help, nullptr);
            EXPECT_EQ(help->text(), QStringLiteral("&Help"));
            EXPECT_TRUE(help->icon().isNull());
            auto* username = platform::ui::FindControl<QLineEdit>(sheet.GetPage(0), kUsername);
            ASSERT_NE(username, nullptr);
            username->setFocus();
            // Through the window, as the desktop delivers a key: shortcuts first, then the field.
            // An access key clicks its button a moment later, as a mouse click looks.
            QSignalSpy clicked(help, &QPushButton::clicked);
            QTest::keyClick(sheet.windowHandle(), Qt::Key_H, Qt::AltModifier);
            ASSERT_TRUE(clicked.count() > 0 || clicked.wait(5000));
            EXPECT_EQ(username->text(), QString());
            EXPECT_EQ(services.help->topics, QStringList{"introduction/options.html"});
            sheet.PressCancel();
        },
        IDCANCEL);
    EXPECT_EQ(GetSystemOptions().USERNAME, "");
}

TEST(ExampleScriptTest, ShippedScriptIsAPhpFile) {
    std::ifstream script(std::string(DORVANE_SOURCE_DIR) + "/res/email.php");
    std::string first;
    std::getline(script, first);
    EXPECT_EQ(first, "<?php");
}

} // namespace

// While "all users" is chosen the page says that the service alone runs those tasks, and how it
// starts; "only for me" says nothing of it.
TEST_F(CSystemOptionsSheetTest, TheWorkForPageSaysThatTheServiceRunsTheTasksOfAllUsers) {
    const QString runBy = QStringLiteral(
        "The tasks of all users run only in the service, as the account dvnsvc: Dorvane shows and changes "
        "them while the service is stopped and runs none of them. An administrator starts it with "
        "\"systemctl enable --now dvnsvc\", or at the menu Tools->Service of Dorvane started as root.");
    const int result = RunOptions(
        [&](CSystemOptionsSheet& sheet) {
            ASSERT_TRUE(sheet.SetActivePage(2));
            QWidget& page = *sheet.GetPage(2);
            auto* said = platform::ui::FindControl<QLabel>(&page, kAllUsersRunBy);
            ASSERT_NE(said, nullptr);
            EXPECT_FALSE(said->isVisible());
            ClickOn(page, kAllUsers);
            EXPECT_TRUE(said->isVisible());
            EXPECT_EQ(said->text(), runBy);
            platform::ui::FindControl<QRadioButton>(&page, kOnlyForMe)->click();
            EXPECT_FALSE(said->isVisible());
        },
        IDCANCEL);
    EXPECT_EQ(result, IDCANCEL);
}

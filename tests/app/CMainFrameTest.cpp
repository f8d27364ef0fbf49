#include "ShownTexts.h"
#include "support/ui/app/AppFixture.h"

#include "app/AppTexts.h"
#include "app/CAskAutoRunDlg.h"
#include "app/CMainFrame.h"
#include "app/CQuarrowView.h"
#include "app/CUserLoginDlg.h"
#include "app/CommandIds.h"
#include "app/LoginCheck.h"
#include "app/MainWindowSize.h"
#include "app/TaskRowTexts.h"
#include "app/TerminationSignal.h"
#include "app/UnsavedTaskList.h"
#include "dialogs/CSystemOptionsSheet.h"
#include "dialogs/SystemOptionsRules.h"
#include "engine/CTaskServer.h"
#include "engine/TaskServerTaskList.h"
#include "model/AppFolders.h"
#include "model/Globals.h"
#include "model/TaskCodes.h"
#include "model/TaskListFileFormat.h"
#include "model/TaskLogFiles.h"
#include "model/WorkForChoiceFile.h"
#include "platform/desktop/LocalSingleInstance.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempFolder.h"
#include "support/ui/ScopedEnvironment.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <fstream>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <unistd.h>

using namespace apptest;
using platform::ui::IDCANCEL;
using platform::ui::IDNO;
using platform::ui::IDOK;
using platform::ui::IDYES;
using platform::ui::MessageIcon;
using testsupport::Answers;

namespace {

// A frame over a data folder with two Manual tasks, as start-up leaves it.
class Frame : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(CreateDataFolderBelow(UserBase()));
        m_dataFolder.emplace(UserDataFolder());
        for (CTaskItem task : {ManualTask("first"), ManualTask("second")})
            g_TaskServer.AddTask(task);
        ASSERT_EQ(g_TaskServer.StartAll(), CTaskServer::kSuccess);
        m_frame = std::make_unique<CMainFrame>(m_fakes.services);
        m_frame->SaveDataFilesOnClose();
    }
    void TearDown() override {
        m_frame.reset();
        AppFixture::TearDown();
    }
    std::string TaskListPath() const { return UserDataFolder() + "tasks_pro.tsk"; }
    // The login "admin" / "Secret" in the options.
    static void SetLogin() {
        SSystemOptions options = GetSystemOptions();
        options.USERNAME = "admin";
        options.PASSWORD = HashLoginPassword("Secret");
        SetSystemOptions(options);
    }
    // Hidden in the tray, taking the hot key and later starts.
    void StartHiddenTakingRequests() {
        m_frame->RegisterHotKey();
        m_frame->AcceptShowRequests();
        m_frame->StartHidden();
    }
    // Shows the window and deletes every task (or the second one alone) in a data folder that takes no
    // write: the failed removal of the file is said at once.
    void ShowAndDeleteUnsaved(bool all = true) {
        m_frame->StartShown();
        if (!all) {
            QTreeWidget* list = m_frame->TaskView()->List();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(list->topLevelItem(1)).center());
        }
        Answers().ExpectMessageBox(all ? QStringLiteral("Do you want to delete all tasks now?")
                                       : QStringLiteral("Do you want to delete the task (second) now?"),
                                   IDYES, MessageIcon::Question);
        Answers().ExpectMessageBox(QString::fromStdString("Failed to save the task list " + TaskListPath() +
                                                          "! The file still holds the deleted tasks, and "
                                                          "their logs and histories are kept."),
                                   IDOK, MessageIcon::Stop);
        m_frame->Action(all ? cmd::ID_TASK_DELETE_ALL : cmd::ID_TASK_DELETE)->trigger();
    }
    // Shows the window and switches Work For to all users in the options; whileNoticeUp runs while
    // the notice of the change is shown.
    void ShowAndSwitchWorkForToAllUsers(std::function<void()> whileNoticeUp = {}) {
        m_frame->StartShown();
        Answers().ExpectDialog(QStringLiteral("CSystemOptionsSheet"), IDOK, [](QDialog& dialog) {
            auto& sheet = static_cast<CSystemOptionsSheet&>(dialog);
            ASSERT_TRUE(sheet.SetActivePage(2));
            platform::ui::FindControl<QRadioButton>(sheet.GetPage(2), system_options_ids::kAllUsers)->click();
            sheet.PressOk();
        });
        Answers().ExpectMessageBox(QStringLiteral("You have changed the Work For option.\n\n"
                                                  "Please close the application and start it again."),
                                   IDOK, MessageIcon::Information, std::move(whileNoticeUp));
        m_frame->Action(cmd::ID_TOOLS_OPTIONS)->trigger();
    }
    // Types into the login and clicks its button.
    static void PlayLogin(QDialog& login, const char* user, const char* password, int button) {
        QTest::keyClicks(platform::ui::FindControl<QLineEdit>(&login, CUserLoginDlg::kUserNameId), user);
        QTest::keyClicks(platform::ui::FindControl<QLineEdit>(&login, CUserLoginDlg::kPasswordId), password);
        QTest::mouseClick(platform::ui::FindControl<QPushButton>(&login, button), Qt::LeftButton);
    }

    std::unique_ptr<CMainFrame> m_frame;
};

constexpr int kWait = 10000; // ms; a safety limit only

// --- the show sequence -----------------------------------------------------------------------

enum class Source { TrayClick, ShowCommand, HotKey, LaterStart };
enum class Login { None, Right, WrongUser, WrongCase, EmptyPassword, Cancelled };

struct ShowCase {
    const char* name;
    Source source;
    Login login;
    Source during; // a second request while the login is up
    bool shown;
};

class ShowSequenceTable : public Frame, public testing::WithParamInterface<ShowCase> {
protected:
    // A show request through the entry point the desktop uses for it.
    void Request(Source source) {
        switch (source) {
        case Source::TrayClick:
            m_fakes.tray->Click();
            break;
        case Source::ShowCommand:
            m_frame->Action(cmd::ID_TRAY_SHOW)->trigger();
            break;
        case Source::HotKey:
            ASSERT_TRUE(m_fakes.hotKey->Press(cmd::IDHK_SHOW_MAIN_WINDOW));
            break;
        case Source::LaterStart:
            m_fakes.singleInstance->RequestShow();
            break;
        }
    }
};

TEST_P(ShowSequenceTable, ShowsTheHiddenWindowOnlyAfterTheLogin) {
    const ShowCase& c = GetParam();
    if (c.login != Login::None)
        SetLogin();
    StartHiddenTakingRequests();
    ASSERT_FALSE(m_frame->IsWindowVisibleFlag());

    if (c.login != Login::None) {
        const char* user = c.login == Login::WrongUser   ? "root"
                           : c.login == Login::WrongCase ? "Admin"
                                                         : "admin";
        const char* password = c.login == Login::EmptyPassword ? "" : "Secret";
        const bool cancel = c.login == Login::Cancelled;
        Answers().ExpectDialog(QStringLiteral("CUserLoginDlg"), IDCANCEL, [=, this](QDialog& login) {
            // A second request during the login does nothing: no second login, no window.
            Request(c.during);
            EXPECT_FALSE(m_frame->isVisible());
            EXPECT_FALSE(m_frame->IsWindowVisibleFlag());
            EXPECT_TRUE(m_fakes.tray->shown);
            if (!cancel && !c.shown)
                Answers().ExpectMessageBox(shown::kLoginRefused, platform::ui::IDOK, MessageIcon::Stop);
            PlayLogin(login, user, password, cancel ? CUserLoginDlg::kCancelId : CUserLoginDlg::kOkId);
        });
    }
    Request(c.source);
    EXPECT_EQ(m_frame->isVisible(), c.shown);
    EXPECT_EQ(m_frame->IsWindowVisibleFlag(), c.shown);
    EXPECT_EQ(m_fakes.tray->shown, !c.shown);
    if (!c.shown) {
        // Still hidden behind its login: the tray offers Show alone.
        EXPECT_EQ(m_fakes.tray->OpenMenu(), QList<QAction*>{m_frame->Action(cmd::ID_TRAY_SHOW)});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowSequenceTable,
    testing::Values(
        ShowCase{"TrayNoLogin", Source::TrayClick, Login::None, Source::TrayClick, true},
        ShowCase{"TrayRight", Source::TrayClick, Login::Right, Source::TrayClick, true},
        ShowCase{"TrayWrongUser", Source::TrayClick, Login::WrongUser, Source::HotKey, false},
        ShowCase{"TrayCancelledHotKeyDuring", Source::TrayClick, Login::Cancelled, Source::HotKey, false},
        ShowCase{"TrayCancelledLaterStartDuring", Source::TrayClick, Login::Cancelled, Source::LaterStart,
                 false},
        ShowCase{"TrayCancelledTrayDuring", Source::TrayClick, Login::Cancelled, Source::TrayClick, false},
        ShowCase{"CommandRight", Source::ShowCommand, Login::Right, Source::LaterStart, true},
        ShowCase{"CommandCancelled", Source::ShowCommand, Login::Cancelled, Source::ShowCommand, false},
        ShowCase{"HotKeyNoLogin", Source::HotKey, Login::None, Source::HotKey, true},
        ShowCase{"HotKeyRight", Source::HotKey, Login::Right, Source::HotKey, true},
        ShowCase{"HotKeyWrongCase", Source::HotKey, Login::WrongCase, Source::LaterStart, false},
        ShowCase{"HotKeyCancelledHotKeyDuring", Source::HotKey, Login::Cancelled, Source::HotKey, false},
        ShowCase{"LaterStartNoLogin", Source::LaterStart, Login::None, Source::LaterStart, true},
        ShowCase{"LaterStartRight", Source::LaterStart, Login::Right, Source::ShowCommand, true},
        ShowCase{"LaterStartEmptyPassword", Source::LaterStart, Login::EmptyPassword, Source::TrayClick,
                 false},
        ShowCase{"LaterStartCancelledLaterStartDuring", Source::LaterStart, Login::Cancelled,
                 Source::LaterStart, false}),
    [](const testing::TestParamInfo<ShowCase>& test) { return std::string(test.param.name); });

// With a login set the window stays hidden until it is right, however often it is asked for:
// after a cancelled login the next request asks again, and only the right one shows it.
TEST_F(Frame, ALoginCancelledWhileRequestsCameShowsNothingAndTheNextRequestAsksAgain) {
    SetLogin();
    StartHiddenTakingRequests();
    Answers().ExpectDialog(QStringLiteral("CUserLoginDlg"), IDCANCEL, [this](QDialog&) {
        ASSERT_TRUE(m_fakes.hotKey->Press(cmd::IDHK_SHOW_MAIN_WINDOW));
        m_fakes.singleInstance->RequestShow();
        m_fakes.tray->Click();
        EXPECT_FALSE(m_frame->isVisible());
    });
    ASSERT_TRUE(m_fakes.hotKey->Press(cmd::IDHK_SHOW_MAIN_WINDOW));
    EXPECT_FALSE(m_frame->isVisible());
    EXPECT_TRUE(m_fakes.tray->shown);

    Answers().ExpectDialog(QStringLiteral("CUserLoginDlg"), IDCANCEL, [this](QDialog& login) {
        EXPECT_FALSE(m_frame->isVisible());
        PlayLogin(login, "admin", "Secret", CUserLoginDlg::kOkId);
    });
    m_fakes.singleInstance->RequestShow();
    EXPECT_TRUE(m_frame->isVisible());
    EXPECT_TRUE(m_frame->IsWindowVisibleFlag());
    EXPECT_FALSE(m_fakes.tray->shown);
}

// The tray menu of the hidden window follows the login at each opening, also one set from the
// tray's own Options while the window was hidden: from then on nothing but Show is offered.
TEST_F(Frame, TheTrayMenuFollowsALoginSetWhileTheWindowIsHidden) {
    m_frame->AcceptShowRequests();
    m_frame->StartHidden();
    const QList<QAction*> offered = m_fakes.tray->OpenMenu();
    ASSERT_EQ(offered.size(), 5); // Show, Options, Exit and two separators
    ASSERT_TRUE(offered.contains(m_frame->Action(cmd::ID_TOOLS_OPTIONS)));

    Answers().ExpectDialog(QStringLiteral("CSystemOptionsSheet"), platform::ui::IDOK, [](QDialog& dialog) {
        auto& sheet = static_cast<CSystemOptionsSheet&>(dialog);
        QTest::keyClicks(
            platform::ui::FindControl<QLineEdit>(sheet.GetPage(0), system_options_ids::kUsername), "admin");
        sheet.PressOk();
    });
    m_frame->Action(cmd::ID_TOOLS_OPTIONS)->trigger();
    ASSERT_EQ(GetSystemOptions().USERNAME, "admin");
    EXPECT_FALSE(m_frame->isVisible());

    EXPECT_EQ(m_fakes.tray->OpenMenu(), QList<QAction*>{m_frame->Action(cmd::ID_TRAY_SHOW)});
    EXPECT_EQ(m_frame->TrayMenu()->defaultAction(), m_frame->Action(cmd::ID_TRAY_SHOW));
}

// A later program start asks the hidden window, guarded by a login, to show itself: the later
// instance has its answer and the first has hung up before the login shows; the later one goes
// away while the login is up, and the login then shows the window.
TEST_F(Frame, ALaterStartGetsItsAnswerBeforeTheLoginAndMayGoWhileTheLoginIsUp) {
    SetLogin();
    QTemporaryDir runtime;
    m_frame.reset();
    auto owned = std::make_unique<platform::ui::LocalSingleInstance>(runtime.path());
    platform::ui::LocalSingleInstance* first = owned.get();
    m_fakes.services.singleInstance = std::move(owned);
    ASSERT_EQ(first->Claim(), platform::ui::SingleInstance::Outcome::First);
    m_frame = std::make_unique<CMainFrame>(m_fakes.services);
    m_frame->AcceptShowRequests();
    m_frame->StartHidden();

    QLocalSocket later;
    QByteArray answer;
    bool hungUp = false;
    QObject::connect(&later, &QLocalSocket::readyRead, [&] { answer += later.readAll(); });
    QObject::connect(&later, &QLocalSocket::disconnected, [&] { hungUp = true; });
    later.connectToServer(first->SocketPath());
    ASSERT_TRUE(later.waitForConnected(kWait));
    later.write("show\n");
    ASSERT_TRUE(later.waitForBytesWritten(kWait));

    bool conversationEndedFirst = false;
    Answers().ExpectDialog(QStringLiteral("CUserLoginDlg"), IDCANCEL, [&](QDialog& login) {
        if (later.state() != QLocalSocket::UnconnectedState)
            later.waitForDisconnected(kWait); // reads what the first one sent, up to its hang-up
        conversationEndedFirst = hungUp && answer == "ok\n";
        // The later instance goes, and the first one sees it go, while the login is up.
        later.disconnectFromServer();
        for (QPointer<QLocalSocket> served : first->findChildren<QLocalSocket*>()) {
            QSignalSpy gone(served.data(), &QObject::destroyed);
            if (served)
                gone.wait(kWait);
        }
        PlayLogin(login, "admin", "Secret", CUserLoginDlg::kOkId);
    });
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_frame->isVisible(); }, kWait));
    EXPECT_TRUE(conversationEndedFirst);
    EXPECT_TRUE(m_frame->IsWindowVisibleFlag());
    EXPECT_FALSE(m_fakes.tray->shown);
}

TEST_F(Frame, MinimisingHidesIntoTheTrayWithABalloonAndTheTrayMenuFollowsTheLogin) {
    m_frame->StartShown();
    m_frame->showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_frame->isVisible(); }, 5000));
    EXPECT_FALSE(m_frame->IsWindowVisibleFlag());
    EXPECT_TRUE(m_fakes.tray->shown);
    ASSERT_EQ(m_fakes.tray->balloons.size(), 1);
    ASSERT_EQ(m_fakes.tray->menu, m_frame->TrayMenu());
    EXPECT_EQ(m_frame->TrayMenu()->actions().size(), 5); // Show, Options, Exit and two separators

    m_fakes.tray->Click();
    EXPECT_TRUE(m_frame->isVisible());
    EXPECT_FALSE(m_fakes.tray->shown);

    SSystemOptions options = GetSystemOptions();
    options.USERNAME = "admin";
    SetSystemOptions(options);
    m_frame->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_fakes.tray->shown; }, 5000));
    ASSERT_EQ(m_frame->TrayMenu()->actions().size(), 1);
    EXPECT_EQ(m_frame->TrayMenu()->actions()[0], m_frame->Action(cmd::ID_TRAY_SHOW));
}

TEST_F(Frame, WithoutATrayMinimisingKeepsTheWindowMinimisedAndAShowRequestRestoresIt) {
    m_fakes.tray->available = false;
    m_frame->AcceptShowRequests();
    m_frame->StartShown();
    m_frame->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_frame->isMinimized());
    EXPECT_FALSE(m_fakes.tray->shown);
    m_fakes.singleInstance->RequestShow();
    EXPECT_FALSE(m_frame->isMinimized());
    EXPECT_TRUE(m_frame->isVisible());
}

// --- commands --------------------------------------------------------------------------------

TEST_F(Frame, TheFramesOwnCommandsOpenTheirWindowsAndPages) {
    Answers().ExpectDialog(QStringLiteral("CSystemOptionsSheet"), IDCANCEL);
    m_frame->Action(cmd::ID_TOOLS_OPTIONS)->trigger();
    Answers().ExpectDialog(QStringLiteral("CServerManagerDlg"), IDCANCEL);
    m_frame->Action(cmd::ID_TOOLS_MYSQL_SERVERS)->trigger();
    m_frame->Action(cmd::ID_HELP_CONTENTS)->trigger();
    EXPECT_EQ(m_fakes.help->topics, QStringList({QStringLiteral("index.html")}));
    Answers().ExpectDialog(QStringLiteral("CAboutDlg"), platform::ui::IDOK);
    m_frame->Action(cmd::ID_APP_ABOUT)->trigger();
    Answers().ExpectDialog(QStringLiteral("CServiceDlg"), IDCANCEL);
    m_frame->Action(cmd::ID_TOOLS_SERVICE)->trigger();
    // The toolbar's drop-down button carries the View menu.
    ASSERT_NE(m_frame->StyleButton()->menu(), nullptr);
    EXPECT_EQ(m_frame->StyleButton()->menu()->actions().size(), 4);
}

// Every text a user can read in the window or dialog and its children.
QStringList VisibleTexts(QWidget* root) {
    QStringList texts{root->windowTitle(), root->toolTip()};
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        texts << widget->toolTip() << widget->statusTip();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            texts << group->title();
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
    }
    for (QAction* action : root->findChildren<QAction*>())
        texts << action->text() << action->toolTip() << action->statusTip();
    texts.removeAll(QString());
    return texts;
}

TEST_F(Frame, NoTextOfTheWindowsMenusAndDialogsSpeaksOfWindows) {
    QStringList shown = VisibleTexts(m_frame.get());
    const auto collect = [&shown](QDialog& dialog) { shown << VisibleTexts(&dialog); };
    const struct {
        const char* dialog;
        int command;
    } opened[] = {{"CSystemOptionsSheet", cmd::ID_TOOLS_OPTIONS},
                  {"CServerManagerDlg", cmd::ID_TOOLS_MYSQL_SERVERS},
                  {"CAboutDlg", cmd::ID_APP_ABOUT},
                  {"CServiceDlg", cmd::ID_TOOLS_SERVICE}};
    for (const auto& each : opened) {
        Answers().ExpectDialog(QString::fromLatin1(each.dialog), IDCANCEL, collect);
        m_frame->Action(each.command)->trigger();
    }
    CAskAutoRunDlg ask(*m_fakes.autostart, QStringLiteral("/usr/bin/dorvane"));
    shown << VisibleTexts(&ask);
    shown << texts::AppText(texts::kServiceRunning) << texts::AppText(texts::kMainTitle)
          << texts::AppText(texts::kTrayBalloon);
    ASSERT_GT(shown.size(), 100);
    for (const QString& text : shown)
        EXPECT_FALSE(text.contains(QStringLiteral("Windows"), Qt::CaseInsensitive)) << text.toStdString();
}

TEST_F(Frame, AccessKeysAreUniqueInEveryMenu) {
    QList<QMenu*> menus = m_frame->findChildren<QMenu*>();
    menus << m_frame->TaskView()->ContextMenu();
    ASSERT_GE(menus.size(), 6);
    for (QMenu* menu : menus) {
        std::map<QChar, QString> owners;
        for (QAction* action : menu->actions()) {
            const QString text = action->text();
            const qsizetype amp =
                QString(text).replace(QStringLiteral("&&"), QStringLiteral("__")).indexOf(u'&');
            if (action->isSeparator() || amp < 0 || amp + 1 >= text.size())
                continue;
            const QChar key = text.at(amp + 1).toLower();
            EXPECT_FALSE(owners.count(key)) << menu->title().toStdString() << ": " << text.toStdString()
                                            << " and " << owners[key].toStdString();
            owners[key] = text;
        }
    }
}

TEST_F(Frame, TheStatusBarShowsTheClockInTheOptionsFormat) {
    SSystemOptions options = GetSystemOptions();
    options.DATE_FORMAT = 3;
    SetSystemOptions(options);
    m_frame->OnTimer();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\w{3}, \\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"))
                    .match(m_frame->ClockPane()->text())
                    .hasMatch())
        << m_frame->ClockPane()->text().toStdString();
}

// What the status bar shows beside the clock: its message, else its panes.
QString StatusText(QMainWindow& frame, const QLabel* clock) {
    if (!frame.statusBar()->currentMessage().isEmpty())
        return frame.statusBar()->currentMessage();
    QStringList panes;
    for (const QLabel* pane : frame.statusBar()->findChildren<QLabel*>())
        if (pane != clock && pane->isVisible())
            panes << pane->text();
    return panes.join(u' ');
}

// "Ready" comes back once a menu has shown its items' tips.
TEST_F(Frame, TheStatusBarSaysReadyAgainAfterAMenu) {
    m_frame->StartShown();
    EXPECT_EQ(StatusText(*m_frame, m_frame->ClockPane()), QStringLiteral("Ready"));
    QMenuBar* bar = m_frame->menuBar();
    QMenu* task = bar->actions().front()->menu();
    ASSERT_NE(task, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().front()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(task));
    QTest::mouseMove(task, task->actionGeometry(m_frame->Action(cmd::ID_TASK_NEW)).center());
    QTest::mouseMove(task, task->actionGeometry(m_frame->Action(cmd::ID_APP_EXIT)).center());
    task->close();
    EXPECT_EQ(StatusText(*m_frame, m_frame->ClockPane()), QStringLiteral("Ready"));
}

// --- closing ---------------------------------------------------------------------------------

TEST_F(Frame, CloseAsksThenSavesTheOptionsAndTheTaskListAndStopsEveryTask) {
    m_frame->RegisterHotKey();
    m_frame->StartShown();
    Answers().ExpectMessageBox(QStringLiteral("Quit the application and stop all tasks?"), IDNO,
                               MessageIcon::Question);
    m_frame->Action(cmd::ID_APP_EXIT)->trigger();
    EXPECT_TRUE(m_frame->isVisible());
    EXPECT_EQ(g_TaskServer.GetTaskCount(), 2);

    QSignalSpy finished(m_frame.get(), &CMainFrame::Finished);
    Answers().ExpectMessageBox(QStringLiteral("Quit the application and stop all tasks?"), IDYES,
                               MessageIcon::Question);
    m_frame->Action(cmd::ID_APP_EXIT)->trigger();
    EXPECT_FALSE(m_frame->isVisible());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(m_fakes.hotKey->registered.empty());
    EXPECT_TRUE(std::filesystem::exists(UserDataFolder() + "opt_pro.dll"));
    EXPECT_EQ(g_TaskServer.GetTaskCount(), 0);
    EXPECT_EQ(g_TaskServer.m_bRunning, 0);
    std::uint32_t signature = 0;
    ASSERT_EQ(LoadTaskList(TaskListPath(), signature), 1);
    EXPECT_EQ(g_TaskServer.GetTaskCount(), 2);
}

// --- a task list the data folder does not take ----------------------------------------------------

enum class AtQuit {
    Cancel,
    RetryOnceThereIsRoom,
    SaveAs,
    SaveAsRefusedThenDiscard,
    SaveAsOntoTheOptionsThenCancel,
    PickerCancelledThenCancel,
    Discard
};

struct QuitCase {
    const char* name;
    AtQuit choice;
    bool closeBox; // the window's close box rather than Exit
    bool quits;
};

// The question a save that fails at the close asks, naming the task list; removals: the tasks deleted
// whose removal the file does not hold yet.
QString FailedSaveAtQuitQuestion(const std::string& taskList, int removals = 0) {
    const QString why =
        removals == 0   ? QStringLiteral("The tasks shown are not in the file.")
        : removals == 1 ? QStringLiteral("The removal of 1 task is not saved: the file still holds it.")
                        : QStringLiteral("The removal of %1 tasks is not saved: the file still holds them.")
                              .arg(removals);
    const QString discard =
        removals == 0 ? QStringLiteral("quit without them; the tasks made or changed since the last "
                                       "save are lost.")
                      : QStringLiteral("quit without saving; the deleted tasks stay in the file, and "
                                       "the tasks made or changed since the last save are lost.");
    return QStringLiteral("Failed to save the task list %1! %2\n\n"
                          "Retry: save it there again (after making room, for example).\n"
                          "Save As: save the tasks into a file you choose; Load From brings them back.\n"
                          "Discard: %3\n"
                          "Cancel: go back to Dorvane.")
        .arg(QString::fromStdString(taskList), why, discard);
}

class FailedSaveAtQuitTable : public Frame, public testing::WithParamInterface<QuitCase> {
protected:
    QString Question() const { return FailedSaveAtQuitQuestion(TaskListPath()); }
    std::string OptionsPath() const { return UserDataFolder() + "opt_pro.dll"; }
    // The names of the tasks of a task list file; none when it cannot be read.
    static std::vector<std::string> TaskNamesIn(const std::string& path) {
        std::vector<CTaskItem> tasks;
        std::vector<std::string> names;
        if (ReadTaskListFile(path, tasks))
            for (const CTaskItem& task : tasks)
                names.push_back(task.TASK_NAME);
        return names;
    }
};

// A save the data folder refuses at Exit or Close is never passed over: the user stays, tries again,
// keeps the tasks in another file or lets them go, and the program quits without them only then.
TEST_P(FailedSaveAtQuitTable, OffersToStayRetrySaveElsewhereOrDiscard) {
    const QuitCase& c = GetParam();
    // A folder where the task list belongs: every save into the data folder fails.
    std::filesystem::remove(TaskListPath());
    ASSERT_TRUE(std::filesystem::create_directory(TaskListPath()));
    CTaskItem since = ManualTask("made since");
    g_TaskServer.AddTask(since);
    m_frame->StartShown();
    const testsupport::TempFolder elsewhere;
    const std::string chosen = elsewhere.Folder() + "kept"; // the picker adds ".tsk"

    using platform::ui::FilePickerKind;
    using platform::ui::IDDISCARD;
    using platform::ui::IDRETRY;
    using platform::ui::IDSAVEAS;
    Answers().ExpectMessageBox(QStringLiteral("Quit the application and stop all tasks?"), IDYES,
                               MessageIcon::Question);
    switch (c.choice) {
    case AtQuit::Cancel:
        Answers().ExpectMessageBox(Question(), IDCANCEL, MessageIcon::Stop);
        break;
    case AtQuit::RetryOnceThereIsRoom:
        Answers().ExpectMessageBox(Question(), IDRETRY, MessageIcon::Stop);
        // Room is made while the question is up.
        Answers().ExpectMessageBox(Question(), IDRETRY, MessageIcon::Stop,
                                   [this] { std::filesystem::remove(TaskListPath()); });
        break;
    case AtQuit::SaveAs:
        Answers().ExpectMessageBox(Question(), IDSAVEAS, MessageIcon::Stop);
        Answers().ExpectFilePicker(FilePickerKind::SaveFile, {QString::fromStdString(chosen)});
        Answers().ExpectMessageBox(
            QString::fromStdString("Successfully saved the task list to " + chosen + ".tsk!"), IDOK,
            MessageIcon::Information);
        break;
    case AtQuit::SaveAsRefusedThenDiscard:
        Answers().ExpectMessageBox(Question(), IDSAVEAS, MessageIcon::Stop);
        Answers().ExpectFilePicker(FilePickerKind::SaveFile,
                                   {QString::fromStdString(elsewhere.Folder() + "missing/kept.tsk")});
        Answers().ExpectMessageBox(QString::fromStdString("Failed to save the task list to " +
                                                          elsewhere.Folder() +
                                                          "missing/kept.tsk! No such file or directory."),
                                   IDOK, MessageIcon::Stop);
        Answers().ExpectMessageBox(Question(), IDDISCARD, MessageIcon::Stop);
        break;
    case AtQuit::SaveAsOntoTheOptionsThenCancel:
        Answers().ExpectMessageBox(Question(), IDSAVEAS, MessageIcon::Stop);
        Answers().ExpectFilePicker(FilePickerKind::SaveFile, {QString::fromStdString(OptionsPath())});
        Answers().ExpectMessageBox(
            QString::fromStdString(OptionsPath()) +
                QStringLiteral(" is a file Dorvane keeps for itself (its options, its saved servers, or the "
                               "logs and histories of the tasks); a task list saved there would destroy "
                               "it.\n\nPlease choose another file."),
            IDOK, MessageIcon::Stop);
        Answers().ExpectFilePicker(FilePickerKind::SaveFile, {}); // again, and cancelled
        Answers().ExpectMessageBox(Question(), IDCANCEL, MessageIcon::Stop);
        break;
    case AtQuit::PickerCancelledThenCancel:
        Answers().ExpectMessageBox(Question(), IDSAVEAS, MessageIcon::Stop);
        Answers().ExpectFilePicker(FilePickerKind::SaveFile, {});
        Answers().ExpectMessageBox(Question(), IDCANCEL, MessageIcon::Stop);
        break;
    case AtQuit::Discard:
        Answers().ExpectMessageBox(Question(), IDDISCARD, MessageIcon::Stop);
        break;
    }
    QSignalSpy finished(m_frame.get(), &CMainFrame::Finished);
    if (c.closeBox)
        m_frame->close();
    else
        m_frame->Action(cmd::ID_APP_EXIT)->trigger();

    EXPECT_EQ(m_frame->IsClosed(), c.quits);
    EXPECT_EQ(finished.count(), c.quits ? 1 : 0);
    EXPECT_NE(m_frame->isVisible(), c.quits);
    // Staying stops nothing: the tasks are there and their threads run.
    EXPECT_EQ(g_TaskServer.GetTaskCount(), c.quits ? 0 : 3);
    EXPECT_EQ(g_TaskServer.m_bRunning, c.quits ? 0 : 1);
    const std::vector<std::string> all{"first", "second", "made since"};
    EXPECT_EQ(TaskNamesIn(TaskListPath()),
              c.choice == AtQuit::RetryOnceThereIsRoom ? all : std::vector<std::string>{});
    EXPECT_EQ(TaskNamesIn(chosen + ".tsk"), c.choice == AtQuit::SaveAs ? all : std::vector<std::string>{});
    // The options saved at the close are still an options file.
    EXPECT_TRUE(TaskNamesIn(OptionsPath()).empty());
    std::filesystem::remove_all(TaskListPath());
}

INSTANTIATE_TEST_SUITE_P(
    Choices, FailedSaveAtQuitTable,
    testing::Values(QuitCase{"CancelStays", AtQuit::Cancel, false, false},
                    QuitCase{"CancelAtTheCloseBoxStays", AtQuit::Cancel, true, false},
                    QuitCase{"RetryOnceThereIsRoomSavesThere", AtQuit::RetryOnceThereIsRoom, false, true},
                    QuitCase{"SaveAsKeepsTheTasksInTheChosenFile", AtQuit::SaveAs, true, true},
                    QuitCase{"SaveAsRefusedAsksAgain", AtQuit::SaveAsRefusedThenDiscard, false, true},
                    QuitCase{"SaveAsOntoTheOptionsIsRefusedAndAsksAgain",
                             AtQuit::SaveAsOntoTheOptionsThenCancel, false, false},
                    QuitCase{"PickerCancelledAsksAgain", AtQuit::PickerCancelledThenCancel, false, false},
                    QuitCase{"DiscardQuitsWithoutThem", AtQuit::Discard, true, true}),
    [](const testing::TestParamInfo<QuitCase>& test) { return std::string(test.param.name); });

// A SIGTERM while the question is up ends the program at once: the question goes, nothing more is
// asked and nothing waits for an answer.
TEST_F(Frame, SigtermWhileAFailedSaveIsAskedAboutEndsWithoutAskingMore) {
    std::filesystem::remove(TaskListPath());
    ASSERT_TRUE(std::filesystem::create_directory(TaskListPath()));
    m_frame->StartShown();
    QSignalSpy finished(m_frame.get(), &CMainFrame::Finished);
    Answers().ExpectMessageBox(QStringLiteral("Quit the application and stop all tasks?"), IDYES,
                               MessageIcon::Question);
    // The box is closed unanswered when the close steps run.
    Answers().ExpectMessageBox(FailedSaveAtQuitQuestion(TaskListPath()), IDCANCEL, MessageIcon::Stop,
                               [this] { m_frame->OnTerminate(); });
    m_frame->Action(cmd::ID_APP_EXIT)->trigger();
    EXPECT_TRUE(m_frame->IsClosed());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(g_TaskServer.GetTaskCount(), 0);
    std::filesystem::remove_all(TaskListPath());
}

// A log-out (SIGTERM) while the data folder does not take the task list, with the question about it
// up or not: the program ends without asking, and the tasks go into a file of the account's own,
// named on standard error, rather than nowhere.
class SigtermWithAnUnsavedListTable : public Frame, public testing::WithParamInterface<bool> {};

TEST_P(SigtermWithAnUnsavedListTable, KeepsTheTasksInAFileOfTheAccountAndNamesIt) {
    const bool questionUp = GetParam();
    std::filesystem::remove(TaskListPath());
    ASSERT_TRUE(std::filesystem::create_directory(TaskListPath()));
    CTaskItem since = ManualTask("made since");
    g_TaskServer.AddTask(since);
    m_frame->StartShown();
    const std::string kept = m_root.Folder() + "state/Dorvane/tasks_pro.tsk";
    testing::internal::CaptureStderr();
    if (questionUp) {
        Answers().ExpectMessageBox(QStringLiteral("Quit the application and stop all tasks?"), IDYES,
                                   MessageIcon::Question);
        Answers().ExpectMessageBox(FailedSaveAtQuitQuestion(TaskListPath()), IDCANCEL, MessageIcon::Stop,
                                   [this] { m_frame->OnTerminate(); });
        m_frame->Action(cmd::ID_APP_EXIT)->trigger();
    } else {
        m_frame->OnTerminate();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(m_frame->IsClosed());
    EXPECT_NE(said.find("could not be saved into " + TaskListPath()), std::string::npos) << said;
    EXPECT_NE(said.find("kept in " + kept), std::string::npos) << said;
    std::vector<CTaskItem> tasks;
    ASSERT_TRUE(ReadTaskListFile(kept, tasks));
    std::vector<std::string> names;
    for (const CTaskItem& task : tasks)
        names.push_back(task.TASK_NAME);
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "made since"}));
    EXPECT_EQ(std::filesystem::status(kept).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::remove_all(TaskListPath());
}

// A task with a text the task list does not hold makes every save fail; at a log-out its tasks are still
// kept, that text cut where a line says so.
TEST_F(Frame, ALogOutKeepsATaskWithATextOverItsBoundCutWhereALineSaysSo) {
    CTaskItem wide = ManualTask("wide");
    wide.TASK_DESCRIPTION = std::string(70000, 'c');
    g_TaskServer.AddTask(wide);
    m_frame->StartShown();
    const std::string kept = m_root.Folder() + "state/Dorvane/tasks_pro.tsk";
    testing::internal::CaptureStderr();
    m_frame->OnTerminate();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(m_frame->IsClosed());
    EXPECT_NE(said.find("kept in " + kept), std::string::npos) << said;
    std::vector<CTaskItem> tasks;
    ASSERT_TRUE(ReadTaskListFile(kept, tasks));
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_EQ(tasks[2].TASK_NAME, "wide");
    EXPECT_TRUE(tasks[2].TASK_DESCRIPTION.ends_with(
        "\n-- [Dorvane cut this text here: it was longer than its field holds.]"));
    EXPECT_LE(tasks[2].TASK_DESCRIPTION.size(), 65536u);
    EXPECT_TRUE(tasks[2].TASK_DESCRIPTION.starts_with(std::string(60000, 'c')));
}

INSTANTIATE_TEST_SUITE_P(Moments, SigtermWithAnUnsavedListTable, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& test) {
                             return std::string(test.param ? "WhileTheQuestionIsUp" : "WhileItRuns");
                         });

// The state folder takes the tasks only when it is the account's own: one another account may write,
// or reach through a link it planted, would give that account the tasks (and their passwords) and a
// say in what the next start offers. Nothing is written there, and standard error says the tasks
// are lost.
struct UntrustedStateCase {
    const char* name;
    bool needsRoot;
    // Makes the folder that $XDG_STATE_HOME names below root; returns where the tasks must not go.
    std::function<std::string(const std::string& state, const std::string& root)> plant;
};

class UntrustedStateFolderTable : public Frame, public testing::WithParamInterface<UntrustedStateCase> {};

TEST_P(UntrustedStateFolderTable, TakesNoTaskAtALogOut) {
    const UntrustedStateCase& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "planting another account's entries needs root";
    const std::string state = m_root.Folder() + "planted";
    const std::string target = c.plant(state, m_root.Folder());
    const testsupport::ScopedEnvironment stateHome("XDG_STATE_HOME", QByteArray::fromStdString(state));
    std::filesystem::remove(TaskListPath());
    ASSERT_TRUE(std::filesystem::create_directory(TaskListPath())); // the data folder takes no save
    m_frame->StartShown();
    testing::internal::CaptureStderr();
    m_frame->OnTerminate();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(m_frame->IsClosed());
    EXPECT_FALSE(std::filesystem::exists(target + "tasks_pro.tsk"));
    EXPECT_NE(said.find("are lost"), std::string::npos) << said;
    std::filesystem::remove_all(TaskListPath());
}

constexpr uid_t kOtherAccount = 4242;

const UntrustedStateCase kUntrustedStates[] = {
    {"AFolderEveryoneMayWrite", false,
     [](const std::string& state, const std::string&) {
         std::filesystem::create_directories(state + "/Dorvane");
         std::filesystem::permissions(state + "/Dorvane", std::filesystem::perms(0777));
         return state + "/Dorvane/";
     }},
    {"AnotherAccountsFolder", true,
     [](const std::string& state, const std::string&) {
         std::filesystem::create_directories(state);
         EXPECT_EQ(::chown(state.c_str(), kOtherAccount, kOtherAccount), 0);
         return state + "/Dorvane/";
     }},
    {"ALinkAnotherAccountPlantedInASharedFolder", true,
     [](const std::string& state, const std::string& root) {
         const std::string theirs = root + "theirs/";
         std::filesystem::create_directories(theirs);
         EXPECT_EQ(::chown(theirs.c_str(), kOtherAccount, kOtherAccount), 0);
         std::filesystem::create_directories(state);
         std::filesystem::permissions(state, std::filesystem::perms(01777));
         std::filesystem::create_directory_symlink(theirs, state + "/Dorvane");
         EXPECT_EQ(::lchown((state + "/Dorvane").c_str(), kOtherAccount, kOtherAccount), 0);
         return theirs;
     }},
};

INSTANTIATE_TEST_SUITE_P(States, UntrustedStateFolderTable, testing::ValuesIn(kUntrustedStates),
                         [](const testing::TestParamInfo<UntrustedStateCase>& test) {
                             return std::string(test.param.name);
                         });

// --- a data folder that takes no write -------------------------------------------------------

// Tasks deleted from a list the data folder does not take are never reported saved: the failed
// removal of the file is said at once, and the close asks what to do with the list, saying that the
// file still holds the deleted tasks (not that the tasks shown are missing from it).
class UnsavedRemovalAtQuitTable : public Frame, public testing::WithParamInterface<bool> {};

TEST_P(UnsavedRemovalAtQuitTable, TheCloseAsksSayingTheFileStillHoldsTheDeletedTasks) {
    const bool all = GetParam();
    ASSERT_EQ(SaveTaskList(TaskListPath()), 1);
    const testsupport::ReadOnlyFolder readOnly(UserDataFolder());
    if (!readOnly.Mounted())
        GTEST_SKIP() << "a read-only mount needs root";
    ShowAndDeleteUnsaved(all);
    EXPECT_EQ(g_TaskServer.GetTaskCount(), all ? 0 : 1);

    Answers().ExpectMessageBox(QStringLiteral("Quit the application and stop all tasks?"), IDYES,
                               MessageIcon::Question);
    Answers().ExpectMessageBox(FailedSaveAtQuitQuestion(TaskListPath(), all ? 2 : 1), IDCANCEL,
                               MessageIcon::Stop);
    m_frame->Action(cmd::ID_APP_EXIT)->trigger();
    EXPECT_FALSE(m_frame->IsClosed());
    std::vector<CTaskItem> tasks;
    ASSERT_TRUE(ReadTaskListFile(TaskListPath(), tasks));
    EXPECT_EQ(tasks.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Delete, UnsavedRemovalAtQuitTable, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& test) {
                             return std::string(test.param ? "AllTasks" : "OneTask");
                         });

// Tasks deleted while the data folder took no write keep their histories; the close's save of the
// list without them (Retry once the folder takes writes again) removes them, Discard keeps them for
// the list that still holds the tasks.
class UnsavedRemovalAtCloseTable : public Frame, public testing::WithParamInterface<bool> {};

TEST_P(UnsavedRemovalAtCloseTable, RemovesTheFilesOnlyOnceTheListWithoutTheTasksIsSaved) {
    const bool retry = GetParam();
    std::filesystem::create_directories(UserDataFolder() + "History");
    for (std::int32_t c = 0; c < g_TaskServer.GetTaskCount(); ++c) {
        const std::string name = g_TaskServer.GetTask(c)->GetTaskName() + ".his";
        g_TaskServer.GetTask(c)->SetBackupHistoryFile(name);
        std::ofstream(UserDataFolder() + "History/" + name) << "x";
    }
    ASSERT_EQ(SaveTaskList(TaskListPath()), 1);
    auto readOnly = std::make_unique<testsupport::ReadOnlyFolder>(UserDataFolder());
    if (!readOnly->Mounted())
        GTEST_SKIP() << "a read-only mount needs root";
    ShowAndDeleteUnsaved();
    for (const char* file : {"History/first.his", "History/second.his"})
        EXPECT_TRUE(std::filesystem::exists(UserDataFolder() + file)) << file;

    Answers().ExpectMessageBox(QStringLiteral("Quit the application and stop all tasks?"), IDYES,
                               MessageIcon::Question);
    if (retry)
        Answers().ExpectMessageBox(FailedSaveAtQuitQuestion(TaskListPath(), 2), platform::ui::IDRETRY,
                                   MessageIcon::Stop, [&readOnly] { readOnly.reset(); });
    else
        Answers().ExpectMessageBox(FailedSaveAtQuitQuestion(TaskListPath(), 2), platform::ui::IDDISCARD,
                                   MessageIcon::Stop);
    m_frame->Action(cmd::ID_APP_EXIT)->trigger();
    ASSERT_TRUE(m_frame->IsClosed());
    readOnly.reset();
    for (const char* file : {"History/first.his", "History/second.his"})
        EXPECT_EQ(std::filesystem::exists(UserDataFolder() + file), !retry) << file;
    std::vector<CTaskItem> tasks;
    EXPECT_EQ(ReadTaskListFile(TaskListPath(), tasks) ? tasks.size() : 0u, retry ? 0u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Close, UnsavedRemovalAtCloseTable, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& test) {
                             return std::string(test.param ? "RetrySaves" : "Discard");
                         });

// The close asks about a list the data folder does not take only when something of it is unsaved:
// a list as the last start loaded it (new ids, started) closes at the first Yes.
class ReadOnlyDataFolderAtCloseTable : public Frame, public testing::WithParamInterface<bool> {};

TEST_P(ReadOnlyDataFolderAtCloseTable, AsksOnlyWhenATaskChanged) {
    const bool changed = GetParam();
    ASSERT_EQ(SaveTaskList(TaskListPath()), 1);
    std::uint32_t signature = 0;
    ASSERT_EQ(LoadTaskList(TaskListPath(), signature), 1); // as a start loads it
    const testsupport::ReadOnlyFolder readOnly(UserDataFolder());
    if (!readOnly.Mounted())
        GTEST_SKIP() << "a read-only mount needs root";
    if (changed)
        g_TaskServer.GetTask(1)->SetTaskName("renamed");
    m_frame->StartShown();
    Answers().ExpectMessageBox(QStringLiteral("Quit the application and stop all tasks?"), IDYES,
                               MessageIcon::Question);
    if (changed)
        Answers().ExpectMessageBox(FailedSaveAtQuitQuestion(TaskListPath()), IDCANCEL, MessageIcon::Stop);
    m_frame->Action(cmd::ID_APP_EXIT)->trigger();
    EXPECT_EQ(m_frame->IsClosed(), !changed);
}

INSTANTIATE_TEST_SUITE_P(List, ReadOnlyDataFolderAtCloseTable, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& test) {
                             return std::string(test.param ? "ATaskRenamed" : "AsLoaded");
                         });

// A list emptied while the data folder takes no write, kept in another file (Save As at the exit box,
// or the state folder at a log-out): that file is there and holds no task, so that loading it removes
// the tasks the data folder still holds; a copy said to be saved is never a file that is not there.
enum class EmptiedListLeaves { BySaveAsAtTheExitBox, ByALogOut };

class EmptiedListKeptElsewhereTable : public Frame, public testing::WithParamInterface<EmptiedListLeaves> {};

TEST_P(EmptiedListKeptElsewhereTable, IsAFileThatHoldsNoTask) {
    ASSERT_EQ(SaveTaskList(TaskListPath()), 1);
    const testsupport::ReadOnlyFolder readOnly(UserDataFolder());
    if (!readOnly.Mounted())
        GTEST_SKIP() << "a read-only mount needs root";
    ShowAndDeleteUnsaved();
    ASSERT_EQ(g_TaskServer.GetTaskCount(), 0);

    std::string copy;
    if (GetParam() == EmptiedListLeaves::BySaveAsAtTheExitBox) {
        copy = m_root.Folder() + "emptied.tsk";
        Answers().ExpectMessageBox(QStringLiteral("Quit the application and stop all tasks?"), IDYES,
                                   MessageIcon::Question);
        Answers().ExpectMessageBox(FailedSaveAtQuitQuestion(TaskListPath(), 2), platform::ui::IDSAVEAS,
                                   MessageIcon::Stop);
        Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {QString::fromStdString(copy)});
        Answers().ExpectMessageBox(
            QString::fromStdString("Successfully saved the task list to " + copy + "!"), IDOK,
            MessageIcon::Information);
        m_frame->Action(cmd::ID_APP_EXIT)->trigger();
    } else {
        copy = m_root.Folder() + "state/Dorvane/tasks_pro.tsk";
        testing::internal::CaptureStderr();
        m_frame->OnTerminate();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("kept in " + copy), std::string::npos) << said;
    }
    EXPECT_TRUE(m_frame->IsClosed());
    EXPECT_TRUE(IsTaskListFile(copy));
    std::vector<CTaskItem> tasks{ManualTask("not read")};
    ASSERT_TRUE(ReadTaskListFile(copy, tasks));
    EXPECT_TRUE(tasks.empty());
}

INSTANTIATE_TEST_SUITE_P(Emptied, EmptiedListKeptElsewhereTable,
                         testing::Values(EmptiedListLeaves::BySaveAsAtTheExitBox,
                                         EmptiedListLeaves::ByALogOut),
                         [](const testing::TestParamInfo<EmptiedListLeaves>& test) {
                             return std::string(test.param == EmptiedListLeaves::BySaveAsAtTheExitBox
                                                    ? "BySaveAsAtTheExitBox"
                                                    : "ByALogOut");
                         });

// Tasks deleted while the data folder takes no write, then a log-out: the data folder's list still
// holds them, so their logs and histories stay, and the state folder keeps the list without them.
// The next start that loads the kept list (Yes) saves it into the data folder, and their files go
// with them; No leaves the list that holds them, files and all. No file is left without its task.
class LogOutAfterAnUnsavedRemovalTable : public Frame, public testing::WithParamInterface<bool> {};

TEST_P(LogOutAfterAnUnsavedRemovalTable, LeavesNoLogOrHistoryWithoutItsTask) {
    const bool load = GetParam();
    for (const char* folder : {"Logs", "History"})
        std::filesystem::create_directories(UserDataFolder() + folder);
    std::vector<std::string> files;
    for (std::int32_t c = 0; c < g_TaskServer.GetTaskCount(); ++c) {
        CTaskItem* task = g_TaskServer.GetTask(c);
        const std::string name = task->GetTaskName();
        std::vector<STaskLogListItem> logs(1);
        logs[0].FILE_NAME = name + ".log";
        ASSERT_EQ(SaveTaskLogList(task->GetLogListFile(), logs), 1);
        task->SetBackupHistoryFile(name + ".his");
        for (const std::string& file : {"Logs/" + name + ".log", "History/" + name + ".his"}) {
            std::ofstream(UserDataFolder() + file) << "x";
            files.push_back(file);
        }
    }
    ASSERT_EQ(SaveTaskList(TaskListPath()), 1);
    const std::string kept = m_root.Folder() + "state/Dorvane/tasks_pro.tsk";
    {
        const testsupport::ReadOnlyFolder readOnly(UserDataFolder());
        if (!readOnly.Mounted())
            GTEST_SKIP() << "a read-only mount needs root";
        ShowAndDeleteUnsaved();
        testing::internal::CaptureStderr();
        m_frame->OnTerminate();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("kept in " + kept), std::string::npos) << said;
    }
    for (const std::string& file : files)
        EXPECT_TRUE(std::filesystem::exists(UserDataFolder() + file)) << file;
    std::vector<CTaskItem> tasks;
    ASSERT_TRUE(ReadTaskListFile(kept, tasks));
    EXPECT_TRUE(tasks.empty());

    // The next start reads the data folder's list, then offers the kept one.
    std::uint32_t signature = 0;
    ASSERT_EQ(LoadTaskList(TaskListPath(), signature), 1);
    ASSERT_EQ(g_TaskServer.GetTaskCount(), 2);
    Answers().ExpectMessageBox(UnsavedTaskListQuestion(kept, 0), load ? IDYES : IDNO, MessageIcon::Question);
    OfferUnsavedTaskList(nullptr);
    for (const std::string& file : files)
        EXPECT_EQ(std::filesystem::exists(UserDataFolder() + file), !load) << file;
    EXPECT_EQ(std::filesystem::exists(kept), !load);
    EXPECT_EQ(ReadTaskListFile(TaskListPath(), tasks) ? tasks.size() : 0u, load ? 0u : 2u);
}

INSTANTIATE_TEST_SUITE_P(NextStart, LogOutAfterAnUnsavedRemovalTable, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& test) {
                             return std::string(test.param ? "LoadsTheKeptList" : "LeavesIt");
                         });

// The close's question when the task list Work For left in commonData is not there as it was left.
QString AlongChangedThereQuestion(const std::string& commonData, const std::string& userData) {
    return QStringLiteral(
               "The task list is not saved into %1, which Dorvane works in from its next start: another "
               "program (another member of the group dvnsvc, or the service) has changed the task list "
               "there since Work For was changed, and Dorvane does not write over it. The tasks made or "
               "changed since Work For was changed are in %2 only.\n\n"
               "Retry: save it there again (only over the task list Work For left there).\n"
               "Save As: save the tasks into a file you choose; Load From brings them back.\n"
               "Discard: quit; %1 keeps the task list it got when Work For was changed.\n"
               "Cancel: go back to Dorvane.")
        .arg(QString::fromStdString(commonData), QString::fromStdString(userData));
}

// After a switch of "Work for" the program goes on in its data folder until it starts again: the
// close takes the tasks made since into the folder the next start uses. When that folder cannot take
// them (it was removed meanwhile), the close asks before anything stops, as a failed save into the
// data folder does: Cancel stays with every task as it was, Discard quits with the tasks in the folder
// in use only, and Retry, once the folder is there again, finds the list Work For left there gone:
// another program removed it, and it is not written anew.
enum class AlongAtQuit { Saved, CancelStays, RetryFindsTheListGone, DiscardQuits };

struct AlongCase {
    const char* name;
    AlongAtQuit play;
};

class WorkForSwitchAtCloseTable : public Frame, public testing::WithParamInterface<AlongCase> {};

TEST_P(WorkForSwitchAtCloseTable, TakesTheTasksMadeSinceIntoTheNewFolder) {
    const AlongCase& c = GetParam();
    const std::string commonData = DataFolderBelow(CommonBase());
    ShowAndSwitchWorkForToAllUsers();
    ASSERT_EQ(ReadWorkForChoice(GetUserConfigFolder()), 1);
    CTaskItem since = ManualTask("made after the switch");
    g_TaskServer.AddTask(since);
    ASSERT_EQ(SaveTaskList(TaskListPath()), 1);
    if (c.play != AlongAtQuit::Saved)
        std::filesystem::remove_all(commonData);

    Answers().ExpectMessageBox(QStringLiteral("Quit the application and stop all tasks?"), IDYES,
                               MessageIcon::Question);
    const QString question =
        QStringLiteral(
            "Failed to save the task list into %1, which Dorvane works in from its next start! The "
            "tasks made or changed since Work For was changed are in %2 only.\n\n"
            "Retry: save it there again (after making room, for example).\n"
            "Save As: save the tasks into a file you choose; Load From brings them back.\n"
            "Discard: quit; %1 keeps the task list it got when Work For was changed.\n"
            "Cancel: go back to Dorvane.")
            .arg(QString::fromStdString(commonData), QString::fromStdString(UserDataFolder()));
    // Asked while every task is still there and running.
    const auto nothingStopped = [this] {
        EXPECT_FALSE(m_frame->IsClosed());
        EXPECT_EQ(g_TaskServer.GetTaskCount(), 3);
        EXPECT_EQ(g_TaskServer.m_bRunning, 1);
    };
    switch (c.play) {
    case AlongAtQuit::Saved:
        break;
    case AlongAtQuit::CancelStays:
        Answers().ExpectMessageBox(question, IDCANCEL, MessageIcon::Stop, nothingStopped);
        break;
    case AlongAtQuit::RetryFindsTheListGone:
        Answers().ExpectMessageBox(question, platform::ui::IDRETRY, MessageIcon::Stop, [&] {
            nothingStopped();
            ASSERT_TRUE(CreateDataFolderBelow(CommonBase()));
        });
        Answers().ExpectMessageBox(AlongChangedThereQuestion(commonData, UserDataFolder()),
                                   platform::ui::IDDISCARD, MessageIcon::Stop, nothingStopped);
        break;
    case AlongAtQuit::DiscardQuits:
        Answers().ExpectMessageBox(question, platform::ui::IDDISCARD, MessageIcon::Stop, nothingStopped);
        break;
    }
    m_frame->Action(cmd::ID_APP_EXIT)->trigger();
    const bool quits = c.play != AlongAtQuit::CancelStays;
    ASSERT_EQ(m_frame->IsClosed(), quits);
    EXPECT_EQ(g_TaskServer.GetTaskCount(), quits ? 0 : 3);
    const bool takenThere = c.play == AlongAtQuit::Saved;
    for (const std::string& folder : {UserDataFolder(), commonData}) {
        std::vector<CTaskItem> tasks;
        if (folder == commonData && !takenThere) {
            EXPECT_FALSE(std::filesystem::exists(commonData + "tasks_pro.tsk"));
            continue;
        }
        ASSERT_TRUE(ReadTaskListFile(folder + "tasks_pro.tsk", tasks)) << folder;
        ASSERT_EQ(tasks.size(), 3u) << folder;
        EXPECT_EQ(tasks[2].TASK_NAME, "made after the switch") << folder;
    }
}

INSTANTIATE_TEST_SUITE_P(
    NewFolder, WorkForSwitchAtCloseTable,
    testing::Values(AlongCase{"There", AlongAtQuit::Saved},
                    AlongCase{"RemovedMeanwhileCancelStays", AlongAtQuit::CancelStays},
                    AlongCase{"RemovedMeanwhileRetryFindsTheListGone", AlongAtQuit::RetryFindsTheListGone},
                    AlongCase{"RemovedMeanwhileDiscardQuits", AlongAtQuit::DiscardQuits}),
    [](const testing::TestParamInfo<AlongCase>& test) { return std::string(test.param.name); });

// Another member changed the task list of all users after the switch took it there: the close's
// question gives that reason (not a failed write to make room for), and Discard leaves their list.
TEST_F(Frame, AListAnotherMemberChangedAfterTheWorkForSwitchIsSaidAtTheClose) {
    const std::string commonData = DataFolderBelow(CommonBase());
    ShowAndSwitchWorkForToAllUsers();
    ASSERT_EQ(SaveTaskList(TaskListPath()), 1);
    ASSERT_TRUE(WriteTaskListItems(commonData + "tasks_pro.tsk", {ManualTask("theirs")}));

    Answers().ExpectMessageBox(QStringLiteral("Quit the application and stop all tasks?"), IDYES,
                               MessageIcon::Question);
    Answers().ExpectMessageBox(AlongChangedThereQuestion(commonData, UserDataFolder()),
                               platform::ui::IDDISCARD, MessageIcon::Stop);
    m_frame->Action(cmd::ID_APP_EXIT)->trigger();
    ASSERT_TRUE(m_frame->IsClosed());
    std::vector<CTaskItem> tasks;
    ASSERT_TRUE(ReadTaskListFile(commonData + "tasks_pro.tsk", tasks));
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].TASK_NAME, "theirs");
}

// Another member saves the task list of all users while the notice of the changed Work For is still
// up: the switch noted the list it left there when it wrote it, not when the notice closed, so the
// close takes the member's list for another program's change and writes nothing over it; the tasks
// of this program stay in its own folder.
TEST_F(Frame, AListAnotherMemberSavesWhileTheWorkForNoticeIsUpIsNeverWrittenOver) {
    const std::string commonList = DataFolderBelow(CommonBase()) + "tasks_pro.tsk";
    std::vector<CTaskItem> theirs;
    for (int i = 1; i <= 8; ++i)
        theirs.push_back(ManualTask("theirs " + std::to_string(i)));
    ShowAndSwitchWorkForToAllUsers([&] { ASSERT_TRUE(WriteTaskListItems(commonList, theirs)); });
    const std::string theirBytes = testsupport::ReadWholeFile(commonList);

    Answers().ExpectMessageBox(QStringLiteral("Quit the application and stop all tasks?"), IDYES,
                               MessageIcon::Question);
    Answers().ExpectMessageBox(AlongChangedThereQuestion(DataFolderBelow(CommonBase()), UserDataFolder()),
                               platform::ui::IDDISCARD, MessageIcon::Stop);
    m_frame->Action(cmd::ID_APP_EXIT)->trigger();
    ASSERT_TRUE(m_frame->IsClosed());
    EXPECT_TRUE(testsupport::ReadWholeFile(commonList) == theirBytes)
        << "the member's eight tasks are there as saved";
    std::vector<CTaskItem> ours;
    ASSERT_TRUE(ReadTaskListFile(TaskListPath(), ours));
    ASSERT_EQ(ours.size(), 2u);
    EXPECT_EQ(ours[0].TASK_NAME, "first");
}

struct SessionCase {
    const char* name;
    std::uint8_t disableShutdown;
    std::uint8_t status;
    bool mayEnd;
};

class SessionEndTable : public Frame, public testing::WithParamInterface<SessionCase> {};

TEST_P(SessionEndTable, IsRefusedAndHeldBackOnlyWhileATaskRunsWithDisableShutdown) {
    const SessionCase& c = GetParam();
    SSystemOptions options = GetSystemOptions();
    options.DISABLE_SHUTDOWN = c.disableShutdown;
    SetSystemOptions(options);
    g_TaskServer.GetTask(1)->SetTaskStatus(c.status);
    m_frame->OnTimer();
    EXPECT_EQ(m_fakes.sessionEnd->inhibited, !c.mayEnd);
    if (!c.mayEnd) {
        EXPECT_EQ(m_fakes.sessionEnd->why, QStringLiteral("A Dorvane task is running."));
    }

    QSignalSpy finished(m_frame.get(), &CMainFrame::Finished);
    EXPECT_EQ(m_fakes.sessionEnd->AskToEnd(), c.mayEnd); // nothing asked on the way
    EXPECT_EQ(m_frame->IsClosed(), c.mayEnd);
    EXPECT_EQ(finished.count(), c.mayEnd ? 1 : 0);
    EXPECT_EQ(g_TaskServer.GetTaskCount(), c.mayEnd ? 0 : 2);
    EXPECT_EQ(std::filesystem::exists(TaskListPath()), c.mayEnd);
    EXPECT_FALSE(c.mayEnd && m_fakes.sessionEnd->inhibited);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionEndTable,
    testing::Values(SessionCase{"AllowedWaiting", 1, TaskStatus::Waiting, true},
                    SessionCase{"RefusedRunning", 1, TaskStatus::Running, false},
                    SessionCase{"AllowedRunningWithoutTheOption", 0, TaskStatus::Running, true},
                    SessionCase{"AllowedStopped", 0, TaskStatus::Stopped, true}),
    [](const testing::TestParamInfo<SessionCase>& test) { return std::string(test.param.name); });

TEST_F(Frame, SigtermRunsTheCloseStepsWithoutAsking) {
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::Received, m_frame.get(), &CMainFrame::OnTerminate);
    QSignalSpy finished(m_frame.get(), &CMainFrame::Finished);
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(m_frame->IsClosed());
    EXPECT_EQ(g_TaskServer.GetTaskCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(TaskListPath()));
}

// The window opens wide enough for every column (the screen allowing) and, closed, keeps its size
// for the next start.
TEST_F(Frame, OpensWideEnoughForEveryColumnAndReopensAtTheSizeItWasLeft) {
    auto* list = platform::ui::FindControl<QTreeWidget>(m_frame->TaskView(), 1000);
    ASSERT_NE(list, nullptr);
    const QFontMetrics metrics(list->font());
    for (int type = TaskType::BackupToSqlFiles; type <= TaskType::Last; ++type)
        EXPECT_GT(list->columnWidth(4),
                  metrics.horizontalAdvance(TaskTypeText(static_cast<std::uint8_t>(type))))
            << type;
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_GE(m_frame->width(), std::min(m_frame->TaskView()->ColumnsWidth(), screen.width()));

    const QSize left(screen.width() - 40, screen.height() - 60);
    m_frame->resize(left);
    m_frame->OnTerminate();
    CMainFrame next(m_fakes.services);
    EXPECT_EQ(next.size(), left);
}

// A start on a smaller screen shows the window within it, and a close without a resize keeps the
// size the user gave for the next start on a larger one.
TEST_F(Frame, AStartOnASmallerScreenKeepsTheSizeTheUserGave) {
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QSize given(screen.width() + 300, screen.height() + 200);
    m_frame->resize(given);
    m_frame->OnTerminate();
    ASSERT_EQ(RememberedMainWindowSize(), given);
    {
        CMainFrame smaller(m_fakes.services);
        EXPECT_EQ(smaller.size(), screen);
        smaller.OnTerminate();
    }
    EXPECT_EQ(RememberedMainWindowSize(), given);
}

} // namespace

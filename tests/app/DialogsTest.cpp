/*
 * Drives the program's dialogs through Qt Test, and checks the pure rule that decides which
 * service buttons are enabled. The Dialogs fixture makes a fresh user data folder for each test,
 * and SavedOptions reads back what a dialog wrote to disk. Modal dialogs are run through
 * Answers(), which is given the expected dialog or message box and a callback that types and
 * clicks inside it. Each such expectation is set up before the click or key that would open the
 * box. Parameterised tables name each login, autorun and button case, and that name becomes the
 * test's name.
 */
#include "ShownTexts.h"
#include "support/ui/app/AppFixture.h"

#include "app/CAboutDlg.h"
#include "app/CAskAutoRunDlg.h"
#include "app/CServiceDlg.h"
#include "app/CSplashDlg.h"
#include "app/CUserLoginDlg.h"
#include "app/LoginCheck.h"
#include "app/ServiceDialogRules.h"
#include "legacy/LoadDataFiles.h"
#include "model/AppFolders.h"
#include "model/Globals.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/TitleWidth.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>

using namespace apptest;
using platform::ui::FindControl;
using platform::ui::IDCANCEL;
using platform::ui::IDOK;
using platform::ui::ServiceState;
using testsupport::Answers;

namespace {

class Dialogs : public AppFixture {
protected:
    // Each test gets a data folder below the fixture's user base, and the assert stops the test if
    // the folder cannot be made. The folder is then held in m_dataFolder.
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(CreateDataFolderBelow(UserBase()));
        m_dataFolder.emplace(UserDataFolder());
    }
    // The options as the file holds them.
    SSystemOptions SavedOptions() {
        // Clearing the in-memory options first means that whatever GetSystemOptions returns
        // afterwards came from the load, not from values the test set earlier.
        SetSystemOptions(SSystemOptions{});
        LoadSystemOptions();
        return GetSystemOptions();
    }
};

TEST_F(Dialogs, SplashClosesOnItsTimerOnAClickAndOnEscapeButNotOnEnter) {
    // The close delay is pinned to three seconds, so the interval check below tests the real
    // value.
    EXPECT_EQ(CSplashDlg::kCloseAfter, std::chrono::milliseconds(3000));
    {
        CSplashDlg splash;
        QSignalSpy finished(&splash, &QDialog::finished);
        splash.show();
        QTimer* timer = splash.CloseTimer();
        ASSERT_TRUE(timer->isActive());
        EXPECT_TRUE(timer->isSingleShot());
        EXPECT_EQ(timer->intervalAsDuration(), CSplashDlg::kCloseAfter);
        // The timer's end, without waiting its three seconds.
        timer->start(0);
        // Waits up to ten seconds for finished; a close by the timer leaves the dialog rejected
        // and hidden.
        ASSERT_TRUE(finished.wait(10000));
        EXPECT_EQ(splash.result(), QDialog::Rejected);
        EXPECT_FALSE(splash.isVisible());
    }
    // The keys and the click, with the timer held so that only they can close the picture.
    CSplashDlg splash;
    splash.show();
    splash.CloseTimer()->stop();
    // Return must leave the picture open, while Escape closes it.
    QTest::keyClick(&splash, Qt::Key_Return);
    EXPECT_TRUE(splash.isVisible());
    QTest::keyClick(&splash, Qt::Key_Escape);
    EXPECT_FALSE(splash.isVisible());
    // Shown again so the mouse click has something to close; the point 10,10 lies inside the
    // picture.
    splash.show();
    splash.CloseTimer()->stop();
    QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(splash.isVisible());
}

// One row of the login table: what the options hold, what the user types, and the result the modal
// run must return.
struct LoginCase {
    const char* name;
    const char* storedUser;
    const char* storedPassword; // "#hash:" + text stores the hash of text
    const char* user;
    const char* password;
    int result;
};

class LoginTable : public Dialogs, public testing::WithParamInterface<LoginCase> {};

TEST_P(LoginTable, AcceptsOnlyTheExactUserAndPassword) {
    const LoginCase& c = GetParam();
    SSystemOptions options;
    options.USERNAME = c.storedUser;
    const std::string stored = c.storedPassword;
    // A stored value with the "#hash:" prefix is replaced by the hash of the text after it, and
    // substr(6) skips the six prefix characters. Rows can therefore store either a hash or an
    // older plain value. For "#hash:pw" the stored password is HashLoginPassword("pw").
    options.PASSWORD = stored.rfind("#hash:", 0) == 0 ? HashLoginPassword(stored.substr(6)) : stored;
    SetSystemOptions(options);
    CUserLoginDlg login;
    // The callback runs once the dialog is open. It types the user and the password, then presses
    // Return in the password field.
    Answers().ExpectDialog(QStringLiteral("CUserLoginDlg"), IDCANCEL, [&c](QDialog& dialog) {
        QTest::keyClicks(FindControl<QLineEdit>(&dialog, CUserLoginDlg::kUserNameId), c.user);
        QTest::keyClicks(FindControl<QLineEdit>(&dialog, CUserLoginDlg::kPasswordId), c.password);
        // A refused login says so before the dialog goes.
        if (c.result == IDCANCEL)
            Answers().ExpectMessageBox(shown::kLoginRefused, IDOK, platform::ui::MessageIcon::Stop);
        // Return in the password field submits the login, the same way the OK button does.
        QTest::keyClick(FindControl<QLineEdit>(&dialog, CUserLoginDlg::kPasswordId), Qt::Key_Return);
    });
    EXPECT_EQ(platform::ui::RunModal(login), c.result);
    // The password field must hide what is typed, whatever the outcome.
    EXPECT_EQ(FindControl<QLineEdit>(&login, CUserLoginDlg::kPasswordId)->echoMode(), QLineEdit::Password);
}

// The rows show the rules. The user and password must match exactly, including letter case. An
// empty stored password accepts only an empty entry, and an older plain stored value is still
// accepted when it is typed exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginTable,
    testing::Values(LoginCase{"Right", "admin", "#hash:pw", "admin", "pw", IDOK},
                    LoginCase{"WrongPassword", "admin", "#hash:pw", "admin", "pW", IDCANCEL},
                    LoginCase{"UserInOtherCase", "admin", "#hash:pw", "Admin", "pw", IDCANCEL},
                    LoginCase{"EmptyPasswordStored", "admin", "", "admin", "", IDOK},
                    LoginCase{"EmptyPasswordStoredButOneTyped", "admin", "", "admin", "x", IDCANCEL},
                    LoginCase{"EmptyPasswordTyped", "admin", "#hash:pw", "admin", "", IDCANCEL},
                    LoginCase{"OlderPlainValue", "admin", "pw", "admin", "pw", IDOK},
                    LoginCase{"OlderPlainValueWrong", "admin", "pw", "admin", "px", IDCANCEL}),
    [](const testing::TestParamInfo<LoginCase>& test) { return std::string(test.param.name); });

// When a plain stored password is accepted through the OK button, the options on disk must
// afterwards hold a hash that still accepts the same password.
TEST_F(Dialogs, AnOlderPlainPasswordIsReplacedByItsHashOnceAccepted) {
    SSystemOptions options;
    options.USERNAME = "admin";
    options.PASSWORD = "plain";
    SetSystemOptions(options);
    Answers().ExpectDialog(QStringLiteral("CUserLoginDlg"), IDCANCEL, [](QDialog& dialog) {
        QTest::keyClicks(FindControl<QLineEdit>(&dialog, CUserLoginDlg::kUserNameId), "admin");
        QTest::keyClicks(FindControl<QLineEdit>(&dialog, CUserLoginDlg::kPasswordId), "plain");
        QTest::mouseClick(FindControl<QPushButton>(&dialog, CUserLoginDlg::kOkId), Qt::LeftButton);
    });
    // Ask returns true for an accepted login; nullptr is passed as the parent.
    ASSERT_TRUE(CUserLoginDlg::Ask(nullptr));
    const SSystemOptions saved = SavedOptions();
    EXPECT_TRUE(IsLoginPasswordHash(saved.PASSWORD)) << saved.PASSWORD;
    EXPECT_EQ(CheckLogin(saved, "admin", "plain"), LoginResult::Accepted);
}

TEST_F(Dialogs, TheLoginBoxIsWideEnoughForItsWholeTitle) {
    CUserLoginDlg login;
    login.show();
    // The width is measured after show(), and it must be at least the width the title bar needs to
    // show the full title.
    EXPECT_GE(login.width(), platform::ui::TitleBarWidth(login, login.windowTitle()));
}

// How the autorun question is closed: by either button or by Escape.
enum class AskAnswer { Yes, No, Escape };
// One autorun row: the answer and the check box given, the two option bytes expected on disk,
// whether autostart ends enabled, and whether the options file is written at all.
struct AskCase {
    const char* name;
    AskAnswer answer;
    bool dontAsk;
    std::uint8_t notAskAutoRun;
    std::uint8_t runByStart;
    bool autostart;
    bool saved;
};

class AskAutoRunTable : public Dialogs, public testing::WithParamInterface<AskCase> {};

TEST_P(AskAutoRunTable, StoresTheAnswerAndTheCheckBox) {
    const AskCase& c = GetParam();
    // The dialog gets the autostart fake and the program path it should register there.
    CAskAutoRunDlg ask(*m_fakes.autostart, QStringLiteral("/opt/dorvane/bin/dorvane"));
    Answers().ExpectDialog(QStringLiteral("CAskAutoRunDlg"), IDCANCEL, [&c](QDialog& dialog) {
        if (c.dontAsk)
            QTest::mouseClick(FindControl<QCheckBox>(&dialog, CAskAutoRunDlg::kDontAskId), Qt::LeftButton);
        if (c.answer == AskAnswer::Escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(FindControl<QPushButton>(&dialog, c.answer == AskAnswer::Yes
                                                                    ? CAskAutoRunDlg::kYesId
                                                                    : CAskAutoRunDlg::kNoId),
                              Qt::LeftButton);
    });
    // Only Yes returns IDOK; No and Escape both return IDCANCEL.
    EXPECT_EQ(platform::ui::RunModal(ask), c.answer == AskAnswer::Yes ? IDOK : IDCANCEL);
    EXPECT_EQ(m_fakes.autostart->IsEnabled(), c.autostart);
    if (c.autostart) {
        EXPECT_EQ(m_fakes.autostart->program, QStringLiteral("/opt/dorvane/bin/dorvane"));
    }
    // The file exists only in the rows marked saved. Escape closes without writing it, so the
    // don't-ask box ticked in that row leaves nothing on disk.
    EXPECT_EQ(std::filesystem::exists(UserDataFolder() + "opt_pro.dll"), c.saved);
    const SSystemOptions saved = SavedOptions();
    EXPECT_EQ(saved.NOT_ASK_AUTO_RUN, c.notAskAutoRun);
    EXPECT_EQ(saved.RUN_BY_START, c.runByStart);
}

// The Escape row ticks the check box but expects 0 for NOT_ASK_AUTO_RUN, because nothing is saved.
// No with the box ticked still stores 1.
INSTANTIATE_TEST_SUITE_P(Cases, AskAutoRunTable,
                         testing::Values(AskCase{"Yes", AskAnswer::Yes, false, 0, 1, true, true},
                                         AskCase{"YesDontAsk", AskAnswer::Yes, true, 1, 1, true, true},
                                         AskCase{"NoDontAsk", AskAnswer::No, true, 1, 0, false, true},
                                         AskCase{"No", AskAnswer::No, false, 0, 0, false, true},
                                         AskCase{"Escape", AskAnswer::Escape, true, 0, 0, false, false}),
                         [](const testing::TestParamInfo<AskCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(Dialogs, AboutShowsTheVersionAndLinksOnlyToTheInstalledHelp) {
    // The About box is built on the help fake, so a click on the help label shows up as a topic
    // request that the test can inspect.
    CAboutDlg about(*m_fakes.help);
    about.show();
    QStringList shown;
    // Every label's text is gathered, so the version line and the pointer to the docs can be
    // looked for as whole strings.
    for (QLabel* label : about.findChildren<QLabel*>())
        shown << label->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("Dorvane Professional Edition 4.1")));
    EXPECT_TRUE(shown.contains(QStringLiteral("More in Dorvane's source: docs/desktop-program.md")))
        << "the page that says more";
    // The page named in the label must really exist in the source tree.
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::string(DORVANE_SOURCE_DIR) + "/docs/desktop-program.md"));
    // No address of a web page that does not exist.
    for (const QString& text : shown)
        EXPECT_FALSE(text.contains(QStringLiteral("://")) || text.contains(QStringLiteral(".example")))
            << text.toStdString();
    // The help label must show a pointing-hand cursor, while the rest of the box keeps the arrow.
    auto* help = FindControl<QLabel>(&about, CAboutDlg::kHelpId);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(about.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(help, Qt::LeftButton);
    // A click opens the installed help at its index topic and hands no URL to the opener.
    EXPECT_EQ(m_fakes.help->topics, QStringList({QStringLiteral("index.html")}));
    EXPECT_TRUE(m_fakes.opener->urls.isEmpty());
}

// --- the service dialog ------------------------------------------------------------------------

struct ButtonCase {
    const char* name;
    ServiceState state;
    platform::ui::ServiceStartType startType;
    ServiceButtons expected;
};

// A plain TestWithParam rather than the Dialogs fixture: ServiceButtonStates is a pure function
// and needs no data folder or fakes.
class ServiceButtonTable : public testing::TestWithParam<ButtonCase> {};

TEST_P(ServiceButtonTable, FollowTheServiceState) {
    const ButtonCase& c = GetParam();
    // The status is built from the state, the start type and an empty third member.
    const ServiceButtons b = ServiceButtonStates({c.state, c.startType, {}});
    EXPECT_EQ(b.install, c.expected.install);
    EXPECT_EQ(b.remove, c.expected.remove);
    EXPECT_EQ(b.start, c.expected.start);
    EXPECT_EQ(b.stop, c.expected.stop);
    EXPECT_EQ(b.restart, c.expected.restart);
    EXPECT_EQ(b.startType, c.expected.startType);
}

using platform::ui::ServiceStartType;
// Stopped and Failed expect the same buttons. The Disabled start type differs from the Stopped row
// in a single flag. Unknown expects every flag off.
INSTANTIATE_TEST_SUITE_P(Cases, ServiceButtonTable,
                         testing::Values(ButtonCase{"NotInstalled",
                                                    ServiceState::NotInstalled,
                                                    ServiceStartType::Manual,
                                                    {true, false, false, false, false, false}},
                                         ButtonCase{"Stopped",
                                                    ServiceState::Stopped,
                                                    ServiceStartType::Manual,
                                                    {false, true, true, false, false, true}},
                                         ButtonCase{"StoppedDisabled",
                                                    ServiceState::Stopped,
                                                    ServiceStartType::Disabled,
                                                    {false, true, false, false, false, true}},
                                         ButtonCase{"Running",
                                                    ServiceState::Running,
                                                    ServiceStartType::Automatic,
                                                    {false, false, false, true, true, true}},
                                         ButtonCase{"Failed",
                                                    ServiceState::Failed,
                                                    ServiceStartType::Automatic,
                                                    {false, true, true, false, false, true}},
                                         ButtonCase{"Unknown",
                                                    ServiceState::Unknown,
                                                    ServiceStartType::Manual,
                                                    {false, false, false, false, false, false}}),
                         [](const testing::TestParamInfo<ButtonCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(Dialogs, ServiceStartAndInstallTellToCloseTheProgramWhileItRunsTheTasks) {
    const QString closeProgramFirst = QStringLiteral(
        "Dorvane runs the tasks now, and the service and the program never run the same tasks.\n\n"
        "Please close the program first (menu Task->Exit), then install and start the service from "
        "a terminal:\n    systemctl --user enable --now dvnsvc\n(for the tasks of all users, as root: "
        "systemctl enable --now dvnsvc).\n\nThe program started while the service runs only shows "
        "the tasks.");
    // Install is tried on a service that is not installed, then Start once Refresh shows it
    // stopped. With programRunsTasks true, each click shows the same message instead of acting.
    m_fakes.service->status = {ServiceState::NotInstalled, ServiceStartType::Manual, {}};
    CServiceDlg dialog(*m_fakes.service, /*programRunsTasks=*/true, QStringLiteral("/usr/bin/dvnsvc"));
    Answers().ExpectMessageBox(closeProgramFirst, IDOK);
    QTest::mouseClick(FindControl<QPushButton>(&dialog, CServiceDlg::kInstallId), Qt::LeftButton);
    m_fakes.service->status.state = ServiceState::Stopped;
    dialog.Refresh();
    Answers().ExpectMessageBox(closeProgramFirst, IDOK);
    QTest::mouseClick(FindControl<QPushButton>(&dialog, CServiceDlg::kStartId), Qt::LeftButton);
    // No action reached the service fake, so neither click did anything beyond showing the
    // message.
    EXPECT_TRUE(m_fakes.service->actions.isEmpty());
}

TEST_F(Dialogs, ServiceDialogInstallsStartsStopsAndSetsTheStartType) {
    CServiceDlg dialog(*m_fakes.service, /*programRunsTasks=*/false, QStringLiteral("/usr/bin/dvnsvc"));
    auto click = [&dialog](int id) {
        QTest::mouseClick(FindControl<QPushButton>(&dialog, id), Qt::LeftButton);
    };
    // The status label follows the fake's state. A fresh fake reads Not installed, and after
    // install and start it reads Running with Start disabled.
    EXPECT_EQ(FindControl<QLabel>(&dialog, CServiceDlg::kStatusId)->text(), QStringLiteral("Not installed"));
    click(CServiceDlg::kInstallId);
    click(CServiceDlg::kStartId);
    EXPECT_EQ(FindControl<QLabel>(&dialog, CServiceDlg::kStatusId)->text(), QStringLiteral("Running"));
    EXPECT_FALSE(FindControl<QPushButton>(&dialog, CServiceDlg::kStartId)->isEnabled());
    click(CServiceDlg::kStopId);
    // Index 2 of the start type box reaches the fake as "start type 2" only once Apply is clicked.
    // The list holds exactly four actions, so changing the box on its own sent nothing.
    FindControl<QComboBox>(&dialog, CServiceDlg::kStartTypeId)->setCurrentIndex(2);
    click(CServiceDlg::kApplyId);
    EXPECT_EQ(m_fakes.service->actions,
              QStringList({QStringLiteral("install /usr/bin/dvnsvc"), QStringLiteral("start"),
                           QStringLiteral("stop"), QStringLiteral("start type 2")}));

    // With the fake set to fail, Remove must show the refusal text in an exclamation box. The
    // expectation is set up before the click that opens it.
    m_fakes.service->fail = true;
    Answers().ExpectMessageBox(QStringLiteral("refused"), IDOK, platform::ui::MessageIcon::Exclamation);
    click(CServiceDlg::kRemoveId);
}

} // namespace

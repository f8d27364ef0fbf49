// The help beside the dialogs: F1 shows the topic of whatever window it is pressed in, and the help
// asked from a modal dialog stands above that dialog and takes input while the dialog stays open.

#include "support/TempFolder.h"
#include "support/ui/app/AppFixture.h"

#include "app/CAboutDlg.h"
#include "app/CAskAutoRunDlg.h"
#include "app/CMainFrame.h"
#include "app/CRenameTaskDlg.h"
#include "app/CSelectTaskLogDlg.h"
#include "app/CServiceDlg.h"
#include "app/CTaskLogDlg.h"
#include "app/CUserLoginDlg.h"
#include "dialogs/CBackupsListDlg.h"
#include "dialogs/CConnectServerInfoDlg.h"
#include "dialogs/CEveryDaySettingsDlg.h"
#include "dialogs/CEveryMonthSettingsDlg.h"
#include "dialogs/CEveryWeekSettingsDlg.h"
#include "dialogs/CSSLOptionsDlg.h"
#include "dialogs/CServerInfoDlg.h"
#include "dialogs/CServerManagerDlg.h"
#include "dialogs/CSpecialDateSettingsDlg.h"
#include "dialogs/CSystemOptionsSheet.h"
#include "dialogs/CTimeIntervalSettingsDlg.h"
#include "platform/desktop/BrowserHelpViewer.h"
#include "platform/desktop/PlainTextViewer.h"
#include "platform/ui/DialogResult.h"
#include "wizard/backup/CBackupFileSettingsDlg.h"
#include "wizard/backup/CBackupSettingsDlg.h"
#include "wizard/sheets/CChooseTaskTypeDlg.h"
#include "wizard/sheets/CTaskPropertySheet.h"
#include "wizard/sheets/CTaskWizardSheet.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

using namespace apptest;

namespace {

// The help folder of the sources. The real viewers in the tests below read their pages from here,
// so the scroll tests rely on these pages being longer than the windows they are squeezed into.
const QString kSourceHelp = QStringLiteral(DORVANE_SOURCE_DIR "/res/help");

// It adds nothing to AppFixture. Frame() and m_fakes, used by every test here, come from it.
class HelpBesideDialogs : public AppFixture {};

// One row of the F1 table: the name shown when a row fails, a maker that builds the dialog under a
// given parent, and the one topic F1 must ask for.
struct F1Case {
    const char* window;
    // The maker receives the fakes so that dialogs taking a help, opener, autostart or service
    // object get the fake ones. The dialog comes back owned, so it is destroyed at the end of its
    // loop pass.
    std::function<std::unique_ptr<QDialog>(QWidget* parent, testsupport::FakeDesktopServices& fakes)> make;
    // A page path under the help folder, with an optional #anchor.
    QString topic;
};

// Builds a maker for a dialog that needs no fakes. The constructor arguments come first and the
// parent last: Make<CRenameTaskDlg>(0, std::string("nightly")) builds CRenameTaskDlg(0, "nightly",
// parent).
template <typename Dialog, typename... Args>
std::function<std::unique_ptr<QDialog>(QWidget*, testsupport::FakeDesktopServices&)> Make(Args... args) {
    // The arguments are captured by value, so they outlive Make, and every call of the maker
    // builds from the same copies.
    return [=](QWidget* parent, testsupport::FakeDesktopServices&) -> std::unique_ptr<QDialog> {
        return std::make_unique<Dialog>(args..., parent);
    };
}

// The draft gets the task type before the pages for that type are added. The property-sheet row
// and the scroll test below keep the same order.
std::unique_ptr<QDialog> TaskWizard(QWidget* parent, int type) {
    auto sheet =
        std::make_unique<CTaskWizardSheet>(QStringLiteral("Task Wizard"), parent, 0, QPixmap(), QPixmap());
    sheet->Draft().m_nTaskType = static_cast<std::uint8_t>(type);
    sheet->AddPagesForType(type);
    return sheet;
}

// F1 pressed where the keyboard is in the dialog, as the user presses it.
void PressF1In(QDialog& dialog) {
    // The dialog is shown first, so focusWidget reports the child the dialog gave focus to, and
    // the key starts where a user's would.
    dialog.show();
    QWidget* focus = dialog.focusWidget();
    // With no focused child, as in a bare QDialog like the inner and lone ones below, the key goes
    // to the dialog itself.
    QTest::keyClick(focus ? focus : &dialog, Qt::Key_F1);
}

} // namespace

TEST_F(HelpBesideDialogs, F1ShowsTheTopicOfEveryDialog) {
    using FakeServices = testsupport::FakeDesktopServices;
    // These topics are shared by several rows. The part after # is an anchor on the page.
    const QString servers = QStringLiteral("taskwizard/common.html#server");
    const QString schedule = QStringLiteral("taskwizard/common.html#schedule");
    const QString taskList = QStringLiteral("index.html#main-window");
    const std::vector<F1Case> cases = {
        {"server manager",
         [](QWidget* parent, FakeServices& fakes) -> std::unique_ptr<QDialog> {
             return std::make_unique<CServerManagerDlg>(fakes.help, parent);
         },
         servers},
        {"server",
         [](QWidget* parent, FakeServices& fakes) -> std::unique_ptr<QDialog> {
             return std::make_unique<CServerInfoDlg>(fakes.help, parent);
         },
         servers},
        {"SSL options", Make<CSSLOptionsDlg>(), servers},
        {"connection failure",
         [](QWidget* parent, FakeServices& fakes) -> std::unique_ptr<QDialog> {
             return std::make_unique<CConnectServerInfoDlg>(fakes.help, parent);
         },
         QStringLiteral("faq.html#how-to-connect")},
        {"backup list",
         [](QWidget* parent, FakeServices& fakes) -> std::unique_ptr<QDialog> {
             return std::make_unique<CBackupsListDlg>(fakes.opener, parent);
         },
         taskList},
        {"task log",
         Make<CTaskLogDlg>(0, std::string("nightly"), std::vector<STaskLogItem>(),
                           std::vector<STaskLogListItem>()),
         taskList},
        {"log files", Make<CSelectTaskLogDlg>(std::vector<STaskLogListItem>()), taskList},
        {"rename", Make<CRenameTaskDlg>(0, std::string("nightly")), taskList},
        {"every day", Make<CEveryDaySettingsDlg>(), schedule},
        {"every week", Make<CEveryWeekSettingsDlg>(), schedule},
        {"every month", Make<CEveryMonthSettingsDlg>(), schedule},
        {"special date", Make<CSpecialDateSettingsDlg>(), schedule},
        {"minutes", Make<CTimeIntervalSettingsDlg>(), schedule},
        {"login", Make<CUserLoginDlg>(), QStringLiteral("running.html")},
        {"ask auto run",
         [](QWidget* parent, FakeServices& fakes) -> std::unique_ptr<QDialog> {
             return std::make_unique<CAskAutoRunDlg>(*fakes.autostart, QStringLiteral("/usr/bin/dorvane"),
                                                     parent);
         },
         QStringLiteral("running.html")},
        {"service",
         [](QWidget* parent, FakeServices& fakes) -> std::unique_ptr<QDialog> {
             return std::make_unique<CServiceDlg>(*fakes.service, false, QStringLiteral("/usr/bin/dvnsvc"),
                                                  parent);
         },
         QStringLiteral("service.html")},
        {"about",
         [](QWidget* parent, FakeServices& fakes) -> std::unique_ptr<QDialog> {
             return std::make_unique<CAboutDlg>(*fakes.help, parent);
         },
         QStringLiteral("index.html")},
        {"backup file settings", Make<CBackupFileSettingsDlg>(),
         QStringLiteral("taskwizard/backupfilesettings.html")},
        {"advanced settings", Make<CBackupSettingsDlg>(), QStringLiteral("taskwizard/backupsettings.html")},
        {"task type", Make<CChooseTaskTypeDlg>(), QStringLiteral("index.html")},
        {"options",
         [](QWidget* parent, FakeServices& fakes) -> std::unique_ptr<QDialog> {
             return std::make_unique<CSystemOptionsSheet>(QStringLiteral("Options"), fakes.textViewer,
                                                          fakes.help, parent);
         },
         QStringLiteral("introduction/options.html")},
        {"task wizard of type 4", [](QWidget* parent, FakeServices&) { return TaskWizard(parent, 4); },
         QStringLiteral("taskwizard/tasktype4.html")},
        {"task properties of type 7",
         [](QWidget* parent, FakeServices&) -> std::unique_ptr<QDialog> {
             auto sheet = std::make_unique<CTaskPropertySheet>(QStringLiteral("Task Properties"), parent, 0);
             sheet->Draft().m_nTaskType = TaskType::RestoreFromServer;
             sheet->AddPagesForType(TaskType::RestoreFromServer);
             return sheet;
         },
         QStringLiteral("taskwizard/tasktype7.html")},
    };
    CMainFrame& frame = Frame();
    for (const F1Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Cleared before each press, so the check sees only this row's requests. A dialog that
        // asks twice, or not at all, fails on the list's size.
        m_fakes.help->topics.clear();
        std::unique_ptr<QDialog> dialog = c.make(&frame, m_fakes);
        PressF1In(*dialog);
        EXPECT_EQ(m_fakes.help->topics, QStringList({c.topic}));

        // A window of its own without a topic (a message box, a picker) shows the one of the window
        // it was opened from.
        m_fakes.help->topics.clear();
        // This dialog is declared after `dialog`, so it is destroyed first at the end of the pass
        // and leaves its parent's children. The other way round, the parent would delete an object
        // on the stack.
        QDialog inner(dialog.get());
        PressF1In(inner);
        EXPECT_EQ(m_fakes.help->topics, QStringList({c.topic})) << "in a window opened from it";
    }
    // A window opened from nothing shows the contents.
    m_fakes.help->topics.clear();
    // It has no parent, so F1 here checks only the last fallback. The request still reaches the
    // same fake help.
    QDialog alone;
    PressF1In(alone);
    EXPECT_EQ(m_fakes.help->topics, QStringList({QStringLiteral("index.html")}));
}

// The wizard runs modally, as the user opens it; its Help shows the topic above it, the help takes
// the keys (the user scrolls it) while the wizard stays open, and stays open after the wizard.
TEST_F(HelpBesideDialogs, TheWizardsHelpScrollsWhileTheWizardStaysOpen) {
    // A real viewer, not the fake, so the scroll acts on a real page. It lives outside the block,
    // so the checks after the block can see what became of its window once the sheet is gone.
    platform::ui::BrowserHelpViewer viewer(kSourceHelp);
    // The values are filled in inside the event loop and checked after exec returns. The defaults
    // make a lambda that never ran fail: before and after are both -1, so EXPECT_GT fails, and
    // range 0 fails ASSERT_GT.
    struct {
        bool wizardModal = false;
        bool helpShown = false;
        int range = 0;
        int before = -1;
        int after = -1;
        bool wizardStillModal = false;
    } seen;
    {
        // Scoped, so the sheet is destroyed before the checks at the end.
        CTaskWizardSheet sheet(QStringLiteral("Task Wizard"), &Frame(), 0, QPixmap(), QPixmap());
        // PressHelp below then lands in this viewer, whose window the test inspects.
        sheet.SetHelpViewer(&viewer);
        sheet.Draft().m_nTaskType = TaskType::BackupToSqlFiles;
        ASSERT_TRUE(sheet.AddPagesForType(TaskType::BackupToSqlFiles));
        // A zero timeout with the sheet as context runs once exec has started its loop, so
        // activeModalWidget can already be the sheet.
        QTimer::singleShot(0, &sheet, [&] {
            seen.wizardModal = QApplication::activeModalWidget() == &sheet;
            sheet.PressHelp();
            QWidget* help = viewer.Window();
            seen.helpShown = help && help->isVisible();
            if (seen.helpShown) {
                // Eight line heights tall, for example 8 × 16 = 128 px, so the topic overflows and
                // the scroll bar gets a range.
                help->resize(help->width(), help->fontMetrics().height() * 8);
                QScrollBar* bar = viewer.Browser()->verticalScrollBar();
                // The browser gets focus so that Down scrolls it.
                viewer.Browser()->setFocus();
                seen.range = bar->maximum();
                seen.before = bar->value();
                // Through the window system, as a key of the user comes: a window the modal wizard
                // blocks would never get it.
                QTest::keyClick(help->windowHandle(), Qt::Key_Down);
                seen.after = bar->value();
            }
            // Read after the key: the wizard must still be shown and still be the modal window.
            seen.wizardStillModal = sheet.isVisible() && QApplication::activeModalWidget() == &sheet;
            // The qualified call runs QDialog::done itself rather than any override in the sheet,
            // and exec then returns.
            sheet.QDialog::done(platform::ui::IDCANCEL);
        });
        // Blocks until done is called; the whole timer lambda runs inside this call.
        sheet.exec();
    }
    EXPECT_TRUE(seen.wizardModal);
    ASSERT_TRUE(seen.helpShown);
    ASSERT_GT(seen.range, 0) << "the topic is longer than the help window";
    EXPECT_GT(seen.after, seen.before) << "the help scrolled while the wizard was open";
    EXPECT_TRUE(seen.wizardStillModal);
    ASSERT_TRUE(viewer.Window()) << "the help went with the wizard";
    EXPECT_TRUE(viewer.Window()->isVisible());
    // The help window outlived the wizard and belongs to no window.
    EXPECT_EQ(viewer.Window()->parentWidget(), nullptr);
    // This is the page of TaskType::BackupToSqlFiles chosen at the start.
    EXPECT_TRUE(viewer.Browser()->source().toString().endsWith(QStringLiteral("taskwizard/tasktype1.html")));
}

// The login stays on top of every window; its help stays on top too while the login is up, or the
// login would hide it, and stops doing so once the login has gone.
TEST_F(HelpBesideDialogs, TheLoginsHelpIsSeenAboveTheLogin) {
    platform::ui::BrowserHelpViewer viewer(kSourceHelp);
    struct {
        bool loginOnTop = false;
        bool helpShown = false;
        bool helpOnTop = false;
    } seen;
    {
        // No parent, so the login is a top-level window.
        CUserLoginDlg login(nullptr);
        QTimer::singleShot(0, &login, [&] {
            seen.loginOnTop = login.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // Called on the viewer directly, with no link to the login set up, while the login's
            // exec loop runs.
            viewer.ShowTopic(QStringLiteral("running.html"));
            QWidget* help = viewer.Window();
            seen.helpShown = help && help->isVisible();
            seen.helpOnTop = help && help->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            login.done(platform::ui::IDCANCEL);
        });
        login.exec();
    }
    EXPECT_TRUE(seen.loginOnTop);
    ASSERT_TRUE(seen.helpShown);
    EXPECT_TRUE(seen.helpOnTop);
    ASSERT_TRUE(viewer.Window());
    EXPECT_TRUE(viewer.Window()->isVisible());
    // Checked after exec returned: the hint has been taken off the help window again.
    EXPECT_FALSE(viewer.Window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// "View Example" opens its text centred over the dialog it was asked from, on the screen with its
// title bar, and Escape closes it (it opened at the screen's corner and ignored Escape).
TEST_F(HelpBesideDialogs, ATextOpensOverItsDialogAndEscapeClosesIt) {
    testsupport::TempFolder folder;
    const QString file = QString::fromStdString(folder.Folder() + "email.php");
    {
        // The scope closes the file, so its text is written before the viewer opens it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<?php\n// an example\n");
    }
    platform::ui::PlainTextViewer viewer;
    struct {
        QRect dialog;
        QRect text;
        QRect screen;
        int titleBar = 0;
        bool closedByEscape = false;
        bool dialogStaysOpen = false;
    } seen;
    QDialog dialog(&Frame());
    // 360×240, moved by half its size so its corner sits that far from the screen's centre. On a
    // 1920×1050 available area at 0,0, the centre (960,525) puts the corner at (780,405).
    dialog.resize(360, 240);
    dialog.move(Frame().screen()->availableGeometry().center() - QPoint(180, 120));
    QTimer::singleShot(0, &dialog, [&] {
        // If Open fails, seen.text stays an empty rectangle and the ASSERT_FALSE below stops the
        // test.
        QWidget* text = viewer.Open(file) ? viewer.LastWindow() : nullptr;
        if (text) {
            // The dialog's frame against the text's client geometry. The check at 306 wants the
            // text to cover the dialog's centre.
            seen.dialog = dialog.frameGeometry();
            seen.text = text->geometry();
            seen.screen = text->screen()->availableGeometry();
            // Used at 308: the text's top must leave room for a title bar. With the screen's top
            // at 0 and a 24 px bar, y must be at least 24.
            seen.titleBar = text->style()->pixelMetric(QStyle::PM_TitleBarHeight);
            auto* view = text->findChild<QPlainTextEdit*>();
            view->setFocus();
            // Sent to the window handle, so Escape arrives the way a user's key does.
            QTest::keyClick(text->windowHandle(), Qt::Key_Escape);
            // Runs pending deferred deletes here, inside the loop, so a window scheduled for
            // deletion by Escape is gone before LastWindow is read.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            seen.closedByEscape = viewer.LastWindow() == nullptr;
            seen.dialogStaysOpen = dialog.isVisible();
        }
        // Called on both branches, so exec ends even when Open failed.
        dialog.done(0);
    });
    dialog.exec();
    ASSERT_FALSE(seen.text.isEmpty());
    EXPECT_TRUE(seen.text.contains(seen.dialog.center())) << seen.text.x() << "," << seen.text.y();
    EXPECT_TRUE(seen.screen.contains(seen.text));
    EXPECT_GE(seen.text.top(), seen.screen.top() + seen.titleBar);
    EXPECT_TRUE(seen.closedByEscape);
    EXPECT_TRUE(seen.dialogStaysOpen);
}

// A text shown from a dialog that opens from another one ("View Example" of the options) stands
// above the innermost dialog, takes the keys while both run, and moves to the outer dialog when the
// inner one closes.
TEST_F(HelpBesideDialogs, ATextShownFromANestedDialogFollowsTheDialogsAsTheyClose) {
    testsupport::TempFolder folder;
    const QString file = QString::fromStdString(folder.Folder() + "example.txt");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // 200 lines, so PageDown in an eight-line window has room to move.
        for (int line = 0; line < 200; ++line)
            out.write("a line of the example\n");
    }
    platform::ui::PlainTextViewer viewer;
    struct {
        bool shownAboveInner = false;
        int before = -1;
        int after = -1;
        bool movedToOuter = false;
        bool takesKeysBesideOuter = false;
    } seen;
    QDialog outer(&Frame());
    QTimer::singleShot(0, &outer, [&] {
        // A local of the outer lambda. Its exec nests inside the outer dialog's exec.
        QDialog inner(&outer);
        // This runs in the inner dialog's loop, while both dialogs are open.
        QTimer::singleShot(0, &inner, [&] {
            QWidget* text = viewer.Open(file) ? viewer.LastWindow() : nullptr;
            // Closing the inner dialog lets both loops end. The seen values keep their failing
            // defaults.
            if (!text) {
                inner.done(0);
                return;
            }
            seen.shownAboveInner = text->parentWidget() == &inner && text->isVisible();
            // Eight lines tall, so the 200 lines overflow.
            text->resize(text->width(), text->fontMetrics().height() * 8);
            auto* view = text->findChild<QPlainTextEdit*>();
            view->setFocus();
            seen.before = view->verticalScrollBar()->value();
            QTest::keyClick(text->windowHandle(), Qt::Key_PageDown);
            seen.after = view->verticalScrollBar()->value();
            inner.done(0);
        });
        inner.exec();
        // Read once the inner dialog has closed; the text should now belong to the outer one.
        QWidget* text = viewer.LastWindow();
        seen.movedToOuter = text && text->parentWidget() == &outer && text->isVisible();
        if (text) {
            auto* view = text->findChild<QPlainTextEdit*>();
            view->setFocus();
            const int before = view->verticalScrollBar()->value();
            QTest::keyClick(text->windowHandle(), Qt::Key_PageDown);
            seen.takesKeysBesideOuter = view->verticalScrollBar()->value() > before;
        }
        outer.done(0);
    });
    outer.exec();
    EXPECT_TRUE(seen.shownAboveInner);
    EXPECT_GT(seen.after, seen.before);
    EXPECT_TRUE(seen.movedToOuter);
    EXPECT_TRUE(seen.takesKeysBesideOuter);
    ASSERT_TRUE(viewer.LastWindow());
    EXPECT_EQ(viewer.LastWindow()->parentWidget(), nullptr);
    // Closed here, so the window does not stay open after the test.
    viewer.LastWindow()->close();
}

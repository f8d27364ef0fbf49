/*
 * Builds the main window and moves it between being shown and waiting hidden in the tray. The
 * constructor sizes the window from the remembered size, the task view's column width and the
 * screen, builds the menus, tool bar, status bar and tray menu, and wires the desktop services:
 * tray click, hot key, show requests of later starts, and session end. A one-second timer drives
 * the clock. Every show goes through m_show, built with three callbacks (the login question,
 * ShowFromTray and BringToFront). HideToTray and ShowFromTray keep the tray icon in step with
 * m_show's visible flag.
 */
#include "app/CMainFrame.h"

#include "dialogs/HelpTopics.h"

#include "app/AppIcons.h"
#include "app/AppTexts.h"
#include "app/CQuarrowView.h"
#include "app/CUserLoginDlg.h"
#include "app/CommandIds.h"
#include "app/FrameRules.h"
#include "app/MainWindowSize.h"
#include "model/FormatDateTime.h"
#include "model/Globals.h"
#include "model/SystemOptionsFile.h"
#include "platform/Clock.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/HelpKey.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include <utility>

using platform::ui::DesktopServices;

namespace {

// The height the window first opens with: a dozen task rows below the menus and the tool bar.
constexpr int kOpeningHeight = 480;

// When Clock::Now is not valid, every date and time field is passed as -1. The date and time
// formats come from the options passed in.
QString ClockText(const SSystemOptions& options) {
    const platform::DateTime now = platform::Clock::Now();
    const bool valid = now.IsValid();
    return QString::fromStdString(
        FormatDateTime(valid ? now.Year() : -1, valid ? now.Month() : -1, valid ? now.Day() : -1,
                       valid ? now.Hour() : -1, valid ? now.Minute() : -1, valid ? now.Second() : -1,
                       valid ? now.DayOfWeek() : -1, options.DATE_FORMAT, options.TIME_FORMAT, true));
}

} // namespace

// m_show gets its callbacks in this order: ask for the login (CUserLoginDlg::Ask with no parent),
// show from the tray, bring to front.
CMainFrame::CMainFrame(DesktopServices& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_pTaskView(new CQuarrowView(this)),
      m_show({[this] { return CUserLoginDlg::Ask(nullptr); }, [this] { ShowFromTray(); },
              [this] { BringToFront(); }}),
      m_trayMenu(new QMenu(this)), m_clockTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(texts::AppText(texts::kMainTitle));
    setWindowIcon(AppIcon());
    setCentralWidget(m_pTaskView);
    const QScreen* screen = QGuiApplication::primaryScreen();
    m_rememberedSize = RememberedMainWindowSize();
    // Without a primary screen, an empty QSize is passed as the available size.
    m_openedSize = MainWindowSize(m_rememberedSize, QSize(m_pTaskView->ColumnsWidth(), kOpeningHeight),
                                  screen ? screen->availableGeometry().size() : QSize());
    resize(m_openedSize);
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    FillTrayMenu();
    // The tray gets this menu once; FillTrayMenu later refills the same object in place.
    m_services.tray->SetMenu(m_trayMenu);
    connect(Action(cmd::ID_TRAY_SHOW), &QAction::triggered, this, &CMainFrame::OnShow);
    // Decided at each opening: the login may have been set while the window was hidden.
    connect(m_trayMenu, &QMenu::aboutToShow, this, &CMainFrame::FillTrayMenu);
    UpdateCommandStates();

    connect(m_services.tray.get(), &platform::ui::TrayIcon::Clicked, this,
            [this] { m_show.OnTrayClickOrShowCommand(); });
    connect(m_services.hotKey.get(), &platform::ui::GlobalHotKey::Pressed, this, [this](int id) {
        if (id == cmd::IDHK_SHOW_MAIN_WINDOW || id == cmd::IDHK_SHOW_MAIN_WINDOW_ALT)
            OnShowMainWindow();
    });
    connect(m_services.singleInstance.get(), &platform::ui::SingleInstance::ShowRequested, this, [this] {
        // Until AcceptShowRequests, a request is only remembered. Being a bool, several requests
        // made during start-up fold into one.
        if (m_acceptShowRequests)
            OnShowMainWindow();
        else
            m_showRequestPending = true;
    });
    // The handler's lambda captures this, which is why the destructor clears it again.
    m_services.sessionEnd->SetQueryHandler([this] { return OnQueryEndSession(); });
    connect(m_services.sessionEnd.get(), &platform::ui::SessionEnd::Ending, this, [this] {
        // Finished is emitted here only when the close steps have already run, for example after
        // OnQueryEndSession let the session end.
        if (m_closed)
            emit Finished();
    });
    connect(m_pTaskView, &CQuarrowView::NewTaskStarted, this, &CMainFrame::UpdateCommandStates);
    connect(m_pTaskView, &CQuarrowView::CommandStatesChanged, this, &CMainFrame::UpdateCommandStates);

    // F1 in every window of the program, the dialogs included, shows the window's help topic.
    new platform::ui::HelpKey(*m_services.help, QString::fromLatin1(help_topics::kContents), this);

    connect(m_clockTimer, &QTimer::timeout, this, &CMainFrame::OnTimer);
    m_clockTimer->start(1000);
    // Called once at once so the clock pane is filled before the first tick, a second later.
    OnTimer();
}

CMainFrame::~CMainFrame() {
    // Clears the query handler, whose lambda captures this, so the session-end service cannot call
    // into the destroyed window.
    m_services.sessionEnd->SetQueryHandler({});
}

void CMainFrame::StartHidden() {
    HideToTray();
}

void CMainFrame::StartShown() {
    m_show.MarkVisible();
    BringToFront();
}

void CMainFrame::SaveDataFilesOnClose() {
    m_saveDataFilesOnClose = true;
}

void CMainFrame::RegisterHotKey() {
    // Unregisters first, so a later call after an options change replaces the key. When the
    // options give no key, none stays registered.
    m_services.hotKey->Unregister(cmd::IDHK_SHOW_MAIN_WINDOW);
    if (const auto key = HotKeyOfOptions(GetSystemOptions()))
        m_services.hotKey->Register(cmd::IDHK_SHOW_MAIN_WINDOW, *key);
}

void CMainFrame::AcceptShowRequests() {
    m_acceptShowRequests = true;
    // std::exchange clears the flag while reading it, so a pending request is carried out only
    // once.
    if (std::exchange(m_showRequestPending, false))
        OnShowMainWindow();
}

void CMainFrame::HideToTray() {
    hide();
    FillTrayMenu();
    // The tray icon is shown before m_show is marked hidden, so the window never counts as hidden
    // without its icon.
    m_services.tray->Show(AppIcon(), texts::AppText(texts::kMainTitle));
    m_services.tray->ShowBalloon(texts::AppText(texts::kMainTitle), texts::AppText(texts::kTrayBalloon));
    m_show.MarkHidden();
}

void CMainFrame::ShowFromTray() {
    // showNormal also undoes a minimised or maximised state; the tray icon goes away as the window
    // comes back.
    showNormal();
    m_services.tray->Hide();
}

void CMainFrame::BringToFront() {
    // Only a minimised window is restored; a maximised one stays maximised, and show() is enough
    // for one that is merely hidden.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void CMainFrame::OnShowMainWindow() {
    m_show.OnShowRequest();
}

void CMainFrame::OnShow() {
    m_show.OnTrayClickOrShowCommand();
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Minimised while shown: hidden into the tray. Without a tray the window stays minimised.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_show.IsVisible() &&
        m_services.tray->IsAvailable() && !m_closed) {
        // After the state change has finished (whoever minimised may still show the window).
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Checked again when the queued call runs: the window may have been restored or
                // hidden in the meantime.
                if (!isMinimized() || !m_show.IsVisible())
                    return;
                // Clears the minimised flag before hiding, so the window is not still minimised
                // when it comes back from the tray.
                setWindowState(windowState() & ~Qt::WindowMinimized);
                HideToTray();
            },
            Qt::QueuedConnection);
    }
}

void CMainFrame::OnTimer() {
    // The options are read on every tick, so a changed date or time format shows within a second.
    m_clock->setText(ClockText(GetSystemOptions()));
    UpdateShutdownInhibitor();
}

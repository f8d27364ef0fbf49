#include "app/CMainFrame.h"

#include "dialogs/CServerManagerDlg.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/RunSystemOptions.h"

#include "app/AppIcons.h"
#include "app/AppTexts.h"
#include "app/CAboutDlg.h"
#include "app/CQuarrowView.h"
#include "app/CServiceDlg.h"
#include "app/CUserLoginDlg.h"
#include "app/CommandIds.h"
#include "app/FrameRules.h"
#include "app/KeepTaskListAtQuit.h"
#include "app/LoginCheck.h"
#include "app/MainWindowSize.h"
#include "app/TaskCommandRules.h"
#include "app/TaskListState.h"
#include "app/UnsavedTaskList.h"
#include "dialogs/SaveDataFileOrSay.h"
#include "engine/CTaskServer.h"
#include "engine/SharedTaskListEdit.h"
#include "engine/TaskServerTaskList.h"
#include "model/FormatDateTime.h"
#include "model/Globals.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskListFileFormat.h"
#include "platform/Clock.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/HelpKey.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>

using platform::ui::DesktopServices;

namespace {

// Wide enough for the longest clock text of every date and time format.
constexpr const char* kClockSample = " Sun, Jan 01, 2007 00:00:00 A.M ";
// The height the window first opens with: a dozen task rows below the menus and the tool bar.
constexpr int kOpeningHeight = 480;

QString ClockText(const SSystemOptions& options) {
    const platform::DateTime now = platform::Clock::Now();
    const bool valid = now.IsValid();
    return QString::fromStdString(
        FormatDateTime(valid ? now.Year() : -1, valid ? now.Month() : -1, valid ? now.Day() : -1,
                       valid ? now.Hour() : -1, valid ? now.Minute() : -1, valid ? now.Second() : -1,
                       valid ? now.DayOfWeek() : -1, options.DATE_FORMAT, options.TIME_FORMAT, true));
}

} // namespace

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
    m_openedSize = MainWindowSize(m_rememberedSize, QSize(m_pTaskView->ColumnsWidth(), kOpeningHeight),
                                  screen ? screen->availableGeometry().size() : QSize());
    resize(m_openedSize);
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    FillTrayMenu();
    m_services.tray->SetMenu(m_trayMenu);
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
        if (m_acceptShowRequests)
            OnShowMainWindow();
        else
            m_showRequestPending = true;
    });
    m_services.sessionEnd->SetQueryHandler([this] { return OnQueryEndSession(); });
    connect(m_services.sessionEnd.get(), &platform::ui::SessionEnd::Ending, this, [this] {
        if (m_closed)
            emit Finished();
    });
    connect(m_pTaskView, &CQuarrowView::NewTaskStarted, this, &CMainFrame::UpdateCommandStates);
    connect(m_pTaskView, &CQuarrowView::CommandStatesChanged, this, &CMainFrame::UpdateCommandStates);

    // F1 in every window of the program, the dialogs included, shows the window's help topic.
    new platform::ui::HelpKey(*m_services.help, QString::fromLatin1(help_topics::kContents), this);

    connect(m_clockTimer, &QTimer::timeout, this, &CMainFrame::OnTimer);
    m_clockTimer->start(1000);
    OnTimer();
}

CMainFrame::~CMainFrame() {
    m_services.sessionEnd->SetQueryHandler({});
}

QAction* CMainFrame::Action(int id) const {
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

QAction* CMainFrame::MakeAction(int id, const QString& text, const QKeySequence& key, const char* icon) {
    if (QAction* existing = Action(id))
        return existing;
    auto* action = new QAction(text, this);
    action->setObjectName(platform::ui::ControlName(id));
    action->setData(id);
    if (!key.isEmpty())
        action->setShortcut(key);
    if (icon)
        action->setIcon(CommandIcon(icon));
    addAction(action); // the keys work while the menus are closed
    m_actions[id] = action;
    return action;
}

void CMainFrame::BuildMenus() {
    using namespace cmd;
    QMenu* task = menuBar()->addMenu(tr("&Task"));
    task->addAction(MakeAction(ID_TASK_NEW, tr("&New Task..."), QKeySequence(Qt::CTRL | Qt::Key_N), "new"));
    task->addAction(MakeAction(ID_TASK_EDIT, tr("&Edit Task..."), {}, "edit"));
    task->addAction(
        MakeAction(ID_TASK_DELETE, tr("&Delete Task(s)"), QKeySequence(Qt::Key_Delete), "delete"));
    task->addAction(MakeAction(ID_TASK_DELETE_ALL, tr("Delete All")));
    task->addAction(MakeAction(ID_TASK_COPY, tr("Copy Task(s)")));
    task->addAction(MakeAction(ID_TASK_RENAME, tr("Rena&me Task"), QKeySequence(Qt::Key_F2)));
    task->addSeparator();
    task->addAction(MakeAction(ID_TASK_CREATE_RESTORE, tr("Create &Restore...")));
    task->addSeparator();
    task->addAction(MakeAction(ID_TASK_BACKUP_LIST, tr("&Backup List..."), {}, "backuplist"));
    task->addAction(MakeAction(ID_TASK_VIEW_LOG, tr("View Lo&g..."), {}, "viewlog"));
    task->addAction(MakeAction(ID_TASK_PROPERTIES, tr("Pr&operties..."), {}, "properties"));
    task->addSeparator();
    task->addAction(MakeAction(ID_TASK_SAVE_AS, tr("Save &As..."), QKeySequence(Qt::CTRL | Qt::Key_S)));
    task->addAction(MakeAction(ID_TASK_LOAD_FROM, tr("Load &From..."), QKeySequence(Qt::CTRL | Qt::Key_L)));
    task->addSeparator();
    task->addAction(MakeAction(ID_APP_EXIT, tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q)));

    QMenu* run = menuBar()->addMenu(tr("&Run"));
    run->addAction(MakeAction(ID_RUN_START, tr("&Start"), {}, "start"));
    run->addAction(MakeAction(ID_RUN_STOP, tr("Sto&p"), {}, "stop"));
    run->addAction(MakeAction(ID_RUN_IMMEDIATELY, tr("Run &Immediately"), QKeySequence(Qt::Key_F5), "run"));
    run->addSeparator();
    run->addAction(MakeAction(ID_RUN_START_ALL, tr("Star&t All")));
    run->addAction(MakeAction(ID_RUN_STOP_ALL, tr("Stop A&ll")));
    run->addSeparator();
    run->addAction(MakeAction(ID_RUN_SELECT_ALL, tr("Sele&ct All"), QKeySequence(Qt::CTRL | Qt::Key_A)));

    QMenu* tools = menuBar()->addMenu(tr("Too&ls"));
    tools->addAction(MakeAction(ID_TOOLS_MYSQL_SERVERS, tr("&MySQL Servers...")));
    tools->addSeparator();
    tools->addAction(MakeAction(ID_TOOLS_SERVICE, tr("&Service...")));
    tools->addSeparator();
    tools->addAction(
        MakeAction(ID_TOOLS_OPTIONS, tr("&Options..."), QKeySequence(Qt::CTRL | Qt::Key_O), "options"));

    m_viewMenu = menuBar()->addMenu(tr("&View"));
    m_viewMenu->addAction(MakeAction(ID_VIEW_LARGE_ICONS, tr("Lar&ge Icons")));
    m_viewMenu->addAction(MakeAction(ID_VIEW_SMALL_ICONS, tr("&Small Icons")));
    m_viewMenu->addAction(MakeAction(ID_VIEW_LIST, tr("&List")));
    m_viewMenu->addAction(MakeAction(ID_VIEW_DETAILS, tr("&Details")));
    MakeAction(ID_VIEW_NEXT_STYLE, tr("Next List Style"), {}, "liststyle");

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(MakeAction(ID_HELP_CONTENTS, tr("&Help Topics"), QKeySequence(Qt::Key_F1)));
    help->addSeparator();
    help->addAction(MakeAction(ID_APP_ABOUT, tr("&About...")));
    MakeAction(ID_TRAY_SHOW, tr("Sho&w"));

    ConnectTaskCommands();
    BuildTaskPopup();
    connect(Action(ID_APP_EXIT), &QAction::triggered, this, &QWidget::close);
    connect(Action(ID_TOOLS_SERVICE), &QAction::triggered, this, &CMainFrame::OnServiceControl);
    connect(Action(ID_TOOLS_OPTIONS), &QAction::triggered, this, [this] { OnOptions(); });
    connect(Action(ID_TOOLS_MYSQL_SERVERS), &QAction::triggered, this,
            [this] { RunServerManager(this, m_services.help.get()); });
    connect(Action(ID_TRAY_SHOW), &QAction::triggered, this, &CMainFrame::OnShow);
    connect(Action(ID_HELP_CONTENTS), &QAction::triggered, this,
            [this] { m_services.help->ShowTopic(QString::fromLatin1(help_topics::kContents)); });
    connect(Action(ID_APP_ABOUT), &QAction::triggered, this, &CMainFrame::OnAppAbout);
}

void CMainFrame::ConnectTaskCommands() {
    using namespace cmd;
    CQuarrowView* view = m_pTaskView;
    const std::pair<int, std::function<void()>> handlers[] = {
        {ID_TASK_NEW, [view] { view->OnNewTask(); }},
        {ID_TASK_EDIT, [view] { view->OnEditTask(); }},
        {ID_TASK_DELETE, [view] { view->OnDeleteTasks(); }},
        {ID_TASK_DELETE_ALL, [view] { view->OnDeleteAllTasks(); }},
        {ID_TASK_COPY, [view] { view->OnCopyTasks(); }},
        {ID_TASK_RENAME, [view] { view->OnRenameTask(); }},
        {ID_TASK_CREATE_RESTORE, [view] { view->OnCreateRestoreTask(); }},
        {ID_TASK_BACKUP_LIST, [this, view] { view->OnBackupList(m_services.opener.get()); }},
        {ID_TASK_VIEW_LOG, [view] { view->OnViewLog(); }},
        {ID_TASK_PROPERTIES, [view] { view->OnTaskProperties(); }},
        {ID_TASK_SAVE_AS, [view] { view->OnSaveTaskListAs(); }},
        {ID_TASK_LOAD_FROM, [view] { view->OnLoadTaskListFrom(); }},
        {ID_RUN_START, [view] { view->OnStartTasks(); }},
        {ID_RUN_STOP, [view] { view->OnStopTasks(); }},
        {ID_RUN_IMMEDIATELY, [view] { view->OnRunImmediately(); }},
        {ID_RUN_START_ALL, [view] { view->OnStartAllTasks(); }},
        {ID_RUN_STOP_ALL, [view] { view->OnStopAllTasks(); }},
        {ID_RUN_SELECT_ALL, [view] { view->OnSelectAllTasks(); }},
    };
    for (const auto& [id, handler] : handlers)
        connect(Action(id), &QAction::triggered, m_pTaskView, [this, run = handler] {
            run();
            UpdateCommandStates();
        });
    for (int id : {ID_VIEW_LARGE_ICONS, ID_VIEW_SMALL_ICONS, ID_VIEW_LIST, ID_VIEW_DETAILS}) {
        Action(id)->setCheckable(true);
        connect(Action(id), &QAction::triggered, this, [this, id] {
            m_pTaskView->SetViewStyle(ViewStyleOfCommand(id));
            UpdateCommandStates();
        });
    }
    connect(Action(ID_VIEW_NEXT_STYLE), &QAction::triggered, this, [this] {
        m_pTaskView->SetViewStyle(NextViewStyle(m_pTaskView->ViewStyle()));
        UpdateCommandStates();
    });
}

void CMainFrame::BuildTaskPopup() {
    using namespace cmd;
    // The menu of a right click on the task list.
    auto* popup = new QMenu(tr("&Task"), this);
    popup->setObjectName(QStringLiteral("taskPopup"));
    for (int id : {ID_TASK_NEW,
                   ID_TASK_EDIT,
                   ID_TASK_DELETE,
                   ID_TASK_DELETE_ALL,
                   ID_TASK_COPY,
                   ID_TASK_RENAME,
                   0,
                   ID_TASK_CREATE_RESTORE,
                   0,
                   ID_TASK_BACKUP_LIST,
                   0,
                   ID_RUN_START,
                   ID_RUN_STOP,
                   ID_RUN_IMMEDIATELY,
                   ID_RUN_START_ALL,
                   ID_RUN_STOP_ALL,
                   0,
                   ID_RUN_SELECT_ALL,
                   0,
                   ID_TASK_VIEW_LOG,
                   0,
                   ID_TASK_SAVE_AS,
                   ID_TASK_LOAD_FROM,
                   0,
                   -1,
                   0,
                   ID_TASK_PROPERTIES}) {
        if (id == 0)
            popup->addSeparator();
        else if (id == -1)
            popup->addMenu(m_viewMenu);
        else
            popup->addAction(Action(id));
    }
    m_pTaskView->SetContextMenu(popup);
}

void CMainFrame::BuildToolBar() {
    using namespace cmd;
    QToolBar* bar = addToolBar(tr("Dorvane"));
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setIconSize(QSize(32, 32));
    bar->setMovable(false);
    for (int id :
         {ID_TASK_NEW, ID_TASK_EDIT, ID_TASK_DELETE, ID_TASK_PROPERTIES, 0, ID_TASK_BACKUP_LIST, 0,
          ID_RUN_START, ID_RUN_STOP, ID_RUN_IMMEDIATELY, 0, ID_TASK_VIEW_LOG, 0, ID_TOOLS_OPTIONS, 0}) {
        if (id == 0)
            bar->addSeparator();
        else
            bar->addAction(Action(id));
    }
    m_styleButton = new QToolButton(bar);
    m_styleButton->setObjectName(platform::ui::ControlName(ID_VIEW_NEXT_STYLE));
    m_styleButton->setDefaultAction(Action(ID_VIEW_NEXT_STYLE));
    m_styleButton->setMenu(m_viewMenu);
    m_styleButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_styleButton->setIconSize(bar->iconSize());
    bar->addWidget(m_styleButton);
}

void CMainFrame::BuildStatusBar() {
    m_clock = platform::ui::WithControlId(new QLabel(this), cmd::ID_INDICATOR_CLOCK);
    m_clock->setAlignment(Qt::AlignCenter);
    m_clock->setMinimumWidth(m_clock->fontMetrics().horizontalAdvance(QString::fromLatin1(kClockSample)));
    statusBar()->addPermanentWidget(m_clock);
    // A pane rather than a message: a menu's tips replace a message for good, but only cover a pane
    // while they are shown.
    auto* ready = new QLabel(tr("Ready"), this);
    ready->setObjectName(QStringLiteral("readyPane"));
    statusBar()->addWidget(ready, 1);
}

void CMainFrame::FillTrayMenu() {
    m_trayMenu->clear();
    m_trayMenu->addAction(Action(cmd::ID_TRAY_SHOW));
    m_trayMenu->setDefaultAction(Action(cmd::ID_TRAY_SHOW));
    // With a login configured, the tray offers only Show, so nothing passes the login.
    if (!IsLoginConfigured(GetSystemOptions())) {
        m_trayMenu->addSeparator();
        m_trayMenu->addAction(Action(cmd::ID_TOOLS_OPTIONS));
        m_trayMenu->addSeparator();
        m_trayMenu->addAction(Action(cmd::ID_APP_EXIT));
    }
}

void CMainFrame::UpdateCommandStates() {
    const STaskCommandState state = m_pTaskView->CommandState();
    for (const auto& [id, action] : m_actions) {
        action->setEnabled(IsTaskCommand(id) ? IsTaskCommandEnabled(id, state)
                                             : IsFrameCommandEnabled(id, state.stopWaiting));
        if (const int style = ViewStyleOfCommand(id); style >= 0)
            action->setChecked(style == m_pTaskView->ViewStyle());
    }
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
    m_services.hotKey->Unregister(cmd::IDHK_SHOW_MAIN_WINDOW);
    if (const auto key = HotKeyOfOptions(GetSystemOptions()))
        m_services.hotKey->Register(cmd::IDHK_SHOW_MAIN_WINDOW, *key);
}

void CMainFrame::AcceptShowRequests() {
    m_acceptShowRequests = true;
    if (std::exchange(m_showRequestPending, false))
        OnShowMainWindow();
}

void CMainFrame::HideToTray() {
    hide();
    FillTrayMenu();
    m_services.tray->Show(AppIcon(), texts::AppText(texts::kMainTitle));
    m_services.tray->ShowBalloon(texts::AppText(texts::kMainTitle), texts::AppText(texts::kTrayBalloon));
    m_show.MarkHidden();
}

void CMainFrame::ShowFromTray() {
    showNormal();
    m_services.tray->Hide();
}

void CMainFrame::BringToFront() {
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
                if (!isMinimized() || !m_show.IsVisible())
                    return;
                setWindowState(windowState() & ~Qt::WindowMinimized);
                HideToTray();
            },
            Qt::QueuedConnection);
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (m_closed) {
        event->accept();
        return;
    }
    QWidget* over = isVisible() ? this : nullptr;
    const int answer =
        platform::ui::MessageBox(over, CloseQuestion(!TasksRunHere()), platform::ui::MessageIcon::Question,
                                 platform::ui::MessageButtons::YesNo);
    if (answer != platform::ui::IDYES) {
        event->ignore();
        return;
    }
    // The task list is made safe while every task still runs: one the data folder, or the folder a
    // "Work for" switch of this run took it into, does not take is kept as the user chooses, and
    // Cancel goes back to the program with nothing stopped. A SIGTERM or a session end that came
    // meanwhile has run the close steps already. The tasks of all users edited here were saved at
    // each change.
    const TaskListsAtQuit kept = m_saveDataFilesOnClose && g_bServiceRunning == 0 && !IsSharedTaskListEdited()
                                     ? KeepTaskListsAtQuit(over, m_taskListAlong, [this] { return m_closed; })
                                     : TaskListsAtQuit{};
    if (m_closed) {
        event->accept();
        return;
    }
    if (kept.inDataFolder == TaskListAtQuit::Stay || kept.along == TaskListAtQuit::Stay) {
        event->ignore();
        return;
    }
    // A run the server holds is waited for beside the window, with Cancel offered.
    m_pTaskView->WaitForTasksToStop(CQuarrowView::AllTaskIndexes());
    // Saved again once every task has stopped; when that fails, the file holds the tasks as they
    // were a moment ago. A list the user kept elsewhere or let go is not spoken of again.
    if (!m_closed && !RunCloseSteps(StopCause::User, std::chrono::milliseconds::zero()) &&
        kept.inDataFolder == TaskListAtQuit::Saved)
        platform::ui::MessageBox(
            over,
            tr("Failed to save the task list %1 again after the tasks stopped! It holds the tasks as they "
               "were when you chose to quit.")
                .arg(QString::fromStdString(TaskListFilePath())),
            platform::ui::MessageIcon::Stop);
    if (!m_takenAlongSaved && kept.along == TaskListAtQuit::Saved)
        platform::ui::MessageBox(
            over,
            tr("Failed to save the task list into %1, which Dorvane works in from its next start! The "
               "tasks made or changed since Work For was changed are in %2.")
                .arg(QString::fromStdString(m_taskListAlong.DataFolder()),
                     QString::fromStdString(g_strDataFolder)),
            platform::ui::MessageIcon::Stop);
    event->accept();
    emit Finished();
}

bool CMainFrame::RunCloseSteps(StopCause cause, std::chrono::milliseconds stopWait) {
    m_clockTimer->stop();
    if (const std::optional<QSize> kept = SizeToRemember(
            m_rememberedSize, m_openedSize, normalGeometry().isValid() ? normalGeometry().size() : size()))
        RememberMainWindowSize(*kept);
    m_services.hotKey->Unregister(cmd::IDHK_SHOW_MAIN_WINDOW);
    if (m_saveDataFilesOnClose)
        SaveSystemOptions();
    // The task list is saved once no worker touches a task any more, so a run the close cut is
    // saved as stopped (with the lines its stop wrote), never as running.
    g_TaskServer.StopAllThreads(cause, stopWait);
    const bool writes = m_saveDataFilesOnClose && g_bServiceRunning == 0;
    // The tasks of all users edited here were saved at each change.
    const bool saved = !writes || IsSharedTaskListEdited() || TaskListSafeInDataFolder();
    // Ended by the system (a log-out), the program asks nothing: what the data folder did not take
    // goes into a file of the account's own.
    if (!saved && cause == StopCause::System)
        KeepUnsavedTaskList();
    // The tasks made or changed since a switch of "Work for" go along into the folder the next
    // start uses.
    m_takenAlongSaved = !writes || m_taskListAlong.Save();
    g_TaskServer.RemoveAllTasks();
    m_services.tray->Hide();
    m_services.sessionEnd->Release();
    m_closed = true;
    return saved;
}

bool CMainFrame::OnQueryEndSession() {
    if (m_closed)
        return true;
    if (ShouldHoldShutdown(GetSystemOptions(), HasRunningTask()))
        return false;
    RunCloseSteps(StopCause::System, CTaskServer::kStopWait);
    return true;
}

void CMainFrame::OnTerminate() {
    if (!m_closed)
        RunCloseSteps(StopCause::System, CTaskServer::kStopWait);
    // Every dialog open at this moment (a start-up question, the login, the task type chooser, a
    // wizard and a box it shows) ends unanswered, without asking anything more.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->done(QDialog::Rejected);
    emit Finished();
}

void CMainFrame::OnTimer() {
    m_clock->setText(ClockText(GetSystemOptions()));
    UpdateShutdownInhibitor();
}

void CMainFrame::UpdateShutdownInhibitor() {
    platform::ui::SessionEnd& session = *m_services.sessionEnd;
    const bool hold = ShouldHoldShutdown(GetSystemOptions(), HasRunningTask());
    if (hold && !session.IsInhibited())
        session.Inhibit(texts::AppText(texts::kShutdownInhibitReason));
    else if (!hold && session.IsInhibited())
        session.Release();
}

void CMainFrame::OnServiceControl() {
    CServiceDlg dialog(*m_services.service, TasksRunHere(),
                       QString::fromStdString(g_strProgramFolder + "dvnsvc"), this);
    platform::ui::RunModal(dialog);
}

void CMainFrame::OnOptions() {
    if (const std::optional<std::string> along = RunSystemOptions(this, m_services).taskListAlongTo)
        m_taskListAlong.Note(*along);
}

void CMainFrame::OnAppAbout() {
    CAboutDlg dialog(*m_services.help, this);
    platform::ui::RunModal(dialog);
}

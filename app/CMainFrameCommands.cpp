// The commands of the main window: their actions, the menus, the task list's popup menu, the
// tool bar, the status bar, the tray menu, which commands are enabled, and the commands of the Tools
// and Help menus that open a window.

#include "app/CMainFrame.h"

#include "app/AppIcons.h"
#include "app/CAboutDlg.h"
#include "app/CQuarrowView.h"
#include "app/CServiceDlg.h"
#include "app/CommandIds.h"
#include "app/FrameRules.h"
#include "app/LoginCheck.h"
#include "app/TaskCommandRules.h"
#include "dialogs/CServerManagerDlg.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/RunSystemOptions.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <utility>

namespace {

// Wide enough for the longest clock text of every date and time format.
constexpr const char* kClockSample = " Sun, Jan 01, 2007 00:00:00 A.M ";

} // namespace

// Looks up the map MakeAction fills. The callers that use the result unchecked (connect,
// addAction) rely on every id having been made in BuildMenus first.
QAction* CMainFrame::Action(int id) const {
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

// An id made twice returns the first action unchanged, and the second call's text, key and icon
// are dropped. The object name from ControlName and the id stored in the data tie the action to
// its command id.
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

// Makes every action while filling the Task, Run, Tools, View and Help menus. The task
// connections, the popup and the handlers below come after, since they need Action to find each id
// and need m_viewMenu set.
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
    // Next List Style goes into no menu; the tool bar's style button is what offers it.
    MakeAction(ID_VIEW_NEXT_STYLE, tr("Next List Style"), {}, "liststyle");

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(MakeAction(ID_HELP_CONTENTS, tr("&Help Topics"), QKeySequence(Qt::Key_F1)));
    help->addSeparator();
    help->addAction(MakeAction(ID_APP_ABOUT, tr("&About...")));
    // Show is in no menu bar menu either; the tray menu and OnShow use it.
    MakeAction(ID_TRAY_SHOW, tr("Sho&w"));

    ConnectTaskCommands();
    BuildTaskPopup();
    // Exit only closes the window, so quitting goes through closeEvent with its question and close
    // steps.
    connect(Action(ID_APP_EXIT), &QAction::triggered, this, &QWidget::close);
    connect(Action(ID_TOOLS_SERVICE), &QAction::triggered, this, &CMainFrame::OnServiceControl);
    connect(Action(ID_TOOLS_OPTIONS), &QAction::triggered, this, [this] { OnOptions(); });
    connect(Action(ID_TOOLS_MYSQL_SERVERS), &QAction::triggered, this,
            [this] { RunServerManager(this, m_services.help.get()); });
    connect(Action(ID_HELP_CONTENTS), &QAction::triggered, this,
            [this] { m_services.help->ShowTopic(QString::fromLatin1(help_topics::kContents)); });
    connect(Action(ID_APP_ABOUT), &QAction::triggered, this, &CMainFrame::OnAppAbout);
}

void CMainFrame::ConnectTaskCommands() {
    using namespace cmd;
    CQuarrowView* view = m_pTaskView;
    // Each id's handler calls the task view directly. The table is copied into each connection, so
    // it does not need to outlive this function.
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
        // The checked state is set again by UpdateCommandStates from the view's actual style, not
        // left to the click.
        Action(id)->setCheckable(true);
        connect(Action(id), &QAction::triggered, this, [this, id] {
            m_pTaskView->SetViewStyle(ViewStyleOfCommand(id));
            UpdateCommandStates();
        });
    }
    // Moves from the view's current style to the one NextViewStyle gives, then updates the checks
    // of the four style actions.
    connect(Action(ID_VIEW_NEXT_STYLE), &QAction::triggered, this, [this] {
        m_pTaskView->SetViewStyle(NextViewStyle(m_pTaskView->ViewStyle()));
        UpdateCommandStates();
    });
}

// In the list below, 0 adds a separator, -1 adds the View menu, and any other id adds that
// command's action. They are the menu bar's own actions, so enabling and checking apply to both at
// once.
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
    // The menu's parent is the window, so the window deletes it; the task view only uses it.
    m_pTaskView->SetContextMenu(popup);
}

void CMainFrame::BuildToolBar() {
    using namespace cmd;
    QToolBar* bar = addToolBar(tr("Dorvane"));
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setIconSize(QSize(32, 32));
    bar->setMovable(false);
    // The same convention: 0 is a separator. The trailing separator sets the style button apart.
    for (int id :
         {ID_TASK_NEW, ID_TASK_EDIT, ID_TASK_DELETE, ID_TASK_PROPERTIES, 0, ID_TASK_BACKUP_LIST, 0,
          ID_RUN_START, ID_RUN_STOP, ID_RUN_IMMEDIATELY, 0, ID_TASK_VIEW_LOG, 0, ID_TOOLS_OPTIONS, 0}) {
        if (id == 0)
            bar->addSeparator();
        else
            bar->addAction(Action(id));
    }
    // A split button: its main part triggers Next List Style, and its arrow opens the View menu.
    // Its icon size follows the bar's 32 px.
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
    // The minimum width is measured on kClockSample so the pane keeps its width as the clock text
    // changes each second.
    m_clock->setMinimumWidth(m_clock->fontMetrics().horizontalAdvance(QString::fromLatin1(kClockSample)));
    statusBar()->addPermanentWidget(m_clock);
    // A pane rather than a message: a menu's tips replace a message for good, but only cover a pane
    // while they are shown.
    auto* ready = new QLabel(tr("Ready"), this);
    ready->setObjectName(QStringLiteral("readyPane"));
    statusBar()->addWidget(ready, 1);
}

void CMainFrame::FillTrayMenu() {
    // clear() removes the entries; the actions belong to the window, so they survive and are added
    // again. This runs at construction, before each opening of the menu and on every hide into the
    // tray.
    m_trayMenu->clear();
    m_trayMenu->addAction(Action(cmd::ID_TRAY_SHOW));
    m_trayMenu->setDefaultAction(Action(cmd::ID_TRAY_SHOW));
    // With a login configured, the tray offers only Show, so nothing passes the login.
    if (!IsLoginConfigured(GetSystemOptions())) {
        m_trayMenu->addSeparator();
        // Options and Exit are offered only while no login is configured, so the tray cannot be
        // used to get past the login.
        m_trayMenu->addAction(Action(cmd::ID_TOOLS_OPTIONS));
        m_trayMenu->addSeparator();
        m_trayMenu->addAction(Action(cmd::ID_APP_EXIT));
    }
}

void CMainFrame::UpdateCommandStates() {
    const STaskCommandState state = m_pTaskView->CommandState();
    for (const auto& [id, action] : m_actions) {
        // Task commands are judged on the task view's whole command state. Every other command is
        // judged only on whether a stop is being waited for.
        action->setEnabled(IsTaskCommand(id) ? IsTaskCommandEnabled(id, state)
                                             : IsFrameCommandEnabled(id, state.stopWaiting));
        // ViewStyleOfCommand gives a negative value for ids that are not view styles, so only the
        // four style actions get a check mark: the one matching the view's current style.
        if (const int style = ViewStyleOfCommand(id); style >= 0)
            action->setChecked(style == m_pTaskView->ViewStyle());
    }
}

void CMainFrame::OnServiceControl() {
    // The service dialog gets whether tasks run in this program and the path of "dvnsvc". That
    // path is g_strProgramFolder with the name appended directly, so the folder string has to end
    // with a separator.
    CServiceDlg dialog(*m_services.service, TasksRunHere(),
                       QString::fromStdString(g_strProgramFolder + "dvnsvc"), this);
    platform::ui::RunModal(dialog);
}

void CMainFrame::OnOptions() {
    // The callback reports m_closed, so the options dialog can tell that the close steps ran
    // (SIGTERM or a session end) while it was open.
    const OptionsOutcome outcome = RunSystemOptions(this, m_services, [this] { return m_closed; });
    // Only when the options switched "Work for": the target folder and what was left behind are
    // noted, so the close steps save the task list into that folder.
    if (outcome.taskListAlongTo)
        m_taskListAlong.Note(*outcome.taskListAlongTo, outcome.taskListLeft);
}

void CMainFrame::OnAppAbout() {
    // The dialog keeps the help viewer by reference. The viewer is owned by m_services, which
    // outlives this modal run.
    CAboutDlg dialog(*m_services.help, this);
    platform::ui::RunModal(dialog);
}

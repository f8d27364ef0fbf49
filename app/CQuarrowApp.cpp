#include "app/CQuarrowApp.h"

#include "app/AppTexts.h"
#include "app/CAskAutoRunDlg.h"
#include "app/CMainFrame.h"
#include "app/CQuarrowView.h"
#include "app/CSplashDlg.h"
#include "app/CUserLoginDlg.h"
#include "app/DesktopStartVoice.h"
#include "app/FrameRules.h"
#include "app/StartupFolders.h"
#include "app/TaskListState.h"
#include "app/TerminationSignal.h"
#include "app/UnsavedTaskList.h"
#include "dialogs/ServiceRunsTasksTexts.h"
#include "engine/CTaskServer.h"
#include "engine/RunnerStart.h"
#include "engine/SharedTaskListEdit.h"
#include "engine/StuckWorkers.h"
#include "model/AppFolders.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/SharedSettingsEdit.h"
#include "platform/ServiceAccount.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitForWork.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <chrono>

using namespace platform::ui;

namespace {

// Why the program started as root only shows the tasks, and how they run.
QString RootShowsOnlyText() {
    const QString account = QString::fromLatin1(platform::kServiceAccountName);
    return QCoreApplication::translate(
               "CQuarrowApp",
               "Dorvane runs no task as root: it shows the tasks of %1 and runs none of them.\n\n"
               "The service runs the tasks of %3 as the account %2: start it at the menu "
               "Tools->Service, or with \"systemctl enable --now dvnsvc\". To change the tasks, start "
               "Dorvane as a member of the group %2.")
        .arg(QString::fromStdString(DataFolderPath()), account,
             QString::fromStdString(DataFolderBelow(GetCommonAppDataFolder())));
}

// Why the program only shows the tasks of a data folder another account may write or replace
// (who may, in words), and how it becomes the account's own.
QString OthersMayWriteText(const std::string& words) {
    return QCoreApplication::translate(
               "CQuarrowApp",
               "Dorvane shows the tasks of %1 and runs none of them: %2. Whoever may write its task list "
               "would have Dorvane run tasks with your rights.\n\n"
               "Make the folder, everything in it and the folders above it yours alone to write (chown -R "
               "to your account, chmod -R go-w, no access list naming another account), then start Dorvane "
               "again.")
        .arg(QString::fromStdString(DataFolderPath()), QString::fromStdString(words));
}

} // namespace

CQuarrowApp::CQuarrowApp(DesktopServices& services, uid_t runningAs)
    : m_services(services), m_frame(std::make_unique<CMainFrame>(services)),
      m_termination(std::make_unique<TerminationSignal>()), m_runningAs(runningAs) {
    QObject::connect(m_termination.get(), &TerminationSignal::Received, m_frame.get(),
                     &CMainFrame::OnTerminate);
}

CQuarrowApp::~CQuarrowApp() = default;

bool CQuarrowApp::EndStart(int code) {
    m_exitCode = code;
    g_TaskServer.RemoveAllTasks();
    m_runnerLock.Release();
    EndSharedTaskListEdit();
    EndSharedSettingsEdit();
    m_frame.reset();
    return false;
}

bool CQuarrowApp::Terminated() const {
    return m_frame->IsClosed();
}

std::optional<int> CQuarrowApp::EndedBySignal() const {
    return Terminated() ? std::optional<int>(0) : std::nullopt;
}

std::optional<int> CQuarrowApp::ClaimFirstInstance() {
    // A later start asks the first one to show itself; the first listens from now on, before
    // its splash and login.
    switch (m_services.singleInstance->Claim()) {
    case SingleInstance::Outcome::ShownOther:
        return 0;
    case SingleInstance::Outcome::NoAnswer:
        MessageBox(nullptr, texts::AppText(texts::kNotAnswering), MessageIcon::Stop);
        return 1;
    case SingleInstance::Outcome::First:
        break;
    }
    return std::nullopt;
}

std::optional<int> CQuarrowApp::ShowSplash() {
    // The frame opens at the size it was left at, else wide enough for every column.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_frame->move(screen->availableGeometry().center() - m_frame->rect().center());
    CSplashDlg splash;
    RunModal(splash);
    return EndedBySignal();
}

std::optional<int> CQuarrowApp::SettleFolders() {
    m_folders = StartupFolders::FromSystem();
    g_strProgramFolder = m_folders.program;
    const FolderChoice choice = SettleDataFolder(m_folders, m_runningAs);
    if (!choice.ok) {
        MessageBox(nullptr, NoDataFolderText(m_folders, choice, UnsavedTaskListPath()), MessageIcon::Stop);
        return 1;
    }
    m_allUsers = choice.allUsers;
    if (!choice.notice.isEmpty()) {
        MessageBox(nullptr, choice.notice, MessageIcon::Exclamation);
        if (Terminated())
            return 0;
    }
    ChooseDataFolder(choice.dataFolder);
    return std::nullopt;
}

std::optional<int> CQuarrowApp::StartTaskRunner() {
    SRunnerStart start;
    start.runner = Runner::Desktop;
    start.runningAs = m_runningAs;
    start.serviceRuns = IsServiceRunningTheTasks(m_services.service->Query(), {});
    DesktopStartVoice voice;
    const SStartResult result = StartRunner(start, m_runnerLock, voice);
    // A SIGTERM while the files were read: the program ends as at any other moment of the start.
    if (result.end == StartEnd::Stopped)
        return 0;
    if (result.end != StartEnd::Run && result.end != StartEnd::OnlyShow && result.end != StartEnd::Edit)
        return 1;
    return EndedBySignal();
}

std::optional<int> CQuarrowApp::OfferTasksKeptAside() {
    // Tasks an earlier run could only keep aside are offered before anything shows or runs them; they
    // are the account's own, never offered over the tasks of all users.
    if (!TasksRunHere())
        return std::nullopt;
    OfferUnsavedTaskList(nullptr);
    return EndedBySignal();
}

std::optional<int> CQuarrowApp::ShowTheTasks() {
    // The options show the folder in use, whatever the loaded file says.
    g_SystemOptions.WORK_FOR_USER = m_allUsers ? 1 : 0;
    m_frame->TaskView()->RefreshTaskList();
    // Root writes nothing into a data folder the service account uses, nor anyone into a folder
    // another account may write.
    if (WritesDataFilesAtClose())
        m_frame->SaveDataFilesOnClose();
    m_frame->UpdateCommandStates();
    return std::nullopt;
}

std::optional<int> CQuarrowApp::AskAutoRun() {
    if (!ShouldAskAutoRun(g_SystemOptions, CurrentFolderUse()))
        return std::nullopt;
    CAskAutoRunDlg ask(*m_services.autostart, QString::fromStdString(m_folders.program + "dorvane"));
    RunModal(ask);
    return EndedBySignal();
}

std::optional<int> CQuarrowApp::ShowOrHideWindow() {
    // Hidden in the tray while a task waits; without a tray the window starts shown.
    m_startHidden = HasScheduledTask() && m_services.tray->IsAvailable();
    if (m_startHidden) {
        m_frame->StartHidden();
        return std::nullopt;
    }
    if (!CUserLoginDlg::Ask(nullptr))
        return Terminated() ? 0 : 1;
    m_frame->StartShown();
    return std::nullopt;
}

std::optional<int> CQuarrowApp::StartTasksOrSayWhoRunsThem() {
    switch (CurrentFolderUse()) {
    case FolderUse::RunsTasks:
        if (g_TaskServer.StartAll() == CTaskServer::kSuccess)
            return EndedBySignal();
        MessageBox(nullptr, texts::AppText(texts::kTaskServerFailed), MessageIcon::Stop);
        return 1;
    case FolderUse::ShowsOthersFolder:
        // Nobody runs these tasks: none is shown as run by the service.
        ApplySharedTaskListStatuses();
        m_frame->TaskView()->RefreshTaskList();
        MessageBox(nullptr, OthersMayWriteText(OthersMayWriteWords()), MessageIcon::Exclamation);
        return EndedBySignal();
    case FolderUse::ShowsAsRoot:
    case FolderUse::ShowsServicesTasks:
    case FolderUse::ShowsChangedTasks:
        ApplyShownTaskStatuses();
        m_frame->TaskView()->RefreshTaskList();
        MessageBox(nullptr,
                   CurrentFolderUse() == FolderUse::ShowsAsRoot ? RootShowsOnlyText()
                                                                : texts::AppText(texts::kServiceRunning),
                   MessageIcon::Information);
        return EndedBySignal();
    case FolderUse::EditsAllUsersTasks:
        break;
    }
    ApplySharedTaskListStatuses();
    m_frame->TaskView()->RefreshTaskList();
    MessageBox(nullptr, SharedTasksStartText(), MessageIcon::Information);
    return EndedBySignal();
}

std::optional<int> CQuarrowApp::AcceptCommands() {
    m_frame->RegisterHotKey();
    m_frame->AcceptShowRequests(); // a hidden start shows its login for a request that came meanwhile
    if (!OnlyShowsTasks() && !m_startHidden && g_TaskServer.GetTaskCount() == 0)
        m_frame->TaskView()->OnNewTask();
    // The event loop runs only for a program that goes on: a SIGTERM during that login or the New
    // Task windows ended it already.
    return EndedBySignal();
}

bool CQuarrowApp::InitInstance() {
    using Step = std::optional<int> (CQuarrowApp::*)();
    static constexpr Step kSteps[] = {
        &CQuarrowApp::ClaimFirstInstance,
        &CQuarrowApp::ShowSplash,
        &CQuarrowApp::SettleFolders,
        &CQuarrowApp::StartTaskRunner,
        &CQuarrowApp::OfferTasksKeptAside,
        &CQuarrowApp::ShowTheTasks,
        &CQuarrowApp::AskAutoRun,
        &CQuarrowApp::ShowOrHideWindow,
        &CQuarrowApp::StartTasksOrSayWhoRunsThem,
        &CQuarrowApp::AcceptCommands,
    };
    for (const Step step : kSteps)
        if (const std::optional<int> code = (this->*step)())
            return EndStart(*code);
    return true;
}

int CQuarrowApp::ExitInstance() {
    if (m_frame && !m_frame->IsClosed())
        m_frame->OnTerminate();
    g_TaskServer.RemoveAllTasks();
    // Every worker, a revoked one too, has ended before main returns; one held in a call that
    // nothing cuts short does not keep the program past its end, nor does the work of a window
    // whose wait the stop ended (a server call to a server that never answers).
    const auto cutOff = std::chrono::steady_clock::now() + kStuckWorkerCutOff;
    if (!ShutdownWithinCutOff(g_TaskServer))
        EndWithoutStuckWorkers("dorvane", m_exitCode);
    if (!platform::ui::EndCancelledWorkBy(cutOff))
        EndWithoutStuckWorkers("dorvane", m_exitCode, "the work of a window");
    m_runnerLock.Release();
    EndSharedTaskListEdit();
    EndSharedSettingsEdit();
    m_termination.reset();
    m_frame.reset();
    return m_exitCode;
}

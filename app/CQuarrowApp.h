#pragma once
// The program: start-up (single instance, splash, folders, data files, the folder's use, the
// ask-auto-run question, hidden or shown start with the login, the task server, the hot key, New
// Task on an empty list) and its end.

#include "app/StartupFolders.h"
#include "platform/RunnerLock.h"

#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

class CMainFrame;
class TerminationSignal;

namespace platform::ui {
struct DesktopServices;
}

class CQuarrowApp {
public:
    // Creates the main window (hidden) with its task list. runningAs is the effective user the start
    // decides by (geteuid() in the program): root only shows the tasks and runs none.
    CQuarrowApp(platform::ui::DesktopServices& services, uid_t runningAs);
    ~CQuarrowApp();
    CQuarrowApp(const CQuarrowApp&) = delete;
    CQuarrowApp& operator=(const CQuarrowApp&) = delete;

    // True when the program is to run its event loop; false when the start ended (ExitCode says
    // how).
    bool InitInstance();
    // Cleans up after the event loop (or an ended start); returns the process's exit code.
    int ExitInstance();

    CMainFrame* MainFrame() const { return m_frame.get(); }

private:
    // Ends the start: `code` 0 when nothing went wrong (another instance showed itself, or a
    // SIGTERM came).
    bool EndStart(int code);
    // A SIGTERM came while a start-up window was up: the close steps ran (the window ended
    // unanswered) and the start is to end.
    bool Terminated() const;
    // The steps of the start, in order (InitInstance). Each returns the exit code when the start ends
    // there (0 when nothing went wrong: another instance showed itself, or a SIGTERM came), and
    // nothing when the start goes on.
    std::optional<int> EndedBySignal() const;
    // This is the first instance of the program; a later one asks the first to show itself.
    std::optional<int> ClaimFirstInstance();
    std::optional<int> ShowSplash();
    // The program folder and the data folder, settled (app/StartupFolders.h).
    std::optional<int> SettleFolders();
    // The start of the task runner on the data folder (engine/RunnerStart.h): the runner lock or what
    // the program does instead (model/DataFolderUse.h), then the data files. Ends when the start
    // refuses (it said why).
    std::optional<int> StartTaskRunner();
    // The tasks an earlier run could only keep aside, offered.
    std::optional<int> OfferTasksKeptAside();
    std::optional<int> ShowTheTasks();
    // Whether the program starts with the login, asked once.
    std::optional<int> AskAutoRun();
    // Hidden in the tray, or shown after the login.
    std::optional<int> ShowOrHideWindow();
    // The tasks start running here, or the program says who runs them as it shows them. Ends when
    // the task server cannot start (it said so).
    std::optional<int> StartTasksOrSayWhoRunsThem();
    // The hot key, the show requests of later starts, and New Task on an empty list.
    std::optional<int> AcceptCommands();

    platform::ui::DesktopServices& m_services;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<TerminationSignal> m_termination;
    platform::RunnerLock m_runnerLock;
    uid_t m_runningAs;
    StartupFolders m_folders;
    bool m_allUsers = false;    // the data folder is the one of all users
    bool m_startHidden = false; // the window waits hidden in the tray
    int m_exitCode = 0;
};

#pragma once
// The program: start-up (single instance, splash, folders, data files, service mode, the
// ask-auto-run question, hidden or shown start with the login, the task server, the hot key, New
// Task on an empty list) and its end.

#include "platform/RunnerLock.h"

#include <memory>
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
    // The start of the task runner on the data folder (engine/RunnerStart.h): the runner lock or
    // service mode, then the data files. False when the start ends (it said why).
    bool StartTaskRunner();
    // The tasks start running here, or the program says who runs them as it shows them
    // (model/DataFolderUse.h). False when the task server cannot start (it said so).
    bool StartTasksOrSayWhoRunsThem();

    platform::ui::DesktopServices& m_services;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<TerminationSignal> m_termination;
    platform::RunnerLock m_runnerLock;
    uid_t m_runningAs;
    int m_exitCode = 0;
};

#pragma once
// The program's main window: menu, toolbar and status-bar clock around the task list; it waits
// hidden in the notification area while tasks wait, comes back on a tray click, the Show command,
// the hot key or a later program start (asking for the login when one is configured), and ends
// the program in order when it is closed, when the desktop session ends or on SIGTERM.
// The window's commands (their actions, the menus, and the windows the Tools and Help commands
// open) and its close with the close steps are each defined in a source file of their own beside
// this header's; the window's own source builds the commands, and they call nothing of it.

#include "app/ShowSequence.h"
#include "dialogs/WorkForTaskListAlong.h"
#include "engine/RunStopLines.h"

#include <QMainWindow>
#include <QSize>

#include <chrono>
#include <map>
#include <optional>

class CQuarrowView;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;

namespace platform::ui {
struct DesktopServices;
}

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(platform::ui::DesktopServices& services, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CQuarrowView* TaskView() const { return m_pTaskView; }
    // The command's action (menu, toolbar, tray and keys share it); null for an unknown id.
    QAction* Action(int id) const;
    QLabel* ClockPane() const { return m_clock; }
    QToolButton* StyleButton() const { return m_styleButton; }
    QMenu* TrayMenu() const { return m_trayMenu; }
    // 1 while the window is shown without its tray icon, 0 while it waits hidden with the icon.
    bool IsWindowVisibleFlag() const { return m_show.IsVisible(); }
    bool IsClosed() const { return m_closed; }

    // Start-up read the options and the task list of the data folder and settled that this
    // program runs its tasks (or shows the service's): from now on the close steps save them.
    // A close before (SIGTERM while a first start-up window is up) saves nothing.
    void SaveDataFilesOnClose();
    // Start-up: hidden with the tray icon, or shown.
    void StartHidden();
    void StartShown();
    // Registers the hot key of the options (failures ignored).
    void RegisterHotKey();
    // From now on show requests of later program starts count; one that came during start-up
    // is carried out now.
    void AcceptShowRequests();
    void UpdateCommandStates();

    void OnShowMainWindow();
    void OnShow();
    // The desktop asks whether its session may end; runs the close steps when it may.
    bool OnQueryEndSession();
    // SIGTERM: the close steps without asking, then the end.
    void OnTerminate();
    // The clock tick: the status-bar clock and the shutdown inhibitor.
    void OnTimer();

signals:
    // The close steps ran; the program ends now.
    void Finished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QAction* MakeAction(int id, const QString& text, const QKeySequence& key = {},
                        const char* icon = nullptr);
    void BuildMenus();
    void ConnectTaskCommands();
    void BuildTaskPopup();
    void BuildToolBar();
    void BuildStatusBar();
    void FillTrayMenu();
    void HideToTray();
    void ShowFromTray();
    void BringToFront();
    // The steps of every close: saves the options and the task list, stops every task (a task worker
    // still running is given `stopWait` to end, then cut off; `cause`: the user closed the program,
    // or the system ends it, a log-out or SIGTERM) and ends the window's services; false when the
    // task list was to be saved and was not (the interactive close says so).
    bool RunCloseSteps(StopCause cause, std::chrono::milliseconds stopWait);
    void UpdateShutdownInhibitor();
    void OnServiceControl();
    // The Options command; keeps where a switch of "Work for" took the task list.
    void OnOptions();
    void OnAppAbout();

    platform::ui::DesktopServices& m_services;
    CQuarrowView* m_pTaskView;
    ShowSequence m_show;
    std::map<int, QAction*> m_actions;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_trayMenu;
    QToolButton* m_styleButton = nullptr;
    QLabel* m_clock = nullptr;
    QTimer* m_clockTimer;
    std::optional<QSize> m_rememberedSize; // kept at the last close
    QSize m_openedSize;                    // what the window opened with, within the screen
    bool m_acceptShowRequests = false;
    bool m_showRequestPending = false;
    bool m_closed = false;
    bool m_saveDataFilesOnClose = false;
    // The data folder a "Work for" switch of this run took the task list into, and whether the close
    // saved the task list there (true when there is none).
    WorkForTaskListAlong m_taskListAlong;
    bool m_takenAlongSaved = true;
};

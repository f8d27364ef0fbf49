// How the main window ends the program: the close the user asks for, the close steps, the
// session's end (and holding it while tasks run) and SIGTERM.

#include "app/CMainFrame.h"

#include "app/AppTexts.h"
#include "app/CQuarrowView.h"
#include "app/CommandIds.h"
#include "app/FrameRules.h"
#include "app/KeepTaskListAtQuit.h"
#include "app/MainWindowSize.h"
#include "app/TaskListState.h"
#include "app/UnsavedTaskList.h"
#include "engine/CTaskServer.h"
#include "engine/SharedTaskListEdit.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/SharedSettingsEdit.h"
#include "model/TaskListFileFormat.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalsOpen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QTimer>

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (m_closed) {
        event->accept();
        return;
    }
    QWidget* over = isVisible() ? this : nullptr;
    const int answer =
        platform::ui::MessageBox(over, CloseQuestion(CurrentFolderUse()), platform::ui::MessageIcon::Question,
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
    const TaskListsAtQuit kept =
        m_saveDataFilesOnClose && TasksRunHere()
            ? KeepTaskListsAtQuit(over, m_taskListAlong, m_pTaskView->UnsavedRemovalCount(),
                                  [this] { return m_closed; })
            : TaskListsAtQuit{};
    if (m_closed) {
        event->accept();
        return;
    }
    if (kept.inDataFolder == TaskListAtQuit::Stay || kept.along == TaskListAtQuit::Stay) {
        event->ignore();
        return;
    }
    // Without the changes, the file keeps the removed tasks that it held: their files stay for them.
    if (kept.inDataFolder == TaskListAtQuit::Dropped)
        m_pTaskView->KeepFilesOfUnsavedRemovals();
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
                     QString::fromStdString(DataFolderPath())),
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
    // In the folder of all users only what this program changed, over the file as it read it.
    if (m_saveDataFilesOnClose)
        SaveSharedSetting(SharedSetting::Options);
    // The task list is saved once no worker touches a task any more, so a run the close cut is
    // saved as stopped (with the lines its stop wrote), never as running.
    g_TaskServer.StopAllThreads(cause, stopWait);
    const bool writes = m_saveDataFilesOnClose && !OnlyShowsTasks();
    // The tasks of all users edited here were saved at each change.
    const bool savedHere = writes && !EditsAllUsersTaskList() && TaskListSafeInDataFolder();
    const bool saved = !writes || EditsAllUsersTaskList() || savedHere;
    // The list saved is without the tasks whose removal was not saved before: their files go now.
    if (savedHere)
        m_pTaskView->DeleteFilesOfSavedRemovals();
    // Ended by the system (a log-out), the program asks nothing: what the data folder did not take
    // goes into a file of the account's own.
    if (!saved && cause == StopCause::System)
        KeepUnsavedTaskList();
    // The tasks made or changed since a switch of "Work for" go along into the folder the next
    // start uses.
    m_takenAlongSaved = !writes || m_taskListAlong.Save();
    // A command whose question or dialog is up (a SIGTERM or a log-out came meanwhile) holds its
    // task until the box has closed: the tasks go then, and the command finds its task no more,
    // nor adds, loads or saves one.
    m_pTaskView->EndCommands();
    platform::ui::AfterModalsClose([] { g_TaskServer.RemoveAllTasks(); });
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

void CMainFrame::UpdateShutdownInhibitor() {
    platform::ui::SessionEnd& session = *m_services.sessionEnd;
    const bool hold = ShouldHoldShutdown(GetSystemOptions(), HasRunningTask());
    if (hold && !session.IsInhibited())
        session.Inhibit(texts::AppText(texts::kShutdownInhibitReason));
    else if (!hold && session.IsInhibited())
        session.Release();
}

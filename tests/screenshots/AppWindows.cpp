/*
 * Renders the desktop program's main window, its startup and account dialogs, and a series of
 * message boxes with sample content, handing each widget to the caller's save callback under a
 * fixed shot name. Stub service classes stand in for the desktop opener, help, autostart and
 * service control, and each reports success, so the windows can be built without touching the
 * system. The function changes shared state as it goes: it fills the global task server and
 * empties it again, and it switches the global data folder and switches it back at the end. Files
 * that the message texts refer to are written into a temporary folder that lives until the
 * function returns.
 */
#include "AppWindows.h"

#include "app/CAboutDlg.h"
#include "app/CAskAutoRunDlg.h"
#include "app/CMainFrame.h"
#include "app/CQuarrowView.h"
#include "app/CServiceDlg.h"
#include "app/CSplashDlg.h"
#include "app/CUserLoginDlg.h"
#include "app/DesktopStartVoice.h"
#include "app/KeepTaskListAtQuit.h"
#include "app/StartupFolders.h"
#include "app/TaskListSaveAs.h"
#include "app/UnsavedTaskList.h"
#include "dialogs/SaveDataFileOrSay.h"
#include "dialogs/TaskTextBoundText.h"
#include "engine/CTaskServer.h"
#include "model/CTaskItem.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/TaskCodes.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>

#include <cerrno>

namespace screenshots {

namespace {

// Services that do nothing: the windows only need something to talk to.
class QuietOpener : public platform::ui::DesktopOpener {
public:
    // Every desktop action reports success without doing anything, so no window takes a failure
    // path while it is being captured.
    bool OpenUrl(const QString&) override { return true; }
    bool OpenFolder(const QString&) override { return true; }
    bool ShowFile(const QString&) override { return true; }
};

class QuietHelp : public platform::ui::HelpViewer {
public:
    void ShowTopic(const QString&) override {}
};

class QuietAutostart : public platform::ui::Autostart {
public:
    // Autostart reads as off, while Enable and Disable both report success.
    bool IsEnabled() const override { return false; }
    bool Enable(const QString&) override { return true; }
    bool Disable() override { return true; }
};

class SampleService : public platform::ui::ServiceControl {
public:
    // The dialog sees a stopped service set to manual start; the third member is left empty.
    platform::ui::ServiceStatus Query() override {
        return {platform::ui::ServiceState::Stopped, platform::ui::ServiceStartType::Manual, {}};
    }
    // Each action returns true with an empty second member, the result of a successful call.
    platform::ui::ServiceActionResult Install(const QString&) override { return {true, {}}; }
    platform::ui::ServiceActionResult Remove() override { return {true, {}}; }
    platform::ui::ServiceActionResult Start() override { return {true, {}}; }
    platform::ui::ServiceActionResult Stop() override { return {true, {}}; }
    platform::ui::ServiceActionResult Restart() override { return {true, {}}; }
    platform::ui::ServiceActionResult SetStartType(platform::ui::ServiceStartType) override {
        return {true, {}};
    }
};

// Builds one task for the list with its name, type, status and run type set. The run times are set
// only when day is positive, so a day of zero or less leaves them unset, and a manual task gets a
// last run but no next run. The last field of each time follows the day: for day 11 it is (11 + 4)
// % 7 + 1 = 2 for the last run and (11 + 5) % 7 + 1 = 3 for the next.
CTaskItem SampleTask(const char* name, std::uint8_t type, std::uint8_t runType, std::uint8_t status,
                     int day) {
    CTaskItem task;
    task.SetTaskName(name);
    task.SetTaskType(type);
    task.SetTaskStatus(status);
    SAutoRunOptions schedule = task.GetAutoRunOptions();
    schedule.RUN_TYPE = runType;
    task.SetAutoRunOptions(schedule);
    if (day > 0) {
        task.SetLastRunTime({2024, 3, day, 2, 30, 0, (day + 4) % 7 + 1});
        if (runType != RunType::Manual)
            task.SetNextRunTime({2024, 3, day + 1, 2, 30, 0, (day + 5) % 7 + 1});
    }
    return task;
}

} // namespace

// Each shot's result is folded into ok with &=, so one failed save makes the result false while
// the remaining shots are still taken.
bool SaveAppWindows(const SaveShot& save) {
    bool ok = true;
    platform::ui::DesktopServices services = platform::ui::CreateDesktopServices(QString());
    {
        // Made before any task is added, so this frame shows an empty list; the block destroys it
        // before the sample tasks go into the global server.
        CMainFrame empty(services);
        empty.resize(1040, 460);
        ok &= save(empty, "main-window-empty");
    }
    // The four tasks differ in type, run type and status; the last one is manual, so it gets no
    // next run time.
    for (CTaskItem task :
         {SampleTask("Nightly shop backup", TaskType::BackupToSqlFiles, RunType::EveryDay,
                     TaskStatus::Waiting, 11),
          SampleTask("Copy to the reporting server", TaskType::BackupToServer, RunType::EveryWeek,
                     TaskStatus::Running, 9),
          SampleTask("Orders export", TaskType::ExportTables, RunType::Minutes, TaskStatus::Waiting, 12),
          SampleTask("Restore test database", TaskType::RestoreFromFiles, RunType::Manual,
                     TaskStatus::Stopped, 4)})
        g_TaskServer.AddTask(task);
    // Gives the task the server holds under 1 a partial percentage so the view draws progress;
    // this relies on the tasks added just above.
    g_TaskServer.GetTask(1)->SetTaskPercentage(45);
    {
        CMainFrame frame(services);
        // The view is refreshed by hand so this frame shows the tasks added after the empty shot.
        frame.TaskView()->RefreshTaskList();
        frame.resize(1040, 460);
        ok &= save(frame, "main-window");
        // As a first start opens it on a screen with room: wide enough for every column.
        frame.resize(frame.TaskView()->ColumnsWidth(), 480);
        ok &= save(frame, "main-window-first-start");
    }
    // Empties the global task server again so later shots and the other screenshot files start
    // without these tasks; the frame's block has already ended by this point.
    g_TaskServer.RemoveAllTasks();

    CSplashDlg splash;
    ok &= save(splash, "splash");
    CUserLoginDlg login;
    // Fills both login fields, found by their control ids, so the shot shows entered text.
    platform::ui::FindControl<QLineEdit>(&login, CUserLoginDlg::kUserNameId)
        ->setText(QStringLiteral("admin"));
    platform::ui::FindControl<QLineEdit>(&login, CUserLoginDlg::kPasswordId)
        ->setText(QStringLiteral("secret"));
    ok &= save(login, "login");
    QuietAutostart autostart;
    CAskAutoRunDlg ask(autostart, QStringLiteral("/usr/bin/dorvane"));
    ok &= save(ask, "ask-auto-run");
    QuietHelp help;
    CAboutDlg about(help);
    ok &= save(about, "about");
    SampleService service;
    CServiceDlg serviceDialog(service, false, QStringLiteral("/usr/bin/dvnsvc"));
    ok &= save(serviceDialog, "service");

    // The start's message on data files it could not read: one kept as ".bak", one not.
    const std::string savedDataFolder = DataFolderPath();
    // Switches the global data folder so the message names this folder; the previous one, read
    // just above, is restored before the function returns.
    ChooseDataFolder("/home/ann/.local/share/Vantorel Software/MySQL/Dorvane/");
    SUnreadDataFiles unread;
    // The .bak path is built from the folder chosen just above, so the message shows it under that
    // folder.
    unread.taskList = {true, DataFolderPath() + "tasks_pro.tsk.bak"};
    unread.options = {true, ""};
    const auto box = platform::ui::BuildMessageBox(nullptr, {StartupFilesNotice(unread),
                                                             platform::ui::MessageIcon::Exclamation,
                                                             platform::ui::MessageButtons::Ok});
    ok &= save(*box, "message-box-unread-data-files");
    // Exit with a task list the data folder does not take.
    const auto atQuit =
        platform::ui::BuildMessageBox(nullptr, {TaskListAtQuitQuestion(0), platform::ui::MessageIcon::Stop,
                                                platform::ui::MessageButtons::RetrySaveAsDiscardCancel});
    ok &= save(*atQuit, "message-box-task-list-at-quit");
    // Save As onto a file that is not a task list; the start after a log-out that kept the tasks aside.
    const QTemporaryDir config;
    const QString windowSettings = config.filePath(QStringLiteral("window.ini"));
    QFile settings(windowSettings);
    // A settings file with only a section header, so the Save As refusal is built for an existing
    // file that is not a task list; a failed open or write turns ok false.
    ok &= settings.open(QIODevice::WriteOnly) && settings.write("[MainWindow]\n") > 0;
    settings.close();
    const auto notATaskList = platform::ui::BuildMessageBox(nullptr, {TaskListSaveAsRefusal(windowSettings),
                                                                      platform::ui::MessageIcon::Stop,
                                                                      platform::ui::MessageButtons::Ok});
    ok &= save(*notATaskList, "message-box-save-as-not-a-task-list");
    const QString link = config.filePath(QStringLiteral("tasks.tsk"));
    // A symbolic link named like a task list that points at the settings file, for the refusal of
    // a link; a failed link turns ok false.
    ok &= QFile::link(windowSettings, link);
    const auto aLink =
        platform::ui::BuildMessageBox(nullptr, {TaskListSaveAsRefusal(link), platform::ui::MessageIcon::Stop,
                                                platform::ui::MessageButtons::Ok});
    ok &= save(*aLink, "message-box-save-as-link");
    // A deletion whose task list cannot be saved; the close's save into the folder of all users
    // after another member changed the list there.
    const auto removal =
        platform::ui::BuildMessageBox(nullptr, {TaskRemovalNotSavedText(), platform::ui::MessageIcon::Stop,
                                                platform::ui::MessageButtons::Ok});
    ok &= save(*removal, "message-box-deletion-not-saved");
    // A page's refusal of a text over its field's bound, and of a task that makes the list too large.
    const auto nameOverBound = platform::ui::BuildMessageBox(nullptr, {TextOverBoundText("TASK_NAME"),
                                                                       platform::ui::MessageIcon::Exclamation,
                                                                       platform::ui::MessageButtons::Ok});
    ok &= save(*nameOverBound, "message-box-name-over-bound");
    const auto listOverBound = platform::ui::BuildMessageBox(
        nullptr,
        {TaskListOverBoundText(), platform::ui::MessageIcon::Exclamation, platform::ui::MessageButtons::Ok});
    ok &= save(*listOverBound, "message-box-task-list-over-bound");
    const auto alongChanged = platform::ui::BuildMessageBox(
        nullptr, {TaskListAlongAtQuitQuestion("/var/lib/Vantorel Software/MySQL/Dorvane/",
                                              WorkForTaskListAlong::Refusal::ChangedThere),
                  platform::ui::MessageIcon::Stop, platform::ui::MessageButtons::RetrySaveAsDiscardCancel});
    ok &= save(*alongChanged, "message-box-task-list-along-changed-at-quit");
    const auto keptAside = platform::ui::BuildMessageBox(
        nullptr, {UnsavedTaskListQuestion("/home/ann/.local/state/Dorvane/tasks_pro.tsk", 3),
                  platform::ui::MessageIcon::Question, platform::ui::MessageButtons::YesNo});
    ok &= save(*keptAside, "message-box-unsaved-task-list-at-start");
    // A start on a data folder that is read-only for the user, with tasks kept at the last end.
    FolderChoice readOnly;
    readOnly.unwritable = "/home/ann/.local/share/Vantorel Software/MySQL/Dorvane/";
    // EACCES is the reason given for the folder not being writable.
    readOnly.unwritableReason = EACCES;
    const QString keptTasks = config.filePath(QStringLiteral("tasks_pro.tsk"));
    QFile kept(keptTasks);
    // Writes the kept task list so that the file the text names exists on disk.
    ok &= kept.open(QIODevice::WriteOnly) && kept.write("kept") > 0;
    kept.close();
    const auto readOnlyStart = platform::ui::BuildMessageBox(
        nullptr, {NoDataFolderText(StartupFolders{}, readOnly, keptTasks.toStdString()),
                  platform::ui::MessageIcon::Stop, platform::ui::MessageButtons::Ok});
    ok &= save(*readOnlyStart, "message-box-read-only-data-folder");
    // Puts back the data folder saved before the message boxes.
    ChooseDataFolder(savedDataFolder);
    return ok;
}

} // namespace screenshots

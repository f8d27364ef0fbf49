/*
 * Fills the global task server with eight sample tasks and renders the main frame's task list in
 * four view styles. It then renders the task log dialog, the log chooser and the rename dialog,
 * and empties the server at the end. Each task is built through its setters and added with
 * AddTask. Its progress is then set on the stored copy fetched by loop index. That only works if
 * the server held no tasks when this started. The frame lives in an inner scope, so it is
 * destroyed before the dialogs are built.
 */
#include "TaskListWindows.h"

#include "app/CMainFrame.h"
#include "app/CQuarrowView.h"
#include "app/CRenameTaskDlg.h"
#include "app/CSelectTaskLogDlg.h"
#include "app/CTaskLogDlg.h"
#include "app/CommandIds.h"
#include "engine/CTaskServer.h"
#include "model/CTaskItem.h"
#include "platform/desktop/DesktopServices.h"

#include <QAction>
#include <QTreeWidget>

namespace screenshots {

namespace {

struct Sample {
    const char* name;
    std::uint8_t type;
    std::uint8_t runType;
    std::uint8_t status;
    std::int32_t percentage;
};

// One task of each type, in every status.
const Sample kSamples[] = {
    {"Nightly shop backup", 1, 1, 1, 0},         {"Copy to the reporting server", 2, 2, 3, 45},
    {"Copy orders to archive", 3, 3, 2, 0},      {"Orders export", 4, 5, 3, 100},
    {"Clean up sessions", 5, 4, 1, 0},           {"Restore test database", 6, 0, 2, 0},
    {"Refresh staging from live", 7, 1, 100, 0}, {"Rebuild reporting schema", 8, 0, 42, 0},
};

// Every log line falls on 2024-03-12 at 02:30 and only the second differs, with the day of week
// fixed at 3.
STaskLogItem LogLine(std::uint8_t type, int second, const char* text) {
    STaskLogItem line;
    line.TYPE = type;
    line.YEAR = 2024;
    line.MONTH = 3;
    line.DAY = 12;
    line.HOUR = 2;
    line.MINUTE = 30;
    line.SECOND = second;
    line.DAY_OF_WEEK = 3;
    line.INFORMATION = text;
    return line;
}

} // namespace

bool SaveTaskListWindows(const SaveShot& save) {
    bool ok = true;
    for (int i = 0; i < int(std::size(kSamples)); ++i) {
        const Sample& sample = kSamples[i];
        CTaskItem task;
        task.SetTaskName(sample.name);
        task.SetTaskType(sample.type);
        task.SetTaskStatus(sample.status);
        SAutoRunOptions schedule = task.GetAutoRunOptions();
        schedule.RUN_TYPE = sample.runType;
        task.SetAutoRunOptions(schedule);
        // The last run day cycles through 10, 11 and 12, and the day of week uses the same formula
        // as the sample files: for i = 1, day 11 gives (15 % 7) + 1 = 2.
        task.SetLastRunTime({2024, 3, 10 + i % 3, 2, 30, 0, (10 + i % 3 + 4) % 7 + 1});
        // Only scheduled tasks (run type other than 0) get a next run time.
        if (sample.runType != 0)
            task.SetNextRunTime({2024, 3, 13, 2, 30, 0, 4});
        g_TaskServer.AddTask(task);
        // The percentage goes onto the server's stored task, fetched by index, so i must match the
        // order of the AddTask calls.
        g_TaskServer.GetTask(i)->SetTaskPercentage(sample.percentage);
    }
    STaskLogListItem older;
    older.FILE_NAME = "Nightly shop backup-20240311023000.log";
    // The commas chain these assignments into a single statement.
    older.YEAR = 2024, older.MONTH = 3, older.DAY = 11, older.HOUR = 2, older.MINUTE = 30,
    older.DAY_OF_WEEK = 2;
    STaskLogListItem newer = older;
    // The second log entry copies the first and changes only its day and day of week.
    newer.DAY = 12, newer.DAY_OF_WEEK = 3;
    const std::vector<STaskLogListItem> logList{older, newer};

    platform::ui::DesktopServices services = platform::ui::CreateDesktopServices(QString());
    {
        CMainFrame frame(services);
        frame.resize(1040, 460);
        CQuarrowView& view = *frame.TaskView();
        view.RefreshTaskList();
        // Selects the second row of the list before any style is rendered.
        view.List()->topLevelItem(1)->setSelected(true);
        const struct {
            int id;
            const char* name;
        } styles[] = {{cmd::ID_VIEW_DETAILS, "task-list-details"},
                      {cmd::ID_VIEW_LARGE_ICONS, "task-list-large-icons"},
                      {cmd::ID_VIEW_SMALL_ICONS, "task-list-small-icons"},
                      {cmd::ID_VIEW_LIST, "task-list-list"}};
        for (const auto& style : styles) {
            // Triggering the view command switches the list style before each save.
            frame.Action(style.id)->trigger();
            ok &= save(frame, style.name);
        }
    }

    CTaskLogDlg log(
        0, kSamples[0].name,
        {LogLine(LogType::Information, 0, "Running..."),
         LogLine(LogType::Information, 1, "Connect to the MySQL server (localhost)..."),
         LogLine(LogType::Information, 1, "Succeeded!"),
         LogLine(LogType::Information, 2, "Backing up the database `shop`..."),
         LogLine(LogType::Warning, 40, "The table `shop`.`sessions` is a view of a missing table; skipped."),
         LogLine(LogType::Information, 41, "Compressing backup files..."),
         LogLine(LogType::Error, 44, "Failed to compress backup file (7z exit code 2)."),
         LogLine(LogType::Error, 44, "Failed!"), LogLine(LogType::Information, 45, "Finished")},
        logList);
    ok &= save(log, "task-log");
    CSelectTaskLogDlg chooser(logList);
    ok &= save(chooser, "task-log-select");
    CRenameTaskDlg rename(0, kSamples[0].name);
    ok &= save(rename, "rename-task");
    // Empties the global server so later groups start without these tasks.
    g_TaskServer.RemoveAllTasks();
    return ok;
}

} // namespace screenshots

/*
 * Decides from a snapshot of the task list which task-list commands are enabled, and maps View
 * commands to list styles. IsTaskCommandEnabled combines two flags from the folder use with the
 * number of selected rows and per-task tests run by AnySelected, AnyTask and FirstSelectedTypeIs.
 * The flags say whether tasks may be changed and whether they run here. ViewStyleOfCommand also
 * tells which commands stay enabled while a stop is waiting. NextViewStyle cycles the style
 * numbers without looking at the state.
 */
#include "app/TaskCommandRules.h"
#include "model/TaskCodes.h"

#include "app/CommandIds.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

using Test = std::function<bool(const STaskFacts&)>;

// A selected index outside the task vector is skipped, since a row can outlive its task until the
// next refresh; true as soon as one in-range selected task passes.
bool AnySelected(const STaskCommandState& state, const Test& test) {
    for (int row : state.selected)
        if (row >= 0 && row < int(state.tasks.size()) && test(state.tasks[row]))
            return true;
    return false;
}

// Tests every task, selected or not, for the Start All and Stop All commands.
bool AnyTask(const STaskCommandState& state, const Test& test) {
    for (const STaskFacts& task : state.tasks)
        if (test(task))
            return true;
    return false;
}

// True only with exactly one row selected whose task index is below the task count; none or
// several selected rows give false.
bool FirstSelectedTypeIs(const STaskCommandState& state, std::initializer_list<std::uint8_t> types) {
    if (state.selected.size() != 1 || state.selected.front() >= int(state.tasks.size()))
        return false;
    const std::uint8_t type = state.tasks[state.selected.front()].taskType;
    for (std::uint8_t wanted : types)
        if (type == wanted)
            return true;
    return false;
}

// A Manual task is never startable here, though Run Immediately accepts any task that is not
// Running (NotRunning).
bool Startable(const STaskFacts& task) {
    return task.status == TaskStatus::Stopped && task.runType != RunType::Manual;
}

bool Stoppable(const STaskFacts& task) {
    return task.status == TaskStatus::Waiting || task.status == TaskStatus::Running;
}

bool NotRunning(const STaskFacts& task) {
    return task.status != TaskStatus::Running;
}

} // namespace

// Plain membership test over the fixed list of task, run and list-style command ids.
bool IsTaskCommand(int id) {
    using namespace cmd;
    static constexpr int kIds[] = {
        ID_TASK_NEW,       ID_TASK_EDIT,       ID_TASK_DELETE,         ID_TASK_DELETE_ALL,
        ID_TASK_COPY,      ID_TASK_RENAME,     ID_TASK_CREATE_RESTORE, ID_TASK_BACKUP_LIST,
        ID_RUN_START,      ID_RUN_STOP,        ID_RUN_IMMEDIATELY,     ID_RUN_START_ALL,
        ID_RUN_STOP_ALL,   ID_RUN_SELECT_ALL,  ID_TASK_VIEW_LOG,       ID_TASK_SAVE_AS,
        ID_TASK_LOAD_FROM, ID_TASK_PROPERTIES, ID_VIEW_LARGE_ICONS,    ID_VIEW_SMALL_ICONS,
        ID_VIEW_LIST,      ID_VIEW_DETAILS,    ID_VIEW_NEXT_STYLE};
    return std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}

bool IsTaskCommandEnabled(int id, const STaskCommandState& state) {
    using namespace cmd;
    // free: the tasks may be changed (not only shown); runs: the tasks run in this process. Both
    // come from state.use alone.
    const bool free = !OnlyShowsTasks(state.use);
    const bool runs = TasksRunHere(state.use);
    const std::size_t selected = state.selected.size();
    const bool anyTask = !state.tasks.empty();
    // While a stop waits, only Select All, the four style commands (ViewStyleOfCommand 0 to 3) and
    // Next Style pass; every other command, View Log and Properties included, is false before the
    // switch.
    if (state.stopWaiting && id != ID_RUN_SELECT_ALL && ViewStyleOfCommand(id) < 0 &&
        id != ID_VIEW_NEXT_STYLE)
        return false;
    switch (id) {
    case ID_TASK_NEW:
    case ID_TASK_LOAD_FROM:
        return free;
    case ID_TASK_EDIT:
    case ID_TASK_RENAME:
        return free && selected == 1;
    case ID_TASK_DELETE:
    case ID_TASK_COPY:
        return free && selected >= 1;
    case ID_TASK_DELETE_ALL:
        return free && anyTask;
    // Create Restore needs a single selected task of one of the three backup types; Backup List
    // accepts only the SQL-files type.
    case ID_TASK_CREATE_RESTORE:
        return free && FirstSelectedTypeIs(state, {TaskType::BackupToSqlFiles, TaskType::BackupToServer,
                                                   TaskType::BackupToDatabase});
    case ID_TASK_BACKUP_LIST:
        return free && FirstSelectedTypeIs(state, {TaskType::BackupToSqlFiles});
    case ID_RUN_START:
        return runs && AnySelected(state, Startable);
    case ID_RUN_STOP:
        return runs && AnySelected(state, Stoppable);
    case ID_RUN_IMMEDIATELY:
        return runs && AnySelected(state, NotRunning);
    case ID_RUN_START_ALL:
        return runs && AnyTask(state, Startable);
    case ID_RUN_STOP_ALL:
        return runs && AnyTask(state, Stoppable);
    // Select All, View Log and Properties ignore the folder use, so they work even where tasks are
    // only shown.
    case ID_RUN_SELECT_ALL:
        return anyTask;
    case ID_TASK_VIEW_LOG:
    case ID_TASK_PROPERTIES:
        return selected == 1;
    case ID_TASK_SAVE_AS:
        // Save As needs both a row and a task, since rowCount and the task vector can differ until
        // the next refresh.
        return state.rowCount > 0 && anyTask;
    case ID_VIEW_LARGE_ICONS:
    case ID_VIEW_SMALL_ICONS:
    case ID_VIEW_LIST:
    case ID_VIEW_DETAILS:
    case ID_VIEW_NEXT_STYLE:
        return true;
    default:
        return false;
    }
}

// The numbers follow the header's styles; -1 also serves as "not a style command" in the
// stop-waiting test.
int ViewStyleOfCommand(int id) {
    switch (id) {
    case cmd::ID_VIEW_LARGE_ICONS:
        return 0;
    case cmd::ID_VIEW_DETAILS:
        return 1;
    case cmd::ID_VIEW_SMALL_ICONS:
        return 2;
    case cmd::ID_VIEW_LIST:
        return 3;
    default:
        return -1;
    }
}

// The cycle goes details (1), large icons (0), small icons (2), list (3), then details again. Any
// other value, including -1, goes to details.
int NextViewStyle(int style) {
    switch (style) {
    case 0:
        return 2;
    case 1:
        return 0;
    case 2:
        return 3;
    default:
        return 1;
    }
}

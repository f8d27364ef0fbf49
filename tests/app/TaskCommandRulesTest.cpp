#include "app/TaskCommandRules.h"
#include "app/CommandIds.h"
#include "app/FrameRules.h"
#include "support/StartPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace cmd;

namespace {

// Four tasks: 0 stopped Every Day backup to files, 1 waiting Every Day backup to a server,
// 2 running Manual script, 3 stopped Manual export.
STaskCommandState FourTasks(FolderUse use, std::vector<int> selected) {
    STaskCommandState state;
    state.use = use;
    state.tasks = {{2, 1, 1}, {1, 1, 2}, {3, 0, 5}, {2, 0, 4}};
    state.rowCount = 4;
    state.selected = std::move(selected);
    return state;
}

// The selections, one column each in the table below.
const std::vector<std::vector<int>> kSelections = {
    {},     // nothing
    {0},    // one stopped scheduled backup to files
    {1},    // one waiting backup to a server
    {2},    // one running Manual script
    {3},    // one stopped Manual export
    {0, 2}, // a stopped scheduled task and a running one
    {2, 3}, // a running task and a stopped Manual one
};

// The uses that only show the tasks: each enables the same commands.
const FolderUse kShowingUses[] = {FolderUse::ShowsServicesTasks, FolderUse::ShowsAsRoot,
                                  FolderUse::ShowsOthersFolder, FolderUse::ShowsChangedTasks};

struct Row {
    int id;
    const char* name;
    const char* enabled;        // one digit per selection, while the tasks run here
    const char* enabledService; // the same while the tasks are only shown
    const char* enabledEdited;  // the same while the tasks of all users are edited: none runs here
};

const Row kTable[] = {
    {ID_TASK_NEW, "New", "1111111", "0000000", "1111111"},
    {ID_TASK_EDIT, "Edit", "0111100", "0000000", "0111100"},
    {ID_TASK_DELETE, "Delete", "0111111", "0000000", "0111111"},
    {ID_TASK_DELETE_ALL, "Delete All", "1111111", "0000000", "1111111"},
    {ID_TASK_COPY, "Copy", "0111111", "0000000", "0111111"},
    {ID_TASK_RENAME, "Rename", "0111100", "0000000", "0111100"},
    {ID_TASK_CREATE_RESTORE, "Create Restore", "0110000", "0000000", "0110000"},
    {ID_TASK_BACKUP_LIST, "Backup List", "0100000", "0000000", "0100000"},
    {ID_RUN_START, "Start", "0100010", "0000000", "0000000"},
    {ID_RUN_STOP, "Stop", "0011011", "0000000", "0000000"},
    {ID_RUN_IMMEDIATELY, "Run Immediately", "0110111", "0000000", "0000000"},
    {ID_RUN_START_ALL, "Start All", "1111111", "0000000", "0000000"},
    {ID_RUN_STOP_ALL, "Stop All", "1111111", "0000000", "0000000"},
    {ID_RUN_SELECT_ALL, "Select All", "1111111", "1111111", "1111111"},
    {ID_TASK_VIEW_LOG, "View Log", "0111100", "0111100", "0111100"},
    {ID_TASK_SAVE_AS, "Save As", "1111111", "1111111", "1111111"},
    {ID_TASK_LOAD_FROM, "Load From", "1111111", "0000000", "1111111"},
    {ID_TASK_PROPERTIES, "Properties", "0111100", "0111100", "0111100"},
    {ID_VIEW_LARGE_ICONS, "Large Icons", "1111111", "1111111", "1111111"},
    {ID_VIEW_SMALL_ICONS, "Small Icons", "1111111", "1111111", "1111111"},
    {ID_VIEW_LIST, "List", "1111111", "1111111", "1111111"},
    {ID_VIEW_DETAILS, "Details", "1111111", "1111111", "1111111"},
    {ID_VIEW_NEXT_STYLE, "Next Style", "1111111", "1111111", "1111111"},
};

std::string Digits(int id, FolderUse use) {
    std::string digits;
    for (const std::vector<int>& selected : kSelections)
        digits += IsTaskCommandEnabled(id, FourTasks(use, selected)) ? '1' : '0';
    return digits;
}

} // namespace

TEST(TaskCommandRules, EveryCommandBySelectionStatusAndTheFoldersUse) {
    for (const Row& row : kTable) {
        EXPECT_TRUE(IsTaskCommand(row.id)) << row.name;
        EXPECT_EQ(Digits(row.id, FolderUse::RunsTasks), row.enabled) << row.name;
        for (const FolderUse use : kShowingUses)
            EXPECT_EQ(Digits(row.id, use), row.enabledService)
                << row.name << " while only shown: " << testing::PrintToString(use);
        // The run commands are refused after the click (nothing runs the tasks of all users here):
        // they are not offered either.
        EXPECT_EQ(Digits(row.id, FolderUse::EditsAllUsersTasks), row.enabledEdited)
            << row.name << " while the tasks of all users are edited";
    }
}

TEST(TaskCommandRules, AnEmptyListOffersOnlyNewLoadAndTheStyles) {
    struct Case {
        int id;
        bool enabled;
        bool enabledService;
    };
    const Case cases[] = {{ID_TASK_NEW, true, false},         {ID_TASK_LOAD_FROM, true, false},
                          {ID_TASK_DELETE_ALL, false, false}, {ID_TASK_SAVE_AS, false, false},
                          {ID_RUN_SELECT_ALL, false, false},  {ID_RUN_START_ALL, false, false},
                          {ID_RUN_STOP_ALL, false, false},    {ID_VIEW_LIST, true, true}};
    for (const Case& c : cases) {
        STaskCommandState state;
        EXPECT_EQ(IsTaskCommandEnabled(c.id, state), c.enabled) << c.id;
        state.use = FolderUse::ShowsServicesTasks;
        EXPECT_EQ(IsTaskCommandEnabled(c.id, state), c.enabledService) << c.id << " while only shown";
    }
}

TEST(TaskCommandRules, SaveAsWaitsForTheRowsAndSelectedRowsWithoutTaskCountForNothing) {
    STaskCommandState state = FourTasks(FolderUse::RunsTasks, {});
    state.rowCount = 0; // tasks loaded, rows not yet built
    EXPECT_FALSE(IsTaskCommandEnabled(ID_TASK_SAVE_AS, state));
    // A row that outlived its task (removed, the refresh tick still to come) starts nothing.
    state = FourTasks(FolderUse::RunsTasks, {7});
    EXPECT_FALSE(IsTaskCommandEnabled(ID_RUN_START, state));
    EXPECT_FALSE(IsTaskCommandEnabled(ID_TASK_CREATE_RESTORE, state));
    EXPECT_TRUE(IsTaskCommandEnabled(ID_TASK_DELETE, state));
}

TEST(TaskCommandRules, TheStylesOfTheViewMenuAndTheStyleButtonsCycle) {
    EXPECT_EQ(ViewStyleOfCommand(ID_VIEW_LARGE_ICONS), 0);
    EXPECT_EQ(ViewStyleOfCommand(ID_VIEW_DETAILS), 1);
    EXPECT_EQ(ViewStyleOfCommand(ID_VIEW_SMALL_ICONS), 2);
    EXPECT_EQ(ViewStyleOfCommand(ID_VIEW_LIST), 3);
    EXPECT_EQ(ViewStyleOfCommand(ID_TASK_NEW), -1);
    // details -> large icons -> small icons -> list -> details; anything else -> details
    const int next[][2] = {{1, 0}, {0, 2}, {2, 3}, {3, 1}, {7, 1}, {-1, 1}};
    for (const auto& [from, to] : next)
        EXPECT_EQ(NextViewStyle(from), to) << from;
    EXPECT_FALSE(IsTaskCommand(ID_TOOLS_OPTIONS));
}

// While a stop waits for its task's worker, the window's event loop runs on: nothing may start,
// stop, change or load tasks, nor open a window that would hold the stop up; choosing rows, the
// list styles, the help and Show stay.
TEST(TaskCommandRules, WhileAStopWaitsOnlySelectingTheStylesTheHelpAndShowStayEnabled) {
    const std::vector<int> staying = {ID_RUN_SELECT_ALL, ID_VIEW_LARGE_ICONS, ID_VIEW_SMALL_ICONS,
                                      ID_VIEW_LIST,      ID_VIEW_DETAILS,     ID_VIEW_NEXT_STYLE};
    for (const Row& row : kTable) {
        STaskCommandState state = FourTasks(FolderUse::RunsTasks, {0, 2});
        state.stopWaiting = true;
        const bool stays = std::find(staying.begin(), staying.end(), row.id) != staying.end();
        EXPECT_EQ(IsTaskCommandEnabled(row.id, state), stays) << row.name;
    }
    const struct {
        int id;
        bool enabled;
        bool whileStopWaits;
    } frame[] = {{ID_TOOLS_OPTIONS, true, false}, {ID_TOOLS_MYSQL_SERVERS, true, false},
                 {ID_TOOLS_SERVICE, true, false}, {ID_APP_ABOUT, true, false},
                 {ID_APP_EXIT, true, false},      {ID_HELP_CONTENTS, true, true},
                 {ID_TRAY_SHOW, true, true}};
    for (const auto& c : frame) {
        EXPECT_EQ(IsFrameCommandEnabled(c.id), c.enabled) << c.id;
        EXPECT_EQ(IsFrameCommandEnabled(c.id, true), c.whileStopWaits) << c.id << " while a stop waits";
    }
}

#pragma once
// When each command of the task list is enabled, and the list styles of the View menu. Plain
// functions over what the list shows, so the whole table is tested apart from any window.

#include "model/DataFolderUse.h"

#include <cstdint>
#include <vector>

// What the rules read of one task.
struct STaskFacts {
    std::uint8_t status = 2;
    std::uint8_t runType = 0;
    std::uint8_t taskType = 0;
};

// The list as the rules see it: every task in index order, the number of rows and the indexes of
// the tasks of the selected rows in rising order (a row can outlive its task until the next
// refresh tick).
struct STaskCommandState {
    // What the program does with its data folder: tasks only shown are not changed, and only tasks
    // that run here are started or stopped (model/DataFolderUse.h).
    FolderUse use = FolderUse::RunsTasks;
    int rowCount = 0;
    std::vector<STaskFacts> tasks;
    std::vector<int> selected;
    // A stop waits for its task's worker: meanwhile nothing starts, stops, changes or loads tasks.
    bool stopWaiting = false;
};

// True for the commands the task list carries (task, run and list-style commands).
bool IsTaskCommand(int id);
bool IsTaskCommandEnabled(int id, const STaskCommandState& state);

// List styles: 0 large icons, 1 details, 2 small icons, 3 list.
// The style a View menu command sets; -1 for any other command.
int ViewStyleOfCommand(int id);
// The style the toolbar's style button switches to: details, large icons, small icons, list, details.
int NextViewStyle(int style);

#pragma once
// The task list before the program quits: saved into the data folder, or, when that fails, kept
// as the user chooses. Nothing is dropped unasked.

#include "dialogs/WorkForTaskListAlong.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <string>

class QWidget;

enum class TaskListAtQuit {
    Saved,          // in the data folder
    SavedElsewhere, // in a file the user picked
    Dropped,        // the user chose to quit without it
    Stay,           // the user chose to go on with the program
};

// Saves the task list into the data folder; true when written, or when the file there holds the
// tasks already (TaskListFileHoldsTheTasks: a folder that takes no write, with nothing unsaved).
bool TaskListSafeInDataFolder();

// Saves the task list into the data folder (TaskListSafeInDataFolder). When that fails, a stop box says so
// (removals: the tasks deleted whose removal the file does not hold yet, TaskListAtQuitQuestion) and offers
// Retry (saves there again), Save As (the save picker; a file that cannot be written is said and the question
// comes again), Discard (quits without the tasks) and Cancel (stays; also Escape and the close box). `ended`
// is asked after every box and picker: once the program has been ended meanwhile (SIGTERM, a log-out),
// nothing more is asked and the result is Stay.
TaskListAtQuit KeepTaskListAtQuit(QWidget* parent, std::size_t removals, const std::function<bool()>& ended);

// What became of the task list in the data folder, and in the data folder a "Work for" switch of
// this run took it into (dialogs/WorkForTaskListAlong.h; Saved when none is noted).
struct TaskListsAtQuit {
    TaskListAtQuit inDataFolder = TaskListAtQuit::Saved;
    TaskListAtQuit along = TaskListAtQuit::Saved;
};

// KeepTaskListAtQuit, then, once the data folder holds the list, the same for the folder the switch
// took it into, whose Discard quits with the tasks made since the switch left in the data folder in
// use only.
TaskListsAtQuit KeepTaskListsAtQuit(QWidget* parent, WorkForTaskListAlong& along, std::size_t removals,
                                    const std::function<bool()>& ended);

// The question of a failed save (TaskListNotSavedText and the choices); removals: how many tasks were
// deleted whose removal the file does not hold yet (its save failed), which the question then speaks of.
QString TaskListAtQuitQuestion(std::size_t removals);
// The question of a failed save into the new data folder of a "Work for" switch; refusal: what
// another program did that stopped it (dialogs/WorkForTaskListAlong.h).
QString TaskListAlongAtQuitQuestion(const std::string& newDataFolder, WorkForTaskListAlong::Refusal refusal);

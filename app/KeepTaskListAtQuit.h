#pragma once
// The task list before the program quits: saved into the data folder, or, when that fails, kept
// as the user chooses. Nothing is dropped unasked.

#include <QString>

#include <functional>
#include <string>

class QWidget;
class WorkForTaskListAlong;

enum class TaskListAtQuit {
    Saved,          // in the data folder
    SavedElsewhere, // in a file the user picked
    Dropped,        // the user chose to quit without it
    Stay,           // the user chose to go on with the program
};

// Saves the task list into the data folder. When that fails, a stop box says so and offers Retry
// (saves there again), Save As (the save picker; a file that cannot be written is said and the
// question comes again), Discard (quits without the tasks) and Cancel (stays; also Escape and the
// close box). `ended` is asked after every box and picker: once the program has been ended
// meanwhile (SIGTERM, a log-out), nothing more is asked and the result is Stay.
TaskListAtQuit KeepTaskListAtQuit(QWidget* parent, const std::function<bool()>& ended);

// The same for the data folder a "Work for" switch of this run took the task list into
// (dialogs/WorkForTaskListAlong.h), once the data folder in use holds the list: Discard quits with
// the tasks made since the switch left in the data folder in use only. Saved when none is noted.
TaskListAtQuit KeepTaskListAlongAtQuit(QWidget* parent, const WorkForTaskListAlong& along,
                                       const std::function<bool()>& ended);

// The question of a failed save (TaskListNotSavedText and the choices).
QString TaskListAtQuitQuestion();
// The question of a failed save into the new data folder of a "Work for" switch.
QString TaskListAlongAtQuitQuestion(const std::string& newDataFolder);

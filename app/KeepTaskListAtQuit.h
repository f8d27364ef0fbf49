#pragma once
// The task list before the program quits: saved into the data folder, or, when that fails, kept
// as the user chooses. Nothing is dropped unasked.

#include <QString>

#include <functional>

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
// and offers Retry (saves there again), Save As (the save picker; a file that cannot be written is said and
// the question comes again), Discard (quits without the tasks) and Cancel (stays; also Escape and the close
// box). `ended` is asked after every box and picker: once the program has been ended meanwhile (SIGTERM, a
// log-out), nothing more is asked and the result is Stay.
TaskListAtQuit KeepTaskListAtQuit(QWidget* parent, const std::function<bool()>& ended);

// The question of a failed save (TaskListNotSavedText and the choices).
QString TaskListAtQuitQuestion();

#pragma once
// The tasks of a program the system ends (a log-out, SIGTERM) while its data folder does not take
// the task list: they are written into a file of the account's own instead of being dropped, named
// on standard error, and offered at the next start.

#include <QString>

#include <cstddef>
#include <string>

class QWidget;

// "$XDG_STATE_HOME/Dorvane/tasks_pro.tsk" ($XDG_STATE_HOME when it is an absolute path, else
// $HOME/.local/state); empty when neither is known.
std::string UnsavedTaskListPath();

// Writes the task list into UnsavedTaskListPath (its folders made private when missing; a list kept
// there before and not yet loaded keeps its bytes beside it, model/KeptDataFiles.h), a text over its
// field's bound cut where a line says so (engine/TaskServerTaskList.h SaveTaskListCopyCut), and says on
// standard error where the tasks are, or that they are lost when that fails too. True when written.
bool KeepUnsavedTaskList();

// At a start: when UnsavedTaskListPath holds a task list, asks whether to load it. Yes replaces the
// tasks with it and saves them into the data folder (a failure is said); once saved there the file is
// removed, and so are the logs and histories of the tasks it replaced (app/TaskDataFiles.h
// DeleteTaskFiles: a file a task of the kept list names stays), whose removal the ended run could
// not save. No leaves it, and the next start asks again.
void OfferUnsavedTaskList(QWidget* parent);

// The question of OfferUnsavedTaskList, naming the file and how many tasks it holds.
QString UnsavedTaskListQuestion(const std::string& path, std::size_t taskCount);

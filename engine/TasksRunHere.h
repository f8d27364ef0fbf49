#pragma once
// Whether this program runs the tasks it holds. It does not while it only shows them (another runner
// runs them, or none may here: model/Globals.h g_bServiceRunning) or edits the tasks of all users
// (engine/SharedTaskListEdit.h). Their history and log list files are then their runner's, and the
// data folder's task list is written only by the program's own save of it.
bool TasksRunHere();

#pragma once
// The name the Save As command proposes, and the files it never writes a task list over.

#include "platform/DateTime.h"

#include <string>

// "Task List YYYY-MM-DD" of the day (month and day with two digits); "Task List" alone when the
// date is not valid.
std::string ProposedTaskListName(const platform::DateTime& today);

// Whether `path` names a file the program keeps for itself, which a task list saved there would
// destroy: an options file or a server list (model/DataFileNames.h) wherever it is, and any
// existing file of `dataFolder` (its kept copies, its service log) or of its "Logs" and "History"
// folders (the tasks' logs and histories), but for the task list itself. `dataFolder` ends
// in '/'; links and "." or ".." are followed before the comparison.
bool IsKeptByTheProgram(const std::string& path, const std::string& dataFolder);

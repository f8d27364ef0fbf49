#pragma once
// The names the Save As and Load From commands propose and take.

#include "platform/DateTime.h"

#include <string>

// "Task List YYYY-MM-DD" of the day (month and day with two digits); "Task List" alone when the
// date is not valid.
std::string ProposedTaskListName(const platform::DateTime& today);
// The chosen path with ".tsk" added when its file name has no extension.
std::string WithTaskListExtension(const std::string& path);

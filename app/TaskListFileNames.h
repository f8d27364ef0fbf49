#pragma once
// The name the Save As command proposes.

#include "platform/DateTime.h"

#include <string>

// "Task List YYYY-MM-DD" of the day (month and day with two digits); "Task List" alone when the
// date is not valid.
std::string ProposedTaskListName(const platform::DateTime& today);

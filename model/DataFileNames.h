#pragma once
// The names of the files a data folder holds, each spelled here only: every other place names a
// file through these. A folder ends in '/' (an empty one gives the bare name).

#include <string>

// The task list: folder + `tasks_pro.tsk`.
std::string TaskListFileIn(const std::string& folder);
// The options: folder + `opt_pro.dll`.
std::string SystemOptionsFileIn(const std::string& folder);
// The saved connections: folder + `myserver.dll`.
std::string ServerListFileIn(const std::string& folder);

#pragma once
// A task with a value other than the default in every field that the task list file holds, texts
// with quotes, ampersands, non-ASCII bytes and blanks at their ends, arrays with entries, and a
// backup history and log list that it holds (a save writes them to its files).

#include "model/CTaskItem.h"

#include <string>

namespace testsupport {

CTaskItem SampleTask(const std::string& name);

// A server record with every field away from its default, named "conn " + host.
SMySQLServer SampleServer(const std::string& host);

} // namespace testsupport

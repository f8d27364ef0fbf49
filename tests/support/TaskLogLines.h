#pragma once
// The pending log lines of a task as "type text" strings, for comparing in tests.

#include "model/CTaskItem.h"

#include <string>
#include <vector>

namespace testsupport {

std::vector<std::string> TaskLogLines(const CTaskItem& task);

} // namespace testsupport

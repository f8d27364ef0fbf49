#pragma once
// Log lines in tests: the pending lines of a task as "type text" strings, and lines to write.

#include "model/CTaskItem.h"
#include "model/STaskLogItem.h"
#include "model/STaskTime.h"

#include <cstdint>

#include <string>
#include <vector>

namespace testsupport {

std::vector<std::string> TaskLogLines(const CTaskItem& task);

// A log line of `type` with `text`, written at `time`.
STaskLogItem LogLineAt(const STaskTime& time, std::uint8_t type, const std::string& text);

} // namespace testsupport

#pragma once
// The texts of a task row in the task list.

#include <cstdint>
#include <string>

// 1 "Waiting...", 2 "Stop", 3 "Running..." (with the percentage when it is 1 to 100),
// 100 "Service...", anything else "Unknown".
std::string TaskStatusText(std::uint8_t status, std::int32_t percentage);
std::string TaskTypeText(std::uint8_t type);
std::string ScheduleText(std::uint8_t runType);

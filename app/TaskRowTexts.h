#pragma once
// The texts of a task row in the task list (translated in the context "TaskRowTexts").

#include <QString>

#include <cstdint>

// 1 "Waiting...", 2 "Stop", 3 "Running..." (with the percentage when it is 1 to 100),
// 100 "Service...", anything else "Unknown".
QString TaskStatusText(std::uint8_t status, std::int32_t percentage);
// The type's one name (TaskTypeName), "Unknown" for a value that is not a task type.
QString TaskTypeText(std::uint8_t type);
QString ScheduleText(std::uint8_t runType);

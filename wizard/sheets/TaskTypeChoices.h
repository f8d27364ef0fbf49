#pragma once
// The rows of the task type chooser: three group headings and the eight task types under them,
// each with the description shown when it is chosen. A type row shows the type's one name
// (TaskTypeName); the headings and descriptions are the English sources of the translation
// context "TaskTypeChoices".

#include <cstdint>
#include <vector>

struct TaskTypeChoice {
    const char* heading;   // null on a type row
    std::uint8_t taskType; // TaskType::None for a group heading
    const char* description;
};

const std::vector<TaskTypeChoice>& TaskTypeChoices();

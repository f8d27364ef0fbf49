#pragma once
// The display text of each task type, as the sheets, their titles and the task name pages show it.

#include <string>

// 1 to 8 are the task types; any other value is not one.
bool IsTaskType(int type);
// The text of the type, the English source of the translation context "TaskTypeText" (the
// windows show QCoreApplication::translate of it); empty for a value that is not a task type.
std::string TaskTypeText(int type);

#pragma once
// The one name of each task type, as the type chooser, the wizard and sheet titles, the task name
// pages, the summary and the task list show it.

#include <QString>

#include <string>

// 1 to 8 are the task types; any other value is not one.
bool IsTaskType(int type);
// The text of the type, the English source of the translation context "TaskTypeText" (the
// windows show QCoreApplication::translate of it); empty for a value that is not a task type.
std::string TaskTypeText(int type);
// The translated text of the type; empty for a value that is not a task type.
QString TaskTypeName(int type);

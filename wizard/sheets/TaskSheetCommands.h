#pragma once
// What the task commands of the main window call to ask for a task type, to create a task in the
// wizard and to edit or look at a task in the property sheet.

#include "model/CTaskItem.h"

#include <cstdint>

class QWidget;

namespace platform::ui {
class HelpViewer;
}

// Shows "Create a new task"; the chosen task type, or TaskType::None when the user cancelled.
std::uint8_t ChooseTaskType(QWidget* parent);

// Runs the new-task wizard for `wizardType` on a copy of `task` (a new task with TASK_TYPE set to
// that type, or a restore task prepared from a backup). Returns ID_WIZFINISH with the finished
// task in `task`; any other result leaves `task` as it was. A value that is not a task type opens
// nothing and returns 0; the caller tells the user.
int RunNewTaskWizard(QWidget* parent, std::uint8_t wizardType, CTaskItem& task,
                     platform::ui::HelpViewer* help = nullptr);

// Runs the property sheet on a copy of `task`, the task at `taskIndex` of the task list:
// `mode` SheetMode::Edit edits it (IDOK with the edited task in `task`), SheetMode::View shows it
// (nothing comes back). Cancel leaves `task` as it was. A task whose type is not a task type opens
// nothing and returns 0; the caller tells the user.
int RunTaskPropertySheet(QWidget* parent, CTaskItem& task, std::int32_t taskIndex, std::uint8_t mode,
                         platform::ui::HelpViewer* help = nullptr);

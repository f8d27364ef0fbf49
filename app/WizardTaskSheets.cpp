/*
 * Implements TaskSheets with the shared wizard and property-sheet commands and the help viewer
 * given at construction. A call succeeds only on Finish or OK.
 */
#include "app/WizardTaskSheets.h"

#include "engine/CTaskServer.h"
#include "model/TaskCodes.h"
#include "platform/ui/DialogResult.h"
#include "wizard/sheets/TaskSheetCommands.h"

using platform::ui::ID_WIZFINISH;
using platform::ui::IDOK;

bool WizardTaskSheets::NewTask(QWidget* parent, CTaskItem& task) {
    const std::uint8_t type = ChooseTaskType(parent);
    if (type == TaskType::None)
        return false;
    // The wizard fills a fresh task, so a Cancel leaves the caller's task untouched.
    CTaskItem created;
    created.TASK_TYPE = type;
    if (RunNewTaskWizard(parent, type, created, m_help) != ID_WIZFINISH)
        return false;
    task = created;
    return true;
}

bool WizardTaskSheets::EditTask(QWidget* parent, CTaskItem& task) {
    // The server's own task, found by TASK_ID, goes beside the copy being edited.
    return RunTaskPropertySheet(parent, task, g_TaskServer.FindTask(task.TASK_ID), SheetMode::Edit, m_help) ==
           IDOK;
}

void WizardTaskSheets::ViewTask(QWidget* parent, const CTaskItem& task) {
    // Copied because the sheet takes a non-const task; the view's outcome is ignored.
    CTaskItem shown = task;
    RunTaskPropertySheet(parent, shown, g_TaskServer.FindTask(task.TASK_ID), SheetMode::View, m_help);
}

bool WizardTaskSheets::PrepareRestoreTask(QWidget* parent, CTaskItem& task) {
    return RunNewTaskWizard(parent, task.TASK_TYPE, task, m_help) == ID_WIZFINISH;
}

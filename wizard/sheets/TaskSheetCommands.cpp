/*
 * Each command builds its sheet on the stack, fills the sheet's draft before adding pages, and
 * runs it modally. It copies the draft's task back only on the accepting result. The pages work on
 * the draft, never on the caller's task.
 */
#include "wizard/sheets/TaskSheetCommands.h"

#include "model/TaskCodes.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/ModalRunner.h"
#include "wizard/sheets/CChooseTaskTypeDlg.h"
#include "wizard/sheets/CTaskPropertySheet.h"
#include "wizard/sheets/CTaskWizardSheet.h"
#include "wizard/widgets/WizardBitmaps.h"

#include <QCoreApplication>

std::uint8_t ChooseTaskType(QWidget* parent) {
    CChooseTaskTypeDlg dialog(parent);
    // Any result other than IDOK, closing the dialog for one, yields no type.
    return platform::ui::RunModal(dialog) == platform::ui::IDOK ? dialog.m_nTaskType
                                                                : std::uint8_t{TaskType::None};
}

int RunNewTaskWizard(QWidget* parent, std::uint8_t wizardType, CTaskItem& task,
                     platform::ui::HelpViewer* help) {
    CTaskWizardSheet sheet(QCoreApplication::translate("TaskSheetCommands", "Task Wizard"), parent, 0,
                           TaskWizardWatermark(), TaskWizardHeaderBitmap());
    sheet.SetHelpViewer(help);
    // The draft is filled before AddPagesForType, which builds the pages on it.
    sheet.Draft().m_nMode = SheetMode::New;
    // -1 marks a new task, so the name check skips no position.
    sheet.Draft().m_nTaskIndex = -1;
    sheet.Draft().m_nTaskType = wizardType;
    sheet.Draft().m_taskItem = task;
    if (!sheet.AddPagesForType(wizardType))
        return 0;
    const int result = sheet.DoModal();
    if (result == platform::ui::ID_WIZFINISH)
        task = sheet.Draft().m_taskItem;
    return result;
}

int RunTaskPropertySheet(QWidget* parent, CTaskItem& task, std::int32_t taskIndex, std::uint8_t mode,
                         platform::ui::HelpViewer* help) {
    // Any mode other than View gets the editing caption.
    const QString caption =
        (mode != SheetMode::View ? QCoreApplication::translate("TaskSheetCommands", "Edit Task - ")
                                 : QCoreApplication::translate("TaskSheetCommands", "Task Properties - ")) +
        QString::fromStdString(task.GetTaskName());
    CTaskPropertySheet sheet(caption, parent, 0);
    sheet.SetHelpViewer(help);
    sheet.Draft().m_taskItem = task;
    sheet.Draft().m_nMode = mode;
    sheet.Draft().m_nTaskIndex = taskIndex;
    sheet.Draft().m_nTaskType = task.GetTaskType();
    if (!sheet.AddPagesForType(sheet.Draft().m_nTaskType))
        return 0;
    const int result = sheet.DoModal();
    // In View mode the draft is not copied back, even on OK.
    if (result == platform::ui::IDOK && mode != SheetMode::View)
        task = sheet.Draft().m_taskItem;
    return result;
}

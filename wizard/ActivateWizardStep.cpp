/*
 * Enables Back and Next and sets the holding task sheet's title for the given step.
 */
#include "wizard/ActivateWizardStep.h"

#include "platform/ui/DialogResult.h"
#include "wizard/CTaskSheet.h"

void ActivateWizardStep(platform::ui::PropertyPage& page, WizardStep step) {
    CTaskSheet* sheet = TaskSheetOf(page);
    // A page that is not on a task sheet is left as it is.
    if (!sheet)
        return;
    sheet->SetWizardButtons(platform::ui::PSWIZB_BACK | platform::ui::PSWIZB_NEXT);
    sheet->SetTitle(
        QString::fromStdString(WizardStepTitle(sheet->m_nTaskType, sheet->m_strTaskTypeText, step)));
}

/*
 * Sets the wizard buttons and the step's title on the page's sheet, the title built from the
 * draft's task type; a page with no sheet is left alone.
 */
#include "wizard/sheets/ActivateWizardStep.h"

#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"

void ActivateWizardStep(platform::ui::PropertyPage& page, const TaskDraft& draft, WizardStep step,
                        int buttons) {
    platform::ui::PropertySheet* sheet = page.GetSheet();
    if (!sheet)
        return;
    sheet->SetWizardButtons(buttons);
    sheet->SetTitle(WizardStepTitle(draft.m_nTaskType, draft.m_strTaskTypeText, step));
}

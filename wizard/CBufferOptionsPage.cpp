/*
 * Wizard page for the buffer step: showing it sets the buttons and title, and Next stores the
 * buffer options.
 */
#include "wizard/CBufferOptionsPage.h"

#include "wizard/ActivateWizardStep.h"

CBufferOptionsPage::CBufferOptionsPage() : CBufferOptionsPageBase(295) {
    SetHeaderTitle(tr("Buffer Mode"));
    SetHeaderSubtitle(tr("Use buffer mode to speed up the task."));
}

bool CBufferOptionsPage::OnSetActive() {
    ActivateWizardStep(*this, WizardStep::Buffer);
    return true;
}

// Returning -1 keeps the wizard here when Store refuses.
int CBufferOptionsPage::OnWizardNext() {
    return Store() ? 0 : -1;
}

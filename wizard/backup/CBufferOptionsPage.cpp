/*
 * The wizard step for buffer mode: the shared base builds and fills the controls, and Next saves
 * them to the draft task.
 */
#include "wizard/backup/CBufferOptionsPage.h"

#include "wizard/sheets/ActivateWizardStep.h"
#include "wizard/sheets/WizardPageIds.h"

CBufferOptionsPage::CBufferOptionsPage(TaskDraft& draft) : CBufferOptionsPageBase(draft, page_id::kBuffer) {
    SetHeaderTitle(tr("Buffer Mode"));
    SetHeaderSubtitle(tr("Use buffer mode to speed up the task."));
}

// Marks the buffer step as the current one of the wizard; the page always accepts being shown.
bool CBufferOptionsPage::OnSetActive() {
    ActivateWizardStep(*this, m_draft, WizardStep::Buffer);
    return true;
}

// Returns 0 once Store has saved the options and -1 when Store refused the size.
int CBufferOptionsPage::OnWizardNext() {
    return Store() ? 0 : -1;
}

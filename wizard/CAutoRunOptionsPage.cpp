/*
 * Wizard page for the schedule step: showing it sets the buttons and title, and Next stores the
 * choices.
 */
#include "wizard/CAutoRunOptionsPage.h"

#include "wizard/ActivateWizardStep.h"

CAutoRunOptionsPage::CAutoRunOptionsPage() : CSchedulePage(135, false) {
    SetHeaderTitle(tr("Task Scheduler"));
    SetHeaderSubtitle(tr("Please choose an option for running the task on schedule."));
}

bool CAutoRunOptionsPage::OnSetActive() {
    ActivateWizardStep(*this, WizardStep::Schedule);
    return true;
}

// Returning -1 keeps the wizard on this page when Store refuses.
int CAutoRunOptionsPage::OnWizardNext() {
    return Store() ? 0 : -1;
}

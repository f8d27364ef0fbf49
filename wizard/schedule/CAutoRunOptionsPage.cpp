/*
 * Wizard variant of CSchedulePage, with editPage false. Entering the page marks the Schedule step.
 * Next advances (0) only when Store accepts and writes the schedule; otherwise it stays (-1).
 */
#include "wizard/schedule/CAutoRunOptionsPage.h"

#include "wizard/sheets/ActivateWizardStep.h"
#include "wizard/sheets/WizardPageIds.h"

CAutoRunOptionsPage::CAutoRunOptionsPage(TaskDraft& draft) : CSchedulePage(draft, page_id::kSchedule, false) {
    SetHeaderTitle(tr("Task Scheduler"));
    SetHeaderSubtitle(tr("Please choose an option for running the task on schedule."));
}

bool CAutoRunOptionsPage::OnSetActive() {
    ActivateWizardStep(*this, m_draft, WizardStep::Schedule);
    return true;
}

int CAutoRunOptionsPage::OnWizardNext() {
    return Store() ? 0 : -1;
}

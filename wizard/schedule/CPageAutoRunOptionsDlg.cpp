/*
 * Edit-mode CSchedulePage: leaving the tab succeeds only when Store accepts and writes the
 * schedule.
 */
#include "wizard/schedule/CPageAutoRunOptionsDlg.h"

#include "wizard/sheets/WizardPageIds.h"

CPageAutoRunOptionsDlg::CPageAutoRunOptionsDlg(TaskDraft& draft)
    : CSchedulePage(draft, page_id::kEditSchedule, true) {}

bool CPageAutoRunOptionsDlg::OnKillActive() {
    return Store();
}

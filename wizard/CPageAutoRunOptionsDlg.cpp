/*
 * Schedule tab of the edit sheet. Leaving it returns Store's result only when StoresIntoTask holds
 * for the draft, and returns true otherwise.
 */
#include "wizard/CPageAutoRunOptionsDlg.h"

#include "wizard/TaskDraftRules.h"
#include "wizard/WizardPageIds.h"

CPageAutoRunOptionsDlg::CPageAutoRunOptionsDlg(TaskDraft& draft)
    : CSchedulePage(draft, page_id::kEditSchedule, true) {}

bool CPageAutoRunOptionsDlg::OnKillActive() {
    if (!StoresIntoTask(m_draft))
        return true;
    return Store();
}

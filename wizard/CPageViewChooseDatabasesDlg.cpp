/*
 * Database choice tab in view mode. Under a busy cursor it runs AdjustNewlyCreatedToType and then
 * shows the task's stored choice.
 */
#include "wizard/CPageViewChooseDatabasesDlg.h"

#include "wizard/BusyCursor.h"
#include "wizard/WizardPageIds.h"

CPageViewChooseDatabasesDlg::CPageViewChooseDatabasesDlg(TaskDraft& draft)
    : CDatabasePickerPage(draft, page_id::kViewChooseDatabases, Kind::View) {}

void CPageViewChooseDatabasesDlg::OnInitDialog() {
    const BusyCursor busy(this);
    AdjustNewlyCreatedToType();
    ShowTaskChoice();
}

/*
 * Table choice tab in view mode. It runs AdjustNewlyCreatedToType before showing the stored
 * choice.
 */
#include "wizard/CPageViewChooseTablesDlg.h"

#include "wizard/WizardPageIds.h"

CPageViewChooseTablesDlg::CPageViewChooseTablesDlg(TaskDraft& draft)
    : CTablePickerPage(draft, page_id::kViewChooseTables, Kind::View) {}

void CPageViewChooseTablesDlg::OnInitDialog() {
    AdjustNewlyCreatedToType();
    ShowTaskChoice();
}

/*
 * View page for source tables: initialization fits the newly-created box to the task type, then
 * shows the stored choice.
 */
#include "wizard/pickers/CPageViewChooseTablesDlg.h"

#include "wizard/sheets/WizardPageIds.h"

CPageViewChooseTablesDlg::CPageViewChooseTablesDlg(TaskDraft& draft)
    : CTablePickerPage(draft, page_id::kViewChooseTables, Kind::View) {}

void CPageViewChooseTablesDlg::OnInitDialog() {
    AdjustNewlyCreatedToType();
    ShowTaskChoice();
}

/*
 * View page for databases and tables: under a wait cursor, initialization fits the newly-created
 * boxes to the task type and shows the stored choice.
 */
#include "wizard/pickers/CPageViewChooseDatabasesDlg.h"

#include "platform/ui/ScopedWaitCursor.h"
#include "wizard/sheets/WizardPageIds.h"

CPageViewChooseDatabasesDlg::CPageViewChooseDatabasesDlg(TaskDraft& draft)
    : CDatabasePickerPage(draft, page_id::kViewChooseDatabases, Kind::View) {}

void CPageViewChooseDatabasesDlg::OnInitDialog() {
    const platform::ui::ScopedWaitCursor wait(this);
    AdjustNewlyCreatedToType();
    ShowTaskChoice();
}

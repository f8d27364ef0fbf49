#include "wizard/CPageViewChooseDatabasesDlg.h"

#include "platform/ui/ScopedWaitCursor.h"
#include "wizard/CTaskSheet.h"

CPageViewChooseDatabasesDlg::CPageViewChooseDatabasesDlg() : CDatabasePickerPage(286, Kind::View) {}

void CPageViewChooseDatabasesDlg::OnInitDialog() {
    const platform::ui::ScopedWaitCursor wait(this);
    AdjustNewlyCreatedToType();
    ShowTaskChoice();
}

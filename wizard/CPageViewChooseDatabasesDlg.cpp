#include "wizard/CPageViewChooseDatabasesDlg.h"

#include "wizard/BusyCursor.h"
#include "wizard/CTaskSheet.h"

CPageViewChooseDatabasesDlg::CPageViewChooseDatabasesDlg() : CDatabasePickerPage(286, Kind::View) {}

void CPageViewChooseDatabasesDlg::OnInitDialog() {
    const BusyCursor busy(this);
    AdjustNewlyCreatedToType();
    ShowTaskChoice();
}

#include "wizard/CPageViewChooseTablesDlg.h"

CPageViewChooseTablesDlg::CPageViewChooseTablesDlg() : CTablePickerPage(287, Kind::View) {}

void CPageViewChooseTablesDlg::OnInitDialog() {
    AdjustNewlyCreatedToType();
    ShowTaskChoice();
}

#include "wizard/CPageAutoRunOptionsDlg.h"

#include "wizard/CTaskSheet.h"

CPageAutoRunOptionsDlg::CPageAutoRunOptionsDlg() : CSchedulePage(229, true) {}

bool CPageAutoRunOptionsDlg::OnKillActive() {
    if (TaskSheetOf(*this)->m_nMode == CTaskSheet::kView)
        return true;
    return Store();
}

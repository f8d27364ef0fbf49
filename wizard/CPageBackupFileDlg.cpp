#include "wizard/CPageBackupFileDlg.h"

#include "wizard/CTaskSheet.h"

CPageBackupFileDlg::CPageBackupFileDlg()
    : CBackupFilePageBase(228, tr("Please enter a file."), tr("Please enter a folder.")) {}

bool CPageBackupFileDlg::OnKillActive() {
    if (TaskSheetOf(*this)->m_nMode == CTaskSheet::kView)
        return true;
    return Store();
}

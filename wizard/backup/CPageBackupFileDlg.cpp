#include "wizard/backup/CPageBackupFileDlg.h"

#include "wizard/sheets/TaskDraftRules.h"
#include "wizard/sheets/WizardPageIds.h"

CPageBackupFileDlg::CPageBackupFileDlg(TaskDraft& draft)
    : CBackupFilePageBase(draft, page_id::kEditBackupFile, tr("Please enter a file."),
                          tr("Please enter a folder.")) {}

bool CPageBackupFileDlg::OnKillActive() {
    if (!StoresIntoTask(m_draft))
        return true;
    return Store();
}

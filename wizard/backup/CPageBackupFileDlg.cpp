/*
 * The edit-mode backup file tab passes its file and folder refusal texts to the base class, and
 * leaving the tab returns what Store returns.
 */
#include "wizard/backup/CPageBackupFileDlg.h"

#include "wizard/sheets/WizardPageIds.h"

CPageBackupFileDlg::CPageBackupFileDlg(TaskDraft& draft)
    : CBackupFilePageBase(draft, page_id::kEditBackupFile, tr("Please enter a file."),
                          tr("Please enter a folder.")) {}

bool CPageBackupFileDlg::OnKillActive() {
    return Store();
}

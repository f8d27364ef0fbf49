/*
 * Backup file tab of the edit sheet, built with its empty-file and empty-folder messages. Leaving
 * it stores only when StoresIntoTask holds, and returns true otherwise.
 */
#include "wizard/CPageBackupFileDlg.h"

#include "wizard/TaskDraftRules.h"
#include "wizard/WizardPageIds.h"

CPageBackupFileDlg::CPageBackupFileDlg(TaskDraft& draft)
    : CBackupFilePageBase(draft, page_id::kEditBackupFile, tr("Please enter a file."),
                          tr("Please enter a folder.")) {}

bool CPageBackupFileDlg::OnKillActive() {
    if (!StoresIntoTask(m_draft))
        return true;
    return Store();
}

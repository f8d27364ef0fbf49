/*
 * The wizard's version of the shared backup file page, with wizard-specific header texts and
 * empty-box messages; on Next, the base class's Store writes the choice into the task draft.
 */
#include "wizard/backup/CBackupFilePage.h"

#include "wizard/sheets/ActivateWizardStep.h"
#include "wizard/sheets/WizardPageIds.h"

CBackupFilePage::CBackupFilePage(TaskDraft& draft)
    : CBackupFilePageBase(draft, page_id::kBackupFile, tr("Please enter a file name."),
                          tr("Please enter a folder name.")) {
    SetHeaderTitle(tr("Backup Data to SQL Files"));
    SetHeaderSubtitle(tr("Please select a folder or a file for storing backup files."));
}

bool CBackupFilePage::OnSetActive() {
    // Runs the page activation for the BackupFile step on the draft before the page is shown.
    ActivateWizardStep(*this, m_draft, WizardStep::BackupFile);
    return true;
}

int CBackupFilePage::OnWizardNext() {
    // When Store refuses, it has already shown its message, and the page returns -1; a stored
    // choice returns 0.
    return Store() ? 0 : -1;
}

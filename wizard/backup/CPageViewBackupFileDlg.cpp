/*
 * Lays out three summary rows under a heading when the page is built, then fills them in
 * OnInitDialog from the task's backup options.
 */
#include "wizard/backup/CPageViewBackupFileDlg.h"

#include "wizard/backup/OptionsViewText.h"
#include "wizard/sheets/SummaryForm.h"
#include "wizard/sheets/WizardPageIds.h"

CPageViewBackupFileDlg::CPageViewBackupFileDlg(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kViewBackupFile, tr("Backup File")) {
    SummaryForm form(*this, tr("Back up databases to SQL Files"));
    form.AddLine(kFileType, tr("File Type: "));
    form.AddLine(kBackupType, tr("Backup Type:"));
    form.AddText(kSettings, tr("Settings:"));
}

void CPageViewBackupFileDlg::OnInitDialog() {
    // All three rows come from one summary, so they describe a single read of the backup options.
    const BackupFileSummary summary = SummariseBackupFile(m_draft.m_taskItem.GetBackupOptions());
    SetSummaryLine(*this, kFileType, summary.fileType);
    SetSummaryLine(*this, kBackupType, summary.backupType);
    SetSummaryText(*this, kSettings, summary.settings);
}

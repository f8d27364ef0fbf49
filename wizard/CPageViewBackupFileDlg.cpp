/*
 * Backup file tab in view mode. The constructor lays out three summary fields keyed 1263, 1265 and
 * 1266. OnInitDialog fills them from one summary of the task's backup options.
 */
#include "wizard/CPageViewBackupFileDlg.h"

#include "wizard/OptionsViewText.h"
#include "wizard/SummaryForm.h"
#include "wizard/WizardPageIds.h"

CPageViewBackupFileDlg::CPageViewBackupFileDlg(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kViewBackupFile, tr("Backup File")) {
    SummaryForm form(*this, tr("Back up databases to SQL Files"));
    form.AddLine(1263, tr("File Type: "));
    form.AddLine(1265, tr("Backup Type:"));
    form.AddText(1266, tr("Settings:"));
}

void CPageViewBackupFileDlg::OnInitDialog() {
    // Each key passed below must match one added in the constructor.
    const BackupFileSummary summary = SummariseBackupFile(m_draft.m_taskItem.GetBackupOptions());
    SetSummaryLine(*this, 1263, summary.fileType);
    SetSummaryLine(*this, 1265, summary.backupType);
    SetSummaryText(*this, 1266, summary.settings);
}

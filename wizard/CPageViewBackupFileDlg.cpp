#include "wizard/CPageViewBackupFileDlg.h"

#include "wizard/CTaskSheet.h"
#include "wizard/OptionsViewText.h"
#include "wizard/SummaryForm.h"

CPageViewBackupFileDlg::CPageViewBackupFileDlg() : PropertyPage(241, tr("Backup File")) {
    SummaryForm form(*this, tr("Back up databases to SQL Files"));
    form.AddLine(kFileType, tr("File Type: "));
    form.AddLine(kBackupType, tr("Backup Type:"));
    form.AddText(kSettings, tr("Settings:"));
}

void CPageViewBackupFileDlg::OnInitDialog() {
    const BackupFileSummary summary = SummariseBackupFile(TaskSheetOf(*this)->m_taskItem.GetBackupOptions());
    SetSummaryLine(*this, kFileType, summary.fileType);
    SetSummaryLine(*this, kBackupType, summary.backupType);
    SetSummaryText(*this, kSettings, summary.settings);
}

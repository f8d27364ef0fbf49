/*
 * Builds the read-only export form, which has a type text in place of the combo, and fills it from
 * the stored options in OnInitDialog.
 */
#include "wizard/export/CPageViewExportFileDlg.h"

#include "wizard/sheets/WizardPageIds.h"

CPageViewExportFileDlg::CPageViewExportFileDlg(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kViewExportFile, tr("Export File")),
      m_form(BuildExportFileForm(*this, false)) {}

void CPageViewExportFileDlg::OnInitDialog() {
    ShowExportView(m_form, m_draft.m_taskItem);
}

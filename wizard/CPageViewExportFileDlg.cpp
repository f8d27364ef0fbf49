/*
 * Export file tab in view mode. It builds the export form with false, connects no handlers and
 * fills the form through ShowExportView.
 */
#include "wizard/CPageViewExportFileDlg.h"

#include "wizard/CTaskSheet.h"

CPageViewExportFileDlg::CPageViewExportFileDlg()
    : PropertyPage(240, tr("Export File")), m_form(BuildExportFileForm(*this, false)) {}

void CPageViewExportFileDlg::OnInitDialog() {
    ShowExportView(m_form, TaskSheetOf(*this)->m_taskItem);
}

/*
 * Export file tab of the property sheet. The export form is built with true, and its type combo
 * and Browse button are wired to the export helpers. Leaving in edit mode returns
 * StoreExportOptions' result.
 */
#include "wizard/CPageExportFileDlg.h"

#include "wizard/CTaskSheet.h"

#include <QComboBox>
#include <QPushButton>

CPageExportFileDlg::CPageExportFileDlg()
    : PropertyPage(230, tr("Export File")), m_form(BuildExportFileForm(*this, true)) {
    // QComboBox::activated is emitted only when the user picks an entry, so setting the index from
    // code does not call OnSelchangeFileType.
    connect(m_form.type, &QComboBox::activated, this, &CPageExportFileDlg::OnSelchangeFileType);
    connect(m_form.browse, &QPushButton::clicked, this, &CPageExportFileDlg::OnBrowseFolder);
}

void CPageExportFileDlg::OnInitDialog() {
    ShowExportOptions(m_form, TaskSheetOf(*this)->m_taskItem);
}

bool CPageExportFileDlg::OnKillActive() {
    CTaskSheet* sheet = TaskSheetOf(*this);
    if (sheet->m_nMode == CTaskSheet::kView)
        return true;
    return StoreExportOptions(m_form, sheet->m_taskItem, this);
}

void CPageExportFileDlg::OnSelchangeFileType(int index) {
    SelectExportType(m_form, index);
}

void CPageExportFileDlg::OnBrowseFolder() {
    BrowseExportFolder(m_form, this);
}

/*
 * The edit-mode export tab uses the same editable form as the wizard page. It shows the stored
 * options rather than a type's defaults, and stores them when the tab is left.
 */
#include "wizard/export/CPageExportFileDlg.h"

#include "wizard/sheets/WizardPageIds.h"

#include <QComboBox>
#include <QPushButton>

CPageExportFileDlg::CPageExportFileDlg(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kEditExportFile, tr("Export File")),
      m_form(BuildExportFileForm(*this, true)) {
    // Another type chosen; the one already shown chosen again changes nothing.
    connect(m_form.type, &QComboBox::currentIndexChanged, this, &CPageExportFileDlg::OnSelchangeFileType);
    connect(m_form.browse, &QPushButton::clicked, this, &CPageExportFileDlg::OnBrowseFolder);
}

void CPageExportFileDlg::OnInitDialog() {
    // Unlike the wizard page, the stored separators are kept, because ShowExportOptions sets the
    // type without firing OnSelchangeFileType.
    ShowExportOptions(m_form, m_draft.m_taskItem);
}

bool CPageExportFileDlg::OnKillActive() {
    // Returns false when a check refused the input, after focusing the control at fault.
    return StoreExportOptions(m_form, m_draft.m_taskItem, this);
}

void CPageExportFileDlg::OnSelchangeFileType(int index) {
    SelectExportType(m_form, index);
}

void CPageExportFileDlg::OnBrowseFolder() {
    BrowseExportFolder(m_form, this);
}

/*
 * Restore files tab of the property sheet. The panel is filled from the task and made read-only in
 * view mode. In edit mode it is stored back only when it is not empty.
 */
#include "wizard/CPageRestoreFilesDlg.h"

#include "wizard/CTaskSheet.h"
#include "wizard/RestoreFilesPanel.h"

#include <QVBoxLayout>

CPageRestoreFilesDlg::CPageRestoreFilesDlg()
    : PropertyPage(284, tr("SQL and ZIP Files")),
      m_panel(new RestoreFilesPanel(RestoreFilesPanel::Kind::Edit, this)) {
    (new QVBoxLayout(this))->addWidget(m_panel);
}

void CPageRestoreFilesDlg::OnInitDialog() {
    CTaskSheet* sheet = TaskSheetOf(*this);
    m_panel->Fill(sheet->m_taskItem);
    if (sheet->m_nMode == CTaskSheet::kView)
        m_panel->SetReadOnly();
}

bool CPageRestoreFilesDlg::OnKillActive() {
    CTaskSheet* sheet = TaskSheetOf(*this);
    if (sheet->m_nMode == CTaskSheet::kView)
        return true;
    // An empty panel returns false and leaves the task's files unchanged.
    if (!m_panel->CheckNotEmpty())
        return false;
    m_panel->Store(sheet->m_taskItem);
    return true;
}

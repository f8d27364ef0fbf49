/*
 * Edit-mode restore file tab. It wraps an Edit-kind RestoreFilesPanel, fills the panel from the
 * draft's task on init, and writes the panel back only when the tab is left with a non-empty list.
 */
#include "wizard/restore/CPageRestoreFilesDlg.h"

#include "wizard/restore/RestoreFilesPanel.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QVBoxLayout>

CPageRestoreFilesDlg::CPageRestoreFilesDlg(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kEditRestoreFiles, tr("SQL and ZIP Files")),
      m_panel(new RestoreFilesPanel(RestoreFilesPanel::Kind::Edit, this)) {
    (new QVBoxLayout(this))->addWidget(m_panel);
}

void CPageRestoreFilesDlg::OnInitDialog() {
    m_panel->Fill(m_draft.m_taskItem);
}

bool CPageRestoreFilesDlg::OnKillActive() {
    // Returning false keeps the user on the tab, so an empty list never reaches the task.
    if (!m_panel->CheckNotEmpty())
        return false;
    m_panel->Store(m_draft.m_taskItem);
    return true;
}

/*
 * Restore files tab in view mode. The panel, built in its View kind, is filled from the draft's
 * task item, and the tab has no leave handler that stores.
 */
#include "wizard/CPageViewRestoreFilesDlg.h"

#include "wizard/RestoreFilesPanel.h"
#include "wizard/WizardPageIds.h"

#include <QVBoxLayout>

CPageViewRestoreFilesDlg::CPageViewRestoreFilesDlg(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kViewRestoreFiles, tr("SQL and ZIP Files")),
      m_panel(new RestoreFilesPanel(RestoreFilesPanel::Kind::View, this)) {
    (new QVBoxLayout(this))->addWidget(m_panel);
}

void CPageViewRestoreFilesDlg::OnInitDialog() {
    m_panel->Fill(m_draft.m_taskItem);
}

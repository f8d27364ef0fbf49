/*
 * View-mode restore file tab: a View-kind RestoreFilesPanel filled from the draft's task on init.
 * With no kill-active handler, nothing is ever written back to the task.
 */
#include "wizard/restore/CPageViewRestoreFilesDlg.h"

#include "wizard/restore/RestoreFilesPanel.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QVBoxLayout>

CPageViewRestoreFilesDlg::CPageViewRestoreFilesDlg(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kViewRestoreFiles, tr("SQL and ZIP Files")),
      m_panel(new RestoreFilesPanel(RestoreFilesPanel::Kind::View, this)) {
    (new QVBoxLayout(this))->addWidget(m_panel);
}

void CPageViewRestoreFilesDlg::OnInitDialog() {
    m_panel->Fill(m_draft.m_taskItem);
}

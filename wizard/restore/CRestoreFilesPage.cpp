/*
 * Wizard page for a restore task's backup files, built on a Wizard-kind RestoreFilesPanel.
 * Entering the page marks the RestoreFiles step. Next passes two gates before the panel is stored
 * into the draft's task: the list must be non-empty, and the user must confirm the DROP/DELETE
 * warning.
 */
#include "wizard/restore/CRestoreFilesPage.h"

#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "wizard/restore/RestoreFilesPanel.h"
#include "wizard/sheets/ActivateWizardStep.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QVBoxLayout>

using platform::ui::MessageBox;

CRestoreFilesPage::CRestoreFilesPage(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kRestoreFiles, tr("SQL and ZIP Files")),
      m_panel(new RestoreFilesPanel(RestoreFilesPanel::Kind::Wizard, this)) {
    SetHeaderTitle(tr("Add Backup Files"));
    SetHeaderSubtitle(tr("Please add the backup files to the list."));
    (new QVBoxLayout(this))->addWidget(m_panel);
}

void CRestoreFilesPage::OnInitDialog() {
    m_panel->Fill(m_draft.m_taskItem);
}

bool CRestoreFilesPage::OnSetActive() {
    // Activation always succeeds; the shared helper only records which wizard step is current.
    ActivateWizardStep(*this, m_draft, WizardStep::RestoreFiles);
    return true;
}

// -1 keeps the wizard on this page and 0 lets it advance. The empty check runs first, so the
// warning is only shown for a list that has files.
int CRestoreFilesPage::OnWizardNext() {
    if (!m_panel->CheckNotEmpty())
        return -1;
    // Any answer but Yes returns before Store, so declining leaves the task exactly as it was.
    if (MessageBox(
            this,
            tr("If there are some DROP and DELETE statements in these SQL files, some old databases and "
               "tables on the destination server will be deleted when the task runs.\n\nDo you "
               "want to continue?"),
            platform::ui::MessageIcon::Question, platform::ui::MessageButtons::YesNo) != platform::ui::IDYES)
        return -1;
    m_panel->Store(m_draft.m_taskItem);
    return 0;
}

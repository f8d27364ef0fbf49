/*
 * Wizard export table page over a SelectTablesPanel. Showing the page marks the wizard step and
 * reloads the panel only when RefillsFromLists reports a change since the last showing. Next
 * stores the export list.
 */
#include "wizard/pickers/CSelectTablesPage.h"

#include "wizard/pickers/SelectTablesPanel.h"
#include "wizard/sheets/ActivateWizardStep.h"
#include "wizard/sheets/TaskDraftRules.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QVBoxLayout>

CSelectTablesPage::CSelectTablesPage(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kSelectTables, tr("Select Tables and Views")),
      m_panel(new SelectTablesPanel(draft, this)) {
    SetHeaderTitle(tr("Select Tables"));
    SetHeaderSubtitle(tr("Please select the tables to export."));
    (new QVBoxLayout(this))->addWidget(m_panel);
}

bool CSelectTablesPage::OnSetActive() {
    ActivateWizardStep(*this, m_draft, WizardStep::SelectTables);
    if (RefillsFromLists(m_draft, m_shownLists)) {
        m_panel->Reload();
        // Recording what the panel now shows is what lets Back and a later return keep the user's
        // work.
        m_shownLists = m_draft.m_listsSource;
    }
    return true;
}

int CSelectTablesPage::OnWizardNext() {
    // 0 lets the wizard go on; -1 keeps it here when Store fails.
    return m_panel->Store() ? 0 : -1;
}

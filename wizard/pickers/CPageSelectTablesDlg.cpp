/*
 * Edit-mode export table tab that hands its work to a SelectTablesPanel. Initialization shows the
 * stored export tables, and leaving the page is refused whenever the panel's Store returns false.
 */
#include "wizard/pickers/CPageSelectTablesDlg.h"

#include "wizard/pickers/SelectTablesPanel.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QVBoxLayout>

CPageSelectTablesDlg::CPageSelectTablesDlg(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kEditSelectTables, tr("Select Tables and Views")),
      m_panel(new SelectTablesPanel(draft, this)) {
    (new QVBoxLayout(this))->addWidget(m_panel);
}

void CPageSelectTablesDlg::OnInitDialog() {
    m_panel->ShowStoredExportTables();
}

bool CPageSelectTablesDlg::OnKillActive() {
    return m_panel->Store();
}

/*
 * Export table tab of the property sheet. The panel is attached to the sheet before it shows the
 * stored export tables. Leaving in edit mode returns the panel's Store result.
 */
#include "wizard/CPageSelectTablesDlg.h"

#include "wizard/CTaskSheet.h"
#include "wizard/SelectTablesPanel.h"

#include <QVBoxLayout>

CPageSelectTablesDlg::CPageSelectTablesDlg()
    : PropertyPage(232, tr("Select Tables and Views")), m_panel(new SelectTablesPanel(true, this)) {
    (new QVBoxLayout(this))->addWidget(m_panel);
}

void CPageSelectTablesDlg::OnInitDialog() {
    m_panel->Attach(TaskSheetOf(*this));
    m_panel->ShowStoredExportTables();
}

bool CPageSelectTablesDlg::OnKillActive() {
    if (TaskSheetOf(*this)->m_nMode == CTaskSheet::kView)
        return true;
    return m_panel->Store();
}

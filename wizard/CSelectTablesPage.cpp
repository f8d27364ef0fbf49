/*
 * Wizard table selection page. The panel is attached to the sheet once, reloaded when the page is
 * entered straight from the server page, cleared on Back and stored on Next.
 */
#include "wizard/CSelectTablesPage.h"

#include "wizard/ActivateWizardStep.h"
#include "wizard/CTaskWizardSheet.h"
#include "wizard/SelectTablesPanel.h"

#include <QVBoxLayout>

namespace {

// The template id of the source server page, which loads the table lists on Next.
constexpr int kServerPage = 133;

} // namespace

CSelectTablesPage::CSelectTablesPage()
    : PropertyPage(136, tr("Select Tables and Views")), m_panel(new SelectTablesPanel(false, this)) {
    SetHeaderTitle(tr("Select Tables"));
    SetHeaderSubtitle(tr("Please select the tables to export."));
    (new QVBoxLayout(this))->addWidget(m_panel);
}

void CSelectTablesPage::OnInitDialog() {
    m_panel->Attach(TaskSheetOf(*this));
}

bool CSelectTablesPage::OnSetActive() {
    ActivateWizardStep(*this, WizardStep::SelectTables);
    auto* sheet = WizardOf(*this);
    // Setting m_nLastPageID to this page right after the reload stops another reload until the
    // last page id is 133 again.
    if (sheet && sheet->m_nLastPageID == kServerPage) {
        m_panel->Reload();
        sheet->m_nLastPageID = TemplateId();
    }
    return true;
}

int CSelectTablesPage::OnWizardBack() {
    m_panel->Clear();
    return 0;
}

int CSelectTablesPage::OnWizardNext() {
    return m_panel->Store() ? 0 : -1;
}

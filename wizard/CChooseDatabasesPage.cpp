/*
 * Wizard page for choosing the source databases or tables and the dump switches. The sheet's
 * m_nLastPageID decides when the tree and switches are refilled, which happens only on arrival
 * from the server page. Back points it at the task-name page and clears the task's backup options,
 * and Next stores the choice and records this page's id.
 */
#include "wizard/CChooseDatabasesPage.h"

#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScopedWaitCursor.h"
#include "wizard/ActivateWizardStep.h"
#include "wizard/CTaskWizardSheet.h"

using platform::ui::MessageBox;
using platform::ui::MessageButtons;
using platform::ui::MessageIcon;

namespace {

// Template ids of the neighbouring pages.
constexpr int kServerPage = 133;
constexpr int kTaskNamePage = 132;

} // namespace

CChooseDatabasesPage::CChooseDatabasesPage() : CDatabasePickerPage(200, Kind::Choose) {}

void CChooseDatabasesPage::OnInitDialog() {
    AdjustNewlyCreatedToType();
}

bool CChooseDatabasesPage::OnSetActive() {
    ActivateWizardStep(*this, WizardStep::ChooseDatabases);
    CTaskWizardSheet* sheet = WizardOf(*this);
    // Arriving from anywhere else, such as back from a later step, keeps the tree as it was left.
    if (sheet->m_nLastPageID != kServerPage)
        return true;
    {
        const platform::ui::ScopedWaitCursor wait(this);
        m_switches.Show(sheet->m_taskItem.GetBackupOptions());
        FillTree();
    }
    if (sheet->m_arrDatabases.empty())
        ShowEmptyListHint();
    return true;
}

int CChooseDatabasesPage::OnWizardBack() {
    CTaskWizardSheet* sheet = WizardOf(*this);
    sheet->m_nLastPageID = kTaskNamePage;
    // Because the options are cleared, the switches show defaults the next time the page is
    // filled.
    sheet->m_taskItem.SetBackupOptions(SBackupOptions{});
    return 0;
}

int CChooseDatabasesPage::OnWizardNext() {
    CTaskWizardSheet* sheet = WizardOf(*this);
    SBackupOptions options;
    if (!m_switches.ReadChecked(this, Sheet()->m_taskItem.GetBackupOptions(), options,
                                tr("Please choose the table structure or records option.")))
        return -1;
    // Choosing nothing passes only when newly created databases are switched on and the user
    // answers Yes.
    if (ReadAllNodes() < 1) {
        if (options.NEWLY_CREATED_DATABASES != 1) {
            MessageBox(this, tr("Please choose the source databases or tables."), MessageIcon::Exclamation);
            FocusTree();
            return -1;
        }
        if (MessageBox(this,
                       tr("You did not choose any databases.\nDo you want to back up just the newly-created "
                          "databases on the server?"),
                       MessageIcon::Question, MessageButtons::YesNo) != platform::ui::IDYES) {
            FocusTree();
            return -1;
        }
    }
    StoreChoice(options);
    sheet->m_nLastPageID = TemplateId();
    return 0;
}

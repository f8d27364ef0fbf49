/*
 * Runs the wizard's source-table page. Entering it straight from the source database page loads
 * the switches from the task's backup options and refills the table list. Back puts the task name
 * page's id in m_nLastPageID and resets the options. Next checks the switches and the selection,
 * stores them, and only then records this page's id.
 */
#include "wizard/CChooseTablesPage.h"

#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScopedWaitCursor.h"
#include "wizard/ActivateWizardStep.h"
#include "wizard/CTaskWizardSheet.h"

#include <QListWidget>

using platform::ui::MessageBox;
using platform::ui::MessageButtons;
using platform::ui::MessageIcon;

namespace {

constexpr int kSourceDatabasePage = 273;
constexpr int kTaskNamePage = 132;

} // namespace

CChooseTablesPage::CChooseTablesPage() : CTablePickerPage(275, Kind::Choose) {}

void CChooseTablesPage::OnInitDialog() {
    AdjustNewlyCreatedToType();
}

bool CChooseTablesPage::OnSetActive() {
    ActivateWizardStep(*this, WizardStep::ChooseTables);
    CTaskWizardSheet* sheet = WizardOf(*this);
    // Only a direct arrival from the source database page refills. Any other last page id leaves
    // the switches and the list as the user left them.
    if (sheet->m_nLastPageID == kSourceDatabasePage) {
        const platform::ui::ScopedWaitCursor wait(this);
        m_switches.Show(sheet->m_taskItem.GetBackupOptions());
        FillList(false);
    }
    return true;
}

int CChooseTablesPage::OnWizardBack() {
    CTaskWizardSheet* sheet = WizardOf(*this);
    // Back records the task name page as the last page and replaces the task's backup options with
    // a default-constructed set.
    sheet->m_nLastPageID = kTaskNamePage;
    sheet->m_taskItem.SetBackupOptions(SBackupOptions{});
    return 0;
}

int CChooseTablesPage::OnWizardNext() {
    CTaskWizardSheet* sheet = WizardOf(*this);
    SBackupOptions options;
    if (!m_switches.ReadChecked(this, sheet->m_taskItem.GetBackupOptions(), options,
                                tr("Please choose the table structure or records option.")))
        return -1;
    // chosen counts the selected tables. With none, the only way on is the newly-created-tables
    // switch at 1 and a Yes from the user.
    const std::size_t chosen = ReadSelection();
    if (chosen < 1) {
        if (options.NEWLY_CREATED_TABLES != 1) {
            RefuseNoTables();
            return -1;
        }
        if (MessageBox(
                this,
                tr("You did not choose any tables.\nDo you want to back up just the newly-created tables "
                   "of the source database?"),
                MessageIcon::Question, MessageButtons::YesNo) != platform::ui::IDYES) {
            // No or any other answer returns focus to the table list and keeps Next from
            // succeeding.
            m_listTables->setFocus();
            return -1;
        }
    }
    StoreChoice(options, chosen);
    // Only a Next that passes every check records this page's template id as the last page.
    sheet->m_nLastPageID = TemplateId();
    return 0;
}

/*
 * The wizard step over the shared table list. It refills the list, with nothing selected, only
 * when the lists have changed since this page last showed them. On Next it checks the switches and
 * the selection, then stores both with the number of tables chosen.
 */
#include "wizard/pickers/CChooseTablesPage.h"

#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScopedWaitCursor.h"
#include "wizard/sheets/ActivateWizardStep.h"
#include "wizard/sheets/TaskDraftRules.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QListWidget>

using platform::ui::MessageBox;
using platform::ui::MessageButtons;
using platform::ui::MessageIcon;

CChooseTablesPage::CChooseTablesPage(TaskDraft& draft)
    : CTablePickerPage(draft, page_id::kChooseTables, Kind::Choose) {}

void CChooseTablesPage::OnInitDialog() {
    AdjustNewlyCreatedToType();
}

bool CChooseTablesPage::OnSetActive() {
    ActivateWizardStep(*this, m_draft, WizardStep::ChooseTables);
    // This is the same refill test as on the database page, so a selection from an earlier visit
    // survives going forward and back.
    if (RefillsFromLists(m_draft, m_shownLists)) {
        m_shownLists = m_draft.m_listsSource;
        const platform::ui::ScopedWaitCursor wait(this);
        m_switches.Show(m_draft.m_taskItem.GetBackupOptions());
        FillList(false);
    }
    return true;
}

int CChooseTablesPage::OnWizardNext() {
    SBackupOptions options;
    if (!m_switches.ReadChecked(this, m_draft.m_taskItem.GetBackupOptions(), options,
                                tr("Please choose the table structure or records option.")))
        return -1;
    // The count is read once and used both for the test below and for StoreChoice.
    const std::size_t chosen = ReadSelection();
    if (chosen < 1) {
        // With no table selected, only the newly-created-tables switch lets the page go on, and
        // only after a Yes. A No returns the focus to the list.
        if (options.NEWLY_CREATED_TABLES != 1) {
            RefuseNoTables();
            return -1;
        }
        if (MessageBox(
                this,
                tr("You did not choose any tables.\nDo you want to back up just the newly-created tables "
                   "of the source database?"),
                MessageIcon::Question, MessageButtons::YesNo) != platform::ui::IDYES) {
            m_listTables->setFocus();
            return -1;
        }
    }
    StoreChoice(options, chosen);
    return 0;
}
